#pragma once

#include "console/console.h"

namespace hotel {

// Title page, then the first-run setup or the main menu. Ends only by
// throwing ProgramExit.
[[noreturn]] void runProgram(Console& console);

}  // namespace hotel
