#include "clients/stay_dates.h"

namespace hotel::StayDates {

namespace {

constexpr std::string_view kNoSuchDay = "Cette date n'existe pas : ";
constexpr std::string_view kPast = "L'arrivée ne peut être avant la date du jour, le ";
constexpr std::string_view kTooFar = "L'arrivée ne peut être après le ";
constexpr std::string_view kTooFarEnd = ", trois ans après ce jour";

}  // namespace

std::variant<CalendarDate, std::string> typed(std::string_view stored, CalendarDate today) {
  if (stored == kToday || stored == "j") return today;
  const std::variant<CalendarDate, DateRefusal> date = parseDate(stored);
  if (const CalendarDate* day = std::get_if<CalendarDate>(&date)) return *day;
  // A date's form is at most 10 ASCII bytes: the line stays on the page.
  if (std::get<DateRefusal>(date) == DateRefusal::noSuchDay) return std::string(kNoSuchDay) + std::string(stored);
  return std::string(kNotADate);
}

CalendarDate lastArrival(CalendarDate today) {
  const CalendarDate later = today + std::chrono::years{3};
  if (later.ok()) return later;
  return std::chrono::year_month_day_last{later.year(), std::chrono::month_day_last{later.month()}};
}

std::optional<std::string> bookingRefusal(CalendarDate first, CalendarDate today) {
  if (dayNumber(first) < dayNumber(today)) return std::string(kPast) + dateText(today);
  const CalendarDate last = lastArrival(today);
  if (dayNumber(first) > dayNumber(last)) return std::string(kTooFar) + dateText(last) + std::string(kTooFarEnd);
  return std::nullopt;
}

}  // namespace hotel::StayDates
