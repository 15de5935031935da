#include "clients/bill.h"

#include <algorithm>

#include "files/decimal.h"

namespace hotel {

std::optional<StayCost> stayCost(std::int64_t nights, const StayRecord& stay) {
  // The field's nine digits at most, times the nights between any two
  // dates of the calendar (under four million), stay far inside 64 bits.
  const std::optional<std::int64_t> rate = digitsValue(stay.text(StayField::rate));
  if (!rate) return std::nullopt;
  return StayCost{*rate, nights * *rate};
}

std::int64_t nightsCharged(std::int32_t arrival, std::int32_t leaving) {
  return std::max<std::int64_t>(1, std::int64_t{leaving} - arrival);
}

}  // namespace hotel
