#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "files/calendar.h"

// A date typed as an answer: JJ/MM/AAAA, J/M/AAAA, JJ-MM-AAAA or
// JJ.MM.AAAA (calendar.h), or J for today.
namespace hotel::DateAnswer {

inline constexpr std::string_view kToday = "J";
// Whether the answer is J, in either case.
bool meansToday(std::string_view typed);
// The red line of J when the clock's date is not one of the calendar's.
inline constexpr std::string_view kNoToday = "La date du jour n'est pas connue : veuillez la saisir";

// The date, J meaning `today`, or the red line that refuses the answer:
// `notADate` for a line of another form, the day the calendar does not
// have, or, for J, that the clock's date is not known.
std::variant<CalendarDate, std::string> read(std::string_view typed, std::string_view notADate,
                                             std::optional<CalendarDate> today);

}  // namespace hotel::DateAnswer
