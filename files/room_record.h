#pragma once

#include "files/fixed_record.h"
#include "files/record_file.h"

namespace hotel {

enum class RoomField { type, number, capacity, price, reserved_a, reserved_b };

constexpr FieldSpan roomFieldSpan(RoomField field) {
  switch (field) {
    case RoomField::type: return {0, 20};
    case RoomField::number: return {20, 5};
    case RoomField::capacity: return {25, 2};
    case RoomField::price: return {27, 5};
    case RoomField::reserved_a: return {32, 3};
    case RoomField::reserved_b: return {35, 12};
  }
  return {0, 0};
}

// One registered room as the room file stores it: six fixed-width text
// fields, 47 bytes in all. A text shorter than its field ends in zero
// bytes; one exactly as long fills it with no terminator.
using RoomRecord = FixedRecord<RoomField, 47, roomFieldSpan>;

static_assert(roomFieldSpan(RoomField::reserved_b).offset + roomFieldSpan(RoomField::reserved_b).width ==
              RoomRecord::kSize);

// The room file. Being changed only in place, never replaced, it is also
// the file every copy of the program locks for a step, and its mode is the
// register's.
inline constexpr RecordFile kRoomRecords{"chambre.txt", RoomRecord::kSize, false};

}  // namespace hotel
