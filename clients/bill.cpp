#include "clients/bill.h"

#include <string_view>

#include "files/decimal.h"

namespace hotel {

std::optional<StayCost> stayCost(int nights, const RoomRecord& room) {
  const std::string price = room.text(RoomRecord::Field::price);
  // The field is 5 bytes, so the price is at most 99999 and a stay of up
  // to 999 nights is far inside 64 bits.
  const auto perNight = digitsValue(std::string_view{price}.substr(0, price.find_first_not_of("0123456789")));
  if (!perNight) return std::nullopt;
  return StayCost{*perNight, std::int64_t{nights} * *perNight};
}

std::string eurosText(std::int64_t amount) {
  const std::string digits = decimalText(amount);
  const std::size_t sign = amount < 0 ? 1 : 0;
  std::string text = digits.substr(0, sign);
  for (std::size_t i = sign; i < digits.size(); ++i) {
    if (i > sign && (digits.size() - i) % 3 == 0) text += ' ';
    text += digits[i];
  }
  // French keeps the singular below two: "0 euro", "1 euro".
  return text + (amount > -2 && amount < 2 ? " euro" : " euros");
}

}  // namespace hotel
