#include "files/guest_lookup.h"

#include "files/client_record.h"

namespace hotel {

namespace {

std::string roomOf(std::string_view stored) {
  return ClientRecord::fromBytes(stored).text(ClientRecord::Field::room);
}

}  // namespace

std::optional<std::size_t> guestOfRoom(RegisterView& view, std::string_view roomNumber) {
  if (roomNumber.empty()) return std::nullopt;
  const std::size_t guests = view.recordCount(kClientRecords);
  for (std::size_t i = 0; i < guests; ++i) {
    if (roomOf(view.record(kClientRecords, i)) == roomNumber) return i;
  }
  return std::nullopt;
}

}  // namespace hotel
