#include "files/room_lookup.h"

#include "files/room_record.h"

namespace hotel {

std::optional<std::size_t> firstRoomNumbered(RegisterView& view, std::string_view number) {
  const std::size_t rooms = view.recordCount(kRoomRecords);
  for (std::size_t index = 0; index < rooms; ++index) {
    if (RoomRecord::fromBytes(view.record(kRoomRecords, index)).text(RoomField::number) == number) return index;
  }
  return std::nullopt;
}

}  // namespace hotel
