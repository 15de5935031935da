#pragma once

#include "console/console.h"

namespace hotel::RegisterRoom {

// Asks for a room's type, number, capacity and price, appends its record
// and lowers the count of unregistered rooms; refuses when none is left.
void run(Console& console);

}  // namespace hotel::RegisterRoom
