#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "files/register_step.h"

namespace hotel {

// One guest, staying in or booked into a room, as the client file stores
// it: seven fixed-width text fields, 75 bytes in all, with the room
// record's text rules. A room holds at most one guest, so `room` (the
// room's number, byte for byte as the room file holds it) finds the guest.
struct ClientRecord {
  enum class Field { surname, first_name, phone, room, arrival, nights, guests };

  static constexpr std::size_t kSize = 75;

  static std::size_t width(Field field);

  // The record that a file's 75 bytes hold.
  static ClientRecord fromBytes(std::string_view stored);

  // Stores a text in a field, cut to the field's width in bytes and never
  // inside a multibyte character; the rest of the field is zero.
  void set(Field field, std::string_view text);

  // A field's text as stored: up to its first zero byte, or the whole field.
  std::string text(Field field) const;

  // The 75 bytes as the file takes them.
  std::string_view stored() const;

  std::array<unsigned char, kSize> bytes{};
};

// Personal data: readable and writable by the owner and the group (the
// desks share one), never by other users.
inline constexpr RecordFile kClientRecords{"client.txt", ClientRecord::kSize, 0660};

}  // namespace hotel
