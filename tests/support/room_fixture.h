#pragma once

#include <string>

#include "files/room_record.h"

namespace hotel::test {

// A room's 47 bytes as registration stores these answers.
inline std::string roomBytes(const std::string& type, const std::string& number, const std::string& capacity,
                             const std::string& price) {
  RoomRecord record;
  record.set(RoomField::type, type);
  record.set(RoomField::number, number);
  record.set(RoomField::capacity, capacity);
  record.set(RoomField::price, price);
  return std::string(record.stored());
}

}  // namespace hotel::test
