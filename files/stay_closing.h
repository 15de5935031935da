#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/calendar.h"
#include "files/register_step.h"

// A stay closed for good, within the step that closes it: out of the stay
// file, into the history (history_record.h), all together or not at all.
namespace hotel::StayClosing {

// The departure of the stay at `index` of the stay file, on `departure`:
// its note issued on `issued` takes the next number of that year
// (note_numbers.h), the stay goes to the history as departed with that
// number and `totalCents`, the note's file is made with the bytes `note`
// gives for that number, and the stay leaves the stay file. The number.
std::string depart(RegisterStep& step, std::size_t index, CalendarDate departure, CalendarDate issued,
                   std::int64_t totalCents, const std::function<std::string(std::string_view number)>& note);

// A booking at `index` cancelled on `day`: into the history as cancelled,
// with no note and a total of 0, and out of the stay file.
void cancel(RegisterStep& step, std::size_t index, CalendarDate day);

// The earliest day the history's last stay can have been closed on: the
// day it keeps (the departure, or the day of a cancellation), or the 1
// January of its note's year when that is later. A desk whose day is
// before it has its clock behind: closing a stay then would date a note
// before the last one. None for an empty history, or a last record whose
// day a hand edit made unreadable.
std::optional<CalendarDate> lastClosingDay(RegisterView& view);

}  // namespace hotel::StayClosing
