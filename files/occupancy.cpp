#include "files/occupancy.h"

#include <string>
#include <unordered_set>

#include "files/client_record.h"
#include "files/room_record.h"

namespace hotel::Occupancy {

std::optional<std::size_t> roomNumbered(RegisterView& view, std::string_view number) {
  if (number.empty()) return std::nullopt;
  return view.find(kRoomRecords, roomFieldSpan(RoomField::number), number);
}

std::optional<std::size_t> stayNumbered(RegisterView& view, std::string_view stay) {
  if (stay.empty()) return std::nullopt;
  return view.find(kStayRecords, stayFieldSpan(StayField::stay), stay);
}

std::optional<std::size_t> stayHolding(RegisterView& view, std::string_view number, const Nights& nights,
                                       std::string_view except) {
  const FieldSpan room = stayFieldSpan(StayField::room);
  for (std::optional<std::size_t> at = view.find(kStayRecords, room, number); at;
       at = view.find(kStayRecords, room, number, *at + 1)) {
    const StayRecord stay = StayRecord::fromBytes(view.record(kStayRecords, *at));
    if (!except.empty() && stay.text(StayField::stay) == except) continue;
    const std::optional<Nights> held = nightsOf(stay);
    if (held && held->overlaps(nights)) return at;
  }
  return std::nullopt;
}

bool hasStay(RegisterView& view, std::string_view number) {
  return !number.empty() && view.find(kStayRecords, stayFieldSpan(StayField::room), number).has_value();
}

std::optional<std::size_t> guestOf(RegisterView& view, std::string_view number) {
  if (number.empty()) return std::nullopt;
  return view.find(kClientRecords, clientFieldSpan(ClientField::room), number);
}

bool anyRoomFree(RegisterView& view) {
  std::unordered_set<std::string> held;
  const auto each = [&](const RecordFile& file, FieldSpan field, auto&& take) {
    const std::size_t count = view.recordCount(file);
    for (std::size_t first = 0; first < count;) {
      const std::string_view run = view.records(file, first);
      for (std::size_t at = 0; at + file.recordSize <= run.size(); at += file.recordSize, ++first) {
        const std::string_view text = run.substr(at + field.offset, field.width);
        if (take(std::string(text.substr(0, text.find('\0'))))) return true;
      }
    }
    return false;
  };
  each(kClientRecords, clientFieldSpan(ClientField::room), [&](std::string room) {
    held.insert(std::move(room));
    return false;
  });
  return each(kRoomRecords, roomFieldSpan(RoomField::number),
              [&](std::string number) { return !number.empty() && held.insert(std::move(number)).second; });
}

}  // namespace hotel::Occupancy
