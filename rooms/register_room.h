#pragma once

#include "console/console.h"
#include "files/moment.h"

namespace hotel::RegisterRoom {

// Asks for a room's type, number, capacity and price, appends its record
// and lowers the count of unregistered rooms; refuses when none is left.
void run(Console& console, const Moment& now);

}  // namespace hotel::RegisterRoom
