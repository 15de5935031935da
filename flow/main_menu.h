#pragma once

#include "console/console.h"
#include "flow/clock.h"

namespace hotel::MainMenu {

// Clients, rooms or quit; quitting ends the process with status 1.
[[noreturn]] void run(Console& console, const Clock& clock);

}  // namespace hotel::MainMenu
