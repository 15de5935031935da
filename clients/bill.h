#pragma once

#include <cstdint>
#include <optional>

#include "files/stay_record.h"

namespace hotel {

// What a stay costs, in cents.
struct StayCost {
  std::int64_t rate;   // one night, fixed when the stay was taken
  std::int64_t total;  // nights × rate
};

// Those nights at the stay's rate. None when its rate field is not a
// number of cents, digits only: a guest converted from a room that had no
// price in euros, or a file edited by hand.
std::optional<StayCost> stayCost(std::int64_t nights, const StayRecord& stay);

// The nights a guest who arrived on `arrival` pays on leaving on `leaving`
// (day numbers, calendar.h): every night from the arrival to that day,
// those past the planned departure too, and at least one, for a guest who
// leaves on the day of arrival.
std::int64_t nightsCharged(std::int32_t arrival, std::int32_t leaving);

}  // namespace hotel
