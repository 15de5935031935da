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

// A total that includes VAT, split: the tax is total × rate / (100 % +
// rate), rounded to the nearest cent, half a cent up (away from zero for a
// negative total), and what is left is the total without it, so that the
// two add up to the total to the cent. The rate is in hundredths of a
// percent (1000 for 10 %, 550 for 5,5 %), 0 or more; exact for any int64
// total, with no wider integer.
struct VatSplit {
  std::int64_t excluding = 0;
  std::int64_t vat = 0;
};
VatSplit vatSplit(std::int64_t totalCents, std::int32_t rateHundredths);

}  // namespace hotel::Money
