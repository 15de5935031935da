#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hotel {

// The value of the decimal integer that text begins with, after any
// leading white space: an optional sign, then digits up to the first other
// character. 0 when there is none; a value beyond 32 bits is clamped to the
// nearest 32-bit value.
std::int32_t leadingInteger(std::string_view text);

// Base 10, a "-" when negative, no leading zeros.
std::string decimalText(std::int64_t value);

}  // namespace hotel
