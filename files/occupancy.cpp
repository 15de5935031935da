#include "files/occupancy.h"

#include <string>
#include <unordered_set>

#include "files/client_record.h"
#include "files/room_record.h"

namespace hotel::Occupancy {

namespace {

// Calls `each` with every record's field text, a run of records at a time,
// until it returns true.
template <typename Each>
bool anyField(RegisterView& view, const RecordFile& file, FieldSpan field, Each each) {
  const std::size_t count = view.recordCount(file);
  for (std::size_t first = 0; first < count;) {
    const std::string_view run = view.records(file, first);
    for (std::size_t at = 0; at + file.recordSize <= run.size(); at += file.recordSize, ++first) {
      const auto* record = reinterpret_cast<const unsigned char*>(run.data() + at);
      if (each(fieldText(std::span(record, file.recordSize), field))) return true;
    }
  }
  return false;
}

}  // namespace

std::optional<std::size_t> roomNumbered(RegisterView& view, std::string_view number) {
  return view.find(kRoomRecords, roomFieldSpan(RoomField::number), number);
}

std::optional<std::size_t> guestOf(RegisterView& view, std::string_view number) {
  if (number.empty()) return std::nullopt;
  return view.find(kClientRecords, clientFieldSpan(ClientField::room), number);
}

bool anyRoomFree(RegisterView& view) {
  // The numbers that have their room: guests' rooms first, then each room
  // number as it is met, so that a later room of that number is not free.
  std::unordered_set<std::string> held;
  anyField(view, kClientRecords, clientFieldSpan(ClientField::room), [&](std::string room) {
    held.insert(std::move(room));
    return false;
  });
  return anyField(view, kRoomRecords, roomFieldSpan(RoomField::number),
                  [&](std::string number) { return !number.empty() && held.insert(std::move(number)).second; });
}

}  // namespace hotel::Occupancy
