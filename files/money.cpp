#include "files/money.h"

#include "files/decimal.h"

namespace hotel::Money {

std::optional<std::int64_t> priceCents(std::string_view price) {
  const std::size_t mark = price.find_first_of(",.");
  const std::string_view whole = price.substr(0, mark);
  const std::string_view decimals = mark == std::string_view::npos ? std::string_view() : price.substr(mark + 1);
  // At most 15 digits of euros: any price times 999 nights stays in 64 bits.
  if (whole.size() > 15) return std::nullopt;
  const std::optional<std::int64_t> euros = digitsValue(whole);
  if (!euros) return std::nullopt;
  if (mark == std::string_view::npos) return *euros * 100;
  const std::optional<std::int64_t> cents = digitsValue(decimals);
  if (!cents || decimals.size() > 2) return std::nullopt;
  return *euros * 100 + (decimals.size() == 1 ? *cents * 10 : *cents);
}

std::string text(std::int64_t cents, std::string_view sign) {
  const bool negative = cents < 0;
  // The magnitude as unsigned: the most negative amount has no positive.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
  const std::string euros = std::to_string(magnitude / 100);
  std::string shown = negative ? "-" : "";
  for (std::size_t i = 0; i < euros.size(); ++i) {
    if (i > 0 && (euros.size() - i) % 3 == 0) shown += ' ';
    shown += euros[i];
  }
  const unsigned rest = static_cast<unsigned>(magnitude % 100);
  shown += ',';
  shown += static_cast<char>('0' + rest / 10);
  shown += static_cast<char>('0' + rest % 10);
  shown += ' ';
  shown += sign;
  return shown;
}

}  // namespace hotel::Money
