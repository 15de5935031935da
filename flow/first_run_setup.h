#pragma once

#include "console/console.h"
#include "flow/clock.h"

namespace hotel::FirstRunSetup {

// Asks for the number of rooms, stores it as both counters, empties the
// room file and asks for a restart. A hotel that another desk set up while
// the prompt waited is left as it is, and said so. Ends the process with
// status 1.
[[noreturn]] void run(Console& console, const Clock& clock);

}  // namespace hotel::FirstRunSetup
