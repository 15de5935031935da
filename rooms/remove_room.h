#pragma once

#include "console/console.h"
#include "files/moment.h"

namespace hotel::RemoveRoom {

// Asks for a room by its number, shows it and asks to confirm with one key;
// takes its record out and counts it as unregistered again. A room with a
// stay, booked or in the house, is not removed.
void run(Console& console, const Moment& now);

}  // namespace hotel::RemoveRoom
