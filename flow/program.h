#pragma once

#include "console/console.h"
#include "flow/clock.h"

namespace hotel {

// Title page, then the first-run setup or the main menu, on the time of
// `clock`. Ends only by throwing ProgramExit.
[[noreturn]] void runProgram(Console& console, const Clock& clock);

}  // namespace hotel
