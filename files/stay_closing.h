#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/calendar.h"
#include "files/moment.h"
#include "files/register_step.h"

// A stay closed for good, within the step that closes it: out of the stay
// file, into the history (history_record.h), all together or not at all.
namespace hotel::StayClosing {

// The departure of the stay at `index` of the stay file, on `departure`:
// its note `number` (the next, note_numbers.h) issued at `issued`, the
// stay goes to the history as departed with that number and `totalCents`,
// the note's file is made with the bytes `note` gives, the note counter
// records it, and the stay leaves the stay file.
void depart(RegisterStep& step, std::size_t index, CalendarDate departure, const Moment& issued,
            std::string_view number, std::int64_t totalCents, const std::string& note);

// A booking at `index` cancelled on `day`: into the history as cancelled,
// with no note and a total of 0, and out of the stay file.
void cancel(RegisterStep& step, std::size_t index, CalendarDate day);

// The earliest day the last stay closed can have been closed on: the day
// the history keeps for it (the departure, or the day of a cancellation),
// the 1 January of its note's year, or the day the note counter gives its
// last note, whichever is latest. A desk whose day is before it has its
// clock behind: closing a stay then would date a note before the last
// one. None when neither the history nor the counter tells a day.
std::optional<CalendarDate> lastClosingDay(RegisterView& view);

}  // namespace hotel::StayClosing
