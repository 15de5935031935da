#pragma once

#include "console/console.h"
#include "files/moment.h"

namespace hotel::RemoveClient {

// Ends a stay chosen on the list of stays by its number. A stay in the
// house leaves today: its note, for the nights from its arrival to today.
// A booking is cancelled: a page says what. Confirmed with one key, the
// stay leaves the stay file, found again under the lock as it was shown.
void run(Console& console, const Moment& now);

}  // namespace hotel::RemoveClient
