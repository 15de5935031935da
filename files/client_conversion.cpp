#include "files/client_conversion.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>

#include "files/client_record.h"
#include "files/decimal.h"
#include "files/file_layer.h"
#include "files/money.h"
#include "files/occupancy.h"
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

}  // namespace

StepOutcome run() {
  if (!due()) return {StepOutcome::committed};
  const StepOutcome done = commitStep([](RegisterStep& hotel) {
    // Another desk may have converted it meanwhile; stays already there
    // are never mixed with an older version's guests.
    const std::size_t count = hotel.recordCount(kClientRecords);
    if (count == 0 || hotel.recordCount(kStayRecords) > 0) return false;
    const std::int64_t last = hotel.lastStay();
    for (std::size_t index = 0; index < count; ++index) {
      const ClientRecord guest = ClientRecord::fromBytes(hotel.record(kClientRecords, index));
      StayRecord stay;
      stay.set(StayField::stay, decimalText(static_cast<std::int64_t>(index) + 1));
      for (const auto& [from, to] : kSameFields) stay.set(to, guest.text(from));
      // A room gone or priced in no euros leaves the rate empty: the note
      // says it has no price, and the guest is not lost.
      const std::string number = guest.text(ClientField::room);
      if (const std::optional<std::size_t> room = Occupancy::roomNumbered(hotel, number)) {
        const std::string price = RoomRecord::fromBytes(hotel.record(kRoomRecords, *room)).text(RoomField::price);
        if (const std::optional<std::int64_t> cents = Money::priceCents(price)) stay.set(StayField::rate, decimalText(*cents));
      }
      stay.set(StayField::state, kInHouse);
      hotel.append(kStayRecords, stay.stored());
    }
    hotel.setLastStay(std::max<std::int64_t>(last, static_cast<std::int64_t>(count)));
    hotel.empty(kClientRecords);
    return true;
  });
  return done.kind == StepOutcome::refused ? StepOutcome{StepOutcome::committed} : done;
}

}  // namespace hotel::ClientConversion
