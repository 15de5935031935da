/*
 * Looks up a room's guest through the step's view, answering an empty number without a search.
 */
#include "files/guest_lookup.h"

#include "files/client_record.h"

namespace hotel {

std::optional<std::size_t> guestOfRoom(RegisterView& view, std::string_view roomNumber) {
  if (roomNumber.empty()) return std::nullopt;
  return view.find(kClientRecords, clientFieldSpan(ClientField::room), roomNumber);
}

}  // namespace hotel
