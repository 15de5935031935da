#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "files/room_record.h"

namespace hotel {

// What a stay costs, in whole euros.
struct StayCost {
  std::int64_t pricePerNight;
  std::int64_t total;  // nights × price per night
};

// The room's price per night is the number that its price field begins
// with ("80", "80EUR": 80 euros). None when the field does not begin with
// a digit (empty, letters, a sign): the room has no price to bill.
std::optional<StayCost> stayCost(int nights, const RoomRecord& room);

// An amount for the page: digits grouped by three with spaces, then
// "euro" or "euros" as French has it ("1 euro", "1 234 euros"). Plain
// letters, since the console's code page may have no euro sign.
std::string eurosText(std::int64_t amount);

}  // namespace hotel
