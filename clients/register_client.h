#pragma once

#include "console/console.h"
#include "files/moment.h"

namespace hotel::RegisterClient {

// A guest's arrival: the check-in of a stay booked for today or earlier,
// chosen on the first page by its number, or a new stay from the date
// typed there: a booking for a later date, or a walk-in from today. A new
// stay's questions, its summary and the one-key confirmation come before
// the step that writes it, checking its room again under the lock; the
// page after says its number.
void run(Console& console, const Moment& now);

}  // namespace hotel::RegisterClient
