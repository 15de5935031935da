#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace hotel {

// One registered room as the room file stores it: six fixed-width text
// fields, 47 bytes in all. A text shorter than its field ends in zero
// bytes; one exactly as long fills it with no terminator.
struct RoomRecord {
  enum class Field { type, number, capacity, price, reserved_a, reserved_b };

  static constexpr std::size_t kSize = 47;

  static std::size_t width(Field field);

  // The record that a file's 47 bytes hold.
  static RoomRecord fromBytes(std::string_view stored);

  // Stores a typed token in a field, cut to the field's width in bytes and
  // never inside a multibyte character; the rest of the field is zero.
  void set(Field field, std::string_view token);

  // A field's text as stored: up to its first zero byte, or the whole field.
  std::string text(Field field) const;

  // The 47 bytes as the file takes them.
  std::string_view stored() const;

  std::array<unsigned char, kSize> bytes{};
};

}  // namespace hotel
