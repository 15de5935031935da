/*
 * Turns the text fields of a stay record into numbers that can be computed with; nightsOf takes
 * its count from plannedNights, so both accept the same range.
 */
#include "files/stay_record.h"

#include <variant>

#include "files/calendar.h"
#include "files/decimal.h"

namespace hotel {

std::optional<Nights> nightsOf(const StayRecord& stay) {
  const std::variant<CalendarDate, DateRefusal> arrival = parseDate(stay.text(StayField::arrival));
  const std::optional<std::int64_t> nights = plannedNights(stay);
  if (!std::holds_alternative<CalendarDate>(arrival) || !nights) return std::nullopt;
  // The narrowing loses nothing: plannedNights let through 1 to 999 only.
  return Nights{dayNumber(std::get<CalendarDate>(arrival)), static_cast<std::int32_t>(*nights)};
}

std::optional<std::int64_t> plannedNights(const StayRecord& stay) {
  const std::optional<std::int64_t> nights = digitsValue(stay.text(StayField::nights));
  if (!nights || *nights < 1 || *nights > kMostNights) return std::nullopt;
  return nights;
}

}  // namespace hotel
