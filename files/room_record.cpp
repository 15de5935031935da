/*
 * Turns the bytes of a room record into field texts and back: the accessors look up a field's
 * offset and width in spanOf and leave the copying to shared helpers.
 */
#include "files/room_record.h"

#include "files/fixed_field.h"

namespace hotel {

namespace {

constexpr FieldSpan spanOf(RoomRecord::Field field) {
  switch (field) {
    case RoomRecord::Field::type: return {0, 20};
    case RoomRecord::Field::number: return {20, 5};
    case RoomRecord::Field::capacity: return {25, 2};
    case RoomRecord::Field::price: return {27, 5};
    case RoomRecord::Field::reserved_a: return {32, 3};
    case RoomRecord::Field::reserved_b: return {35, 12};
  }
  return {0, 0};
}

// The last field ends at 35 + 12 = 47, the record size. This checks the end only: a gap or an
// overlap between earlier fields would still compile.
static_assert(spanOf(RoomRecord::Field::reserved_b).offset + spanOf(RoomRecord::Field::reserved_b).width ==
              RoomRecord::kSize);

}  // namespace

std::size_t RoomRecord::width(Field field) { return spanOf(field).width; }

RoomRecord RoomRecord::fromBytes(std::string_view stored) {
  RoomRecord record;
  loadRecord(record.bytes, stored);
  return record;
}

void RoomRecord::set(Field field, std::string_view token) { storeField(bytes, spanOf(field), token); }

std::string RoomRecord::text(Field field) const { return fieldText(bytes, spanOf(field)); }

std::string_view RoomRecord::stored() const { return recordBytes(bytes); }

}  // namespace hotel
