/*
 * Finds a room by its number, searching from the room file's first record.
 */
#include "files/room_lookup.h"

#include "files/room_record.h"

namespace hotel {

std::optional<std::size_t> firstRoomNumbered(RegisterView& view, std::string_view number) {
  return view.find(kRoomRecords, roomFieldSpan(RoomField::number), number);
}

}  // namespace hotel
