/*
 * Reads, checks and writes the dates of stays, and counts them in days. parseDate cuts the typed
 * text in three and leaves the year range and the calendar to realDate. departureDate, dayNumber
 * and dateOfDay go through chrono's day count and check no range, so a result may pass the last
 * year that realDate accepts.
 */
#include "files/calendar.h"

#include <cstdio>

#include "files/decimal.h"

namespace hotel {

namespace {

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 9999;

}  // namespace

std::optional<CalendarDate> realDate(std::int64_t day, std::int64_t month, std::int64_t year) {
  // The ranges are tested before the casts, since chrono's month and day cannot hold every 64-bit
  // number.
  if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  const CalendarDate date{std::chrono::year{static_cast<int>(year)}, std::chrono::month{static_cast<unsigned>(month)},
                          std::chrono::day{static_cast<unsigned>(day)}};
  // Catches what the ranges let through, such as 31/04 or 29/02/2027.
  if (!date.ok()) return std::nullopt;
  return date;
}

std::variant<CalendarDate, DateRefusal> parseDate(std::string_view typed) {
  const std::size_t first = typed.find_first_of("/-.");
  if (first == std::string_view::npos) return DateRefusal::notADate;
  // Looks for the separator already met: 1/2-2027 has no second slash and is refused.
  const std::size_t second = typed.find(typed[first], first + 1);
  if (second == std::string_view::npos) return DateRefusal::notADate;
  const std::string_view day = typed.substr(0, first);
  const std::string_view month = typed.substr(first + 1, second - first - 1);
  const std::string_view year = typed.substr(second + 1);
  if (day.size() > 2 || month.size() > 2 || year.size() != 4) return DateRefusal::notADate;
  // Digits only: a separator of another kind inside makes no number.
  const auto dayValue = digitsValue(day);
  const auto monthValue = digitsValue(month);
  const auto yearValue = digitsValue(year);
  if (!dayValue || !monthValue || !yearValue) return DateRefusal::notADate;
  const std::optional<CalendarDate> date = realDate(*dayValue, *monthValue, *yearValue);
  if (!date) return DateRefusal::noSuchDay;
  return *date;
}

std::string dateText(CalendarDate date) {
  char text[16];
  // Pads 1/2/2027 to 01/02/2027; the buffer has room for a five-digit year.
  std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(date.day()),
                static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
  return text;
}

CalendarDate departureDate(CalendarDate arrival, int nights) {
  // Adding in days carries over month and year ends: 30/12/2026 and 3 nights give 02/01/2027.
  return CalendarDate{std::chrono::sys_days{arrival} + std::chrono::days{nights}};
}

std::int32_t dayNumber(CalendarDate date) {
  return static_cast<std::int32_t>(std::chrono::sys_days{date}.time_since_epoch().count());
}

// Undoes dayNumber: 31 gives 01/02/1970, and -1 gives 31/12/1969.
CalendarDate dateOfDay(std::int32_t day) { return CalendarDate{std::chrono::sys_days{std::chrono::days{day}}}; }

}  // namespace hotel
