#pragma once

#include "console/console.h"
#include "flow/clock.h"

namespace hotel::RoomsMenu {

// A room's edit, registration and removal, and the hotel's capacity.
// Returns on "Q" or "q".
void run(Console& console, const Clock& clock);

}  // namespace hotel::RoomsMenu
