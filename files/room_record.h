#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace hotel {

// One registered room as the room file stores it: six fixed-width text
// fields, 47 bytes in all. A text shorter than its field ends in zero
// bytes; one exactly as long fills it with no terminator.
struct RoomRecord {
  enum class Field { type, number, capacity, price, reserved_a, reserved_b };

  static constexpr std::size_t kSize = 47;

  static std::size_t width(Field field);

  // Stores a typed token in a field, cut to the field's width in bytes and
  // never inside a multibyte character; the rest of the field is zero.
  void set(Field field, std::string_view token);

  std::array<unsigned char, kSize> bytes{};
};

}  // namespace hotel
