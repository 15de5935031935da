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

namespace {

// The magnitude as unsigned: the most negative amount has no positive.
std::uint64_t magnitudeOf(std::int64_t cents) {
  return cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
}

}  // namespace

VatSplit vatSplit(std::int64_t totalCents, std::int32_t rateHundredths) {
  const std::uint64_t total = magnitudeOf(totalCents);
  const std::uint64_t rate = rateHundredths > 0 ? static_cast<std::uint64_t>(rateHundredths) : 0;
  const std::uint64_t whole = 10000 + rate;
  // total × rate / whole, half up, as q × rate + (2 × r × rate + whole) /
  // (2 × whole) with total = q × whole + r: each product stays below 2^64
  // (q × rate is at most total, r × rate below whole × rate).
  const std::uint64_t q = total / whole;
  const std::uint64_t r = total % whole;
  const std::uint64_t vat = q * rate + (2 * r * rate + whole) / (2 * whole);
  // Below the total's magnitude, so it fits again as signed.
  const std::int64_t signedVat = totalCents < 0 ? static_cast<std::int64_t>(0 - vat) : static_cast<std::int64_t>(vat);
  return {totalCents - signedVat, signedVat};
}

std::string text(std::int64_t cents, std::string_view sign) {
  const bool negative = cents < 0;
  const std::uint64_t magnitude = magnitudeOf(cents);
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
