#include "files/client_conversion.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <unordered_map>

#include "files/client_record.h"
#include "files/decimal.h"
#include "files/file_layer.h"
#include "files/money.h"
#include "files/room_record.h"
#include "files/stay_record.h"

namespace hotel::ClientConversion {

namespace {

// Older guests' fields are as wide as a stay's: each is taken byte for byte.
constexpr std::pair<ClientField, StayField> kSameFields[] = {
    {ClientField::surname, StayField::surname}, {ClientField::first_name, StayField::first_name},
    {ClientField::phone, StayField::phone},     {ClientField::room, StayField::room},
    {ClientField::arrival, StayField::arrival}, {ClientField::nights, StayField::nights},
    {ClientField::guests, StayField::guests},
};

// A look that fails is left to the step, which says why.
bool due() {
  FileStatus guests;
  const int looked = fileLayer().statusOf(kClientRecords.name, guests);
  return looked != ENOENT && (looked != 0 || guests.size >= kClientRecords.recordSize);
}

// Each number's first room's price (the room a number means), one pass
// over the room file: a guest's lookup costs nothing more.
std::unordered_map<std::string, std::string> firstRoomPrices(RegisterView& hotel) {
  std::unordered_map<std::string, std::string> prices;
  const std::size_t count = hotel.recordCount(kRoomRecords);
  for (std::size_t first = 0; first < count;) {
    const std::string_view run = hotel.records(kRoomRecords, first);
    for (std::size_t at = 0; at + RoomRecord::kSize <= run.size(); at += RoomRecord::kSize, ++first) {
      const RoomRecord room = RoomRecord::fromBytes(run.substr(at, RoomRecord::kSize));
      const std::string number = room.text(RoomField::number);
      if (!number.empty()) prices.try_emplace(number, room.text(RoomField::price));
    }
  }
  return prices;
}

}  // namespace

StepOutcome run(const Moment& now) {
  if (!due()) return {StepOutcome::committed};
  const StepOutcome done = commitStep([&now](RegisterStep& hotel) {
    // Another desk may have converted it meanwhile; stays already there
    // are never mixed with an older version's guests.
    const std::size_t count = hotel.recordCount(kClientRecords);
    if (count == 0 || hotel.recordCount(kStayRecords) > 0) return false;
    // After every number given, whatever the counter says: a history put
    // back from its copy may hold numbers a new counter never gave.
    const std::int64_t last = std::max(hotel.lastStay(), hotel.largestStayHeld());
    const std::unordered_map<std::string, std::string> prices = firstRoomPrices(hotel);
    std::string stays;
    stays.reserve(count * StayRecord::kSize);
    for (std::size_t index = 0; index < count; ++index) {
      const ClientRecord guest = ClientRecord::fromBytes(hotel.record(kClientRecords, index));
      StayRecord stay;
      stay.set(StayField::stay, decimalText(last + static_cast<std::int64_t>(index) + 1));
      for (const auto& [from, to] : kSameFields) stay.set(to, guest.text(from));
      // A room gone or priced in no euros leaves the rate empty: the note
      // says it has no price, and the guest is not lost.
      const auto room = prices.find(guest.text(ClientField::room));
      if (room != prices.end()) {
        if (const std::optional<std::int64_t> cents = Money::priceCents(room->second)) {
          stay.set(StayField::rate, decimalText(*cents));
        }
      }
      stay.set(StayField::state, kInHouse);
      stays += stay.stored();
    }
    hotel.append(kStayRecords, stays);
    hotel.setLastStay(last + static_cast<std::int64_t>(count));
    hotel.empty(kClientRecords, now);
    return true;
  });
  return done.kind == StepOutcome::refused ? StepOutcome{StepOutcome::committed} : done;
}

}  // namespace hotel::ClientConversion
