#pragma once

#include <optional>

#include "console/console.h"
#include "files/calendar.h"

// The planning: the registered rooms in file order, a page of them at a
// time, each with fourteen nights from a date, free, booked or in the
// house. It is moved a week at a time or to a typed date, and left with
// its own short answer, each answer a whole line of its own. A page reads
// only its own rooms' records: the stays come from the pages' index
// (stay_index.h), so it costs the same with ten stays and with 99,999.
namespace hotel::Planning {

// From tonight, the night of `today`, or from the first day of the
// calendar's days with a red line when the clock's date is not one of
// them; J goes to tonight. False when the register could not be read: its
// notice was shown, and the caller goes back to its menu.
bool show(Console& console, std::optional<CalendarDate> today);

// From the night of `first`.
bool showFrom(Console& console, std::optional<CalendarDate> today, CalendarDate first);

}  // namespace hotel::Planning
