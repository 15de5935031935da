#pragma once

#include <optional>
#include <string>

#include "console/console.h"
#include "files/calendar.h"
#include "files/register_step.h"
#include "files/stay_record.h"

// The day a guest in the house leaves.
namespace hotel::DepartureDate {

// Why `stay`, which arrived on `arrival`, cannot leave on `departure`:
// before the day after its arrival, after `today` (a guest leaves on the
// day they go, never ahead: the nights between would show free while
// paid), more nights than a stay holds, or a night past its planned
// departure that another stay of its room holds (looked up in `view`).
// None when it can.
std::optional<std::string> refusal(RegisterView& view, const StayRecord& stay, CalendarDate arrival,
                                   CalendarDate departure, CalendarDate today);

// Asks it on a page of its own, `J` today and `=` the planned departure,
// until it is one the stay can have; none when given up.
std::optional<CalendarDate> ask(Console& console, const StayRecord& stay, CalendarDate arrival, CalendarDate today);

}  // namespace hotel::DepartureDate
