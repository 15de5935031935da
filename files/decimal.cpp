/*
 * Converts between decimal text and integers: one reader is lenient and clamps, the other takes
 * digits alone or gives nothing.
 */
#include "files/decimal.h"

#include <limits>

namespace hotel {

std::int32_t leadingInteger(std::string_view text) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  std::size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r'))) ++pos;
  bool negative = false;
  // The sign is consumed even when no digit follows, so "-" alone gives 0.
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  std::int64_t magnitude = 0;
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
    // Past 2^31 the result is clamped whatever follows; stop growing.
    if (magnitude <= kMax + 1) magnitude = magnitude * 10 + (text[pos] - '0');
  }
  // For "-99999999999" the growth stops at 9999999999, after ten digits, and the negated value is
  // clamped to -2147483648.
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > kMax) return static_cast<std::int32_t>(kMax);
  if (value < kMin) return static_cast<std::int32_t>(kMin);
  return static_cast<std::int32_t>(value);
}

std::optional<std::int64_t> digitsValue(std::string_view text) {
  // Eighteen nines stay below 2^63, so the loop needs no overflow check.
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string decimalText(std::int64_t value) { return std::to_string(value); }

}  // namespace hotel
