#include "desk/date_answer.h"

#include <optional>

namespace hotel::DateAnswer {

namespace {

constexpr std::string_view kNoSuchDay = "Cette date n'existe pas : ";

}  // namespace

bool meansToday(std::string_view typed) { return typed == kToday || typed == "j"; }

std::variant<CalendarDate, std::string> read(std::string_view typed, std::string_view notADate,
                                             std::optional<CalendarDate> today) {
  if (meansToday(typed)) {
    if (!today) return std::string(kNoToday);
    return *today;
  }
  const std::variant<CalendarDate, DateRefusal> date = parseDate(typed);
  if (const CalendarDate* day = std::get_if<CalendarDate>(&date)) return *day;
  // A date's form is at most 10 ASCII bytes: the line stays on its page.
  if (std::get<DateRefusal>(date) == DateRefusal::noSuchDay) return std::string(kNoSuchDay) + std::string(typed);
  return std::string(notADate);
}

}  // namespace hotel::DateAnswer
