/*
 * Answers which room or stay a number means, and what a room's stays hold, by searching the record
 * files through the view it is given. It keeps no state, so an answer holds only as long as the
 * view's records do not change. Where more than one stay of a room matters, each search resumes
 * one record after the last match.
 */
#include "files/occupancy.h"

#include <algorithm>

#include "files/decimal.h"
#include "files/room_record.h"

namespace hotel::Occupancy {

std::optional<std::size_t> roomNumbered(RegisterView& view, std::string_view number) {
  // An empty text would match the first record whose number field is empty.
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
    // Without the test for an empty except, a stay whose own number is empty would be passed over.
    if (!except.empty() && stay.text(StayField::stay) == except) continue;
    const std::optional<Nights> held = nightsOf(stay);
    // Dates that give no nights never conflict, and the search goes on to the room's next stay.
    if (held && held->overlaps(nights)) return at;
  }
  return std::nullopt;
}

std::int64_t mostGuests(RegisterView& view, std::string_view number) {
  std::int64_t most = 0;
  if (number.empty()) return most;
  const FieldSpan room = stayFieldSpan(StayField::room);
  for (std::optional<std::size_t> at = view.find(kStayRecords, room, number); at;
       at = view.find(kStayRecords, room, number, *at + 1)) {
    const StayRecord stay = StayRecord::fromBytes(view.record(kStayRecords, *at));
    // An unreadable count becomes 0, so it cannot raise the maximum or stop the pass.
    most = std::max(most, digitsValue(stay.text(StayField::guests)).value_or(0));
  }
  return most;
}

bool hasStay(RegisterView& view, std::string_view number) {
  return !number.empty() && view.find(kStayRecords, stayFieldSpan(StayField::room), number).has_value();
}

}  // namespace hotel::Occupancy
