#pragma once

#include "console/console.h"
#include "files/moment.h"

namespace hotel::EditRoom {

// Asks for a room by its number, then its four answers again, each page
// showing the value it has and how to keep it or give up, writing nothing;
// a change is shown beside the values it replaces and written on O, its
// record replaced in place. Refuses a number that another room holds, and
// a new number for a room with a stay, booked or in the house. Its room
// list offers the planning.
void run(Console& console, const Moment& now);

}  // namespace hotel::EditRoom
