#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hotel {

// The value of the decimal integer that text begins with, after any
// leading white space: an optional sign, then digits up to the first other
// character. 0 when there is none; a value beyond 32 bits is clamped to the
// nearest 32-bit value.
std::int32_t leadingInteger(std::string_view text);

// The value of a text made of decimal digits and nothing else, at most 18
// of them so that it always fits in 64 bits; none for anything else, the
// empty text, a sign or a space included.
std::optional<std::int64_t> digitsValue(std::string_view text);

// Base 10, a "-" when negative, no leading zeros.
std::string decimalText(std::int64_t value);

}  // namespace hotel
