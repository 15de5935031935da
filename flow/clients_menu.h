#pragma once

#include "console/console.h"
#include "flow/clock.h"

namespace hotel::ClientsMenu {

// Bookings and arrivals, notes, a stay's edit, departures and
// cancellations. Returns on "Q" or "q".
void run(Console& console, const Clock& clock);

}  // namespace hotel::ClientsMenu
