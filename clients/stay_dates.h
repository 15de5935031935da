#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "files/calendar.h"

// The dates a clerk types for a stay, and those a stay may have.
namespace hotel::StayDates {

// The answers are read as desk/date_answer.h reads them, J being today.
inline constexpr std::string_view kTodayHint = "Tapez J pour la date du jour";

// The red line of an answer that is not of a date's form, with today as
// its example: a day every page of dates takes.
std::string notADate(CalendarDate today);

// A date typed on one of a stay's pages, J being `today`: the date, or the
// red line that refuses it (desk/date_answer.h).
std::variant<CalendarDate, std::string> readDate(std::string_view typed, CalendarDate today);

// The last first night a stay may be booked for: three years after today,
// the 28 February for a 29 February.
CalendarDate lastArrival(CalendarDate today);

// Why a new stay, or a booking moved, cannot start on `first`: before
// today, or later than lastArrival; none when it can.
std::optional<std::string> bookingRefusal(CalendarDate first, CalendarDate today);

}  // namespace hotel::StayDates
