#pragma once

#include "console/console.h"

namespace hotel::FirstRunSetup {

// The hotel has not been set up: a counter file is missing or not writable.
bool needed();

// Asks for the number of rooms, stores it as both counters, empties the
// room file and asks for a restart. Ends the process with status 1.
[[noreturn]] void run(Console& console);

}  // namespace hotel::FirstRunSetup
