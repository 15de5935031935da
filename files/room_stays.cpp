/*
 * Decides which of several rooms sharing a number holds its stays, from an index of each number's
 * first room that all RoomStays objects share. look() brings that index and the stay index up to
 * date; holdsItsNumber() then answers from memory.
 */
#include "files/room_stays.h"

#include "files/first_record_index.h"
#include "files/room_record.h"

namespace hotel {

namespace {

constexpr FieldSpan kNumber = roomFieldSpan(RoomField::number);
static_assert(stayFieldSpan(StayField::room).width == kNumber.width);

using FirstRooms = FirstRecordIndex<kNumber.width, std::size_t>;

// As long as the program runs: one serves every page it shows.
FirstRooms& firstRooms() {
  static FirstRooms index;
  return index;
}

std::optional<FirstRooms::Entry> roomEntry(std::size_t index, std::string_view record) {
  return FirstRooms::Entry{FirstRooms::keyOf(record.substr(kNumber.offset, kNumber.width)), index};
}

}  // namespace

bool RoomStays::look(RecordReader& rooms) {
  if (!stays_.look()) {
    failure_ = stays_.failure();
    return false;
  }
  if (!firstRooms().refresh(rooms, roomEntry)) {
    failure_ = rooms.failure();
    return false;
  }
  return true;
}

bool RoomStays::holdsItsNumber(std::size_t index, std::string_view number) const {
  if (number.empty()) return false;
  const std::size_t* first = firstRooms().find(number);
  // With the number's first room at index 3, index 3 gives true and index 7 false. An index below
  // 3 also gives true.
  return first == nullptr || *first >= index;
}

}  // namespace hotel
