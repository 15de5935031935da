#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "files/calendar.h"

// The dates a clerk types for a stay, and those a stay may have.
namespace hotel::StayDates {

// The answer that means today.
inline constexpr std::string_view kToday = "J";
inline constexpr std::string_view kTodayHint = "Tapez J pour la date du jour";

// The red line of an answer that is not of a date's form.
inline constexpr std::string_view kNotADate = "Saisissez la date sous la forme JJ/MM/AAAA, par exemple 18/12/2026";

// The date an answer names, as the file would store it: J (or j) for
// today, or a date of one of the forms parseDate takes; otherwise the red
// line that says why not.
std::variant<CalendarDate, std::string> typed(std::string_view stored, CalendarDate today);

// The last first night a stay may be booked for: three years after today,
// the 28 February for a 29 February.
CalendarDate lastArrival(CalendarDate today);

// Why a new stay, or a booking moved, cannot start on `first`: before
// today, or later than lastArrival; none when it can.
std::optional<std::string> bookingRefusal(CalendarDate first, CalendarDate today);

}  // namespace hotel::StayDates
