#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Amounts of money are cents in 64-bit integers, never floating point.
namespace hotel::Money {

// A price as a room's price field holds it, in euros: digits, then a comma
// or a point and one or two more ("49", "49,9", "49,90", "49.90"). None for
// anything else: a sign, a space, letters, three decimals, no digit before
// the comma.
std::optional<std::int64_t> priceCents(std::string_view price);

// French style: thousands apart by a space, a comma, two decimals, then
// the sign ("1 234,50 €").
std::string text(std::int64_t cents, std::string_view sign = "€");

}  // namespace hotel::Money
