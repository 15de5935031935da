#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace hotel {

// Dates of stays, on the Gregorian calendar, from 1900 to 9999.
using CalendarDate = std::chrono::year_month_day;

// Why a typed date is refused: it is not of a date's form, or it is but
// names no real day of a year from 1900 to 9999 (31/04, 29/02 of a year
// that is not leap, month 13, day 0, the year 1899).
enum class DateRefusal { notADate, noSuchDay };

// A date typed JJ/MM/AAAA, JJ-MM-AAAA or JJ.MM.AAAA, one separator for
// both places. The day and the month may be typed with one digit
// (1/2/2027); the year always has four.
std::variant<CalendarDate, DateRefusal> parseDate(std::string_view typed);

// JJ/MM/AAAA: the 10 bytes that a client record stores. A departure past
// the year 9999 shows its year in full, one byte longer.
std::string dateText(CalendarDate date);

// The day a stay of that many nights (0 or more) ends.
CalendarDate departureDate(CalendarDate arrival, int nights);

// A date as a count of days (0 is 1 January 1970), so that nights are
// added and compared as numbers.
std::int32_t dayNumber(CalendarDate date);
CalendarDate dateOfDay(std::int32_t day);

// The day of that day, month and year, when the calendar has it: none
// for a year outside 1900 to 9999, a month 13 or a 31 April.
std::optional<CalendarDate> realDate(std::int64_t day, std::int64_t month, std::int64_t year);

}  // namespace hotel
