/*
 * Holds the date rules that a stay's pages share. Reading is left to DateAnswer, and the limits on
 * a first night are compared as day numbers. A refusal comes back as the finished red line.
 */
#include "clients/stay_dates.h"

#include "desk/date_answer.h"

namespace hotel::StayDates {

namespace {

constexpr std::string_view kPast = "L'arrivée ne peut être avant la date du jour, le ";
constexpr std::string_view kTooFar = "L'arrivée ne peut être après le ";
constexpr std::string_view kTooFarEnd = ", trois ans après ce jour";

}  // namespace

std::string notADate(CalendarDate today) {
  return "Saisissez la date sous la forme JJ/MM/AAAA, par exemple " + dateText(today);
}

std::variant<CalendarDate, std::string> readDate(std::string_view typed, CalendarDate today) {
  return DateAnswer::read(typed, notADate(today), today);
}

CalendarDate lastArrival(CalendarDate today) {
  // Adding years keeps the day and month, so 29/02/2028 gives 29/02/2031, which does not exist;
  // the last day of that month, 28/02/2031, is returned instead.
  const CalendarDate later = today + std::chrono::years{3};
  if (later.ok()) return later;
  return std::chrono::year_month_day_last{later.year(), std::chrono::month_day_last{later.month()}};
}

std::optional<std::string> bookingRefusal(CalendarDate first, CalendarDate today) {
  // Both bounds are allowed: today itself and lastArrival pass.
  if (dayNumber(first) < dayNumber(today)) return std::string(kPast) + dateText(today);
  const CalendarDate last = lastArrival(today);
  if (dayNumber(first) > dayNumber(last)) return std::string(kTooFar) + dateText(last) + std::string(kTooFarEnd);
  return std::nullopt;
}

}  // namespace hotel::StayDates
