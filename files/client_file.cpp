#include "files/client_file.h"

#include <string>
#include <unordered_set>

#include "files/room_record.h"

namespace hotel::ClientFile {

bool anyRoomFree(RegisterView& view) {
  // The numbers that have their room: guests' rooms first, then each room
  // number as it is met, so that a later room of that number is not free.
  std::unordered_set<std::string> held;
  const std::size_t guests = view.recordCount(kClientRecords);
  for (std::size_t i = 0; i < guests; ++i) {
    held.insert(ClientRecord::fromBytes(view.record(kClientRecords, i)).text(ClientField::room));
  }
  const std::size_t rooms = view.recordCount(kRoomRecords);
  for (std::size_t i = 0; i < rooms; ++i) {
    const std::string number = RoomRecord::fromBytes(view.record(kRoomRecords, i)).text(RoomField::number);
    if (!number.empty() && held.insert(number).second) return true;
  }
  return false;
}

}  // namespace hotel::ClientFile
