#pragma once

#include <string_view>

#include "console/console.h"
#include "files/calendar.h"

// The stays that ended, as the history keeps them, and their kept notes.
namespace hotel::ClosedStays {

// The answer that lists them, on the list of stays.
inline constexpr std::string_view kListAnswer = "H";

// The list of closed stays (note, stay, room, names, departure, how it
// ended), searchable by name or phone, then the kept note of the number
// typed; nothing when given up. The question's example number is of
// today's year.
void choose(Console& console, CalendarDate today);

// The kept note of that number, shown again as its file holds it, or the
// notice of a number that has none.
void showNote(Console& console, std::string_view number);

}  // namespace hotel::ClosedStays
