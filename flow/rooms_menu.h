#pragma once

#include "console/console.h"

namespace hotel::RoomsMenu {

// Register a room, change the capacity; editing and removing a room are
// placeholders. Returns on "Q" or "q".
void run(Console& console);

}  // namespace hotel::RoomsMenu
