#include "files/guest_lookup.h"

#include <algorithm>

#include "files/client_record.h"
#include "files/record_reader.h"

namespace hotel {

namespace {

// 75 KiB a read: few reads for a long file, little memory for any.
constexpr std::size_t kRunOfRecords = 1024;

// A guest with no surname (a hand edit) still has the room.
constexpr std::string_view kNoSurname = "?";

}  // namespace

std::vector<std::string> guestSurnames(std::span<const std::string> roomNumbers) {
  std::vector<std::string> surnames(roomNumbers.size());
  // The places still looked for: the first of each non-empty number.
  std::vector<std::size_t> wanted;
  for (std::size_t i = 0; i < roomNumbers.size(); ++i) {
    if (roomNumbers[i].empty()) continue;
    if (std::find(roomNumbers.begin(), roomNumbers.begin() + static_cast<std::ptrdiff_t>(i), roomNumbers[i]) ==
        roomNumbers.begin() + static_cast<std::ptrdiff_t>(i)) {
      wanted.push_back(i);
    }
  }
  if (wanted.empty()) return surnames;
  RecordReader reader(kClientRecords.name, kClientRecords.recordSize);
  if (!reader.open()) return {};
  const std::size_t guests = reader.count();
  for (std::size_t first = 0; first < guests && !wanted.empty(); first += kRunOfRecords) {
    const std::optional<std::string> run = reader.read(first, kRunOfRecords);
    if (!run) return {};
    for (std::size_t at = 0; at + kClientRecords.recordSize <= run->size() && !wanted.empty();
         at += kClientRecords.recordSize) {
      const ClientRecord guest = ClientRecord::fromBytes(std::string_view(*run).substr(at, kClientRecords.recordSize));
      const std::string room = guest.text(ClientRecord::Field::room);
      const auto found = std::find_if(wanted.begin(), wanted.end(), [&](std::size_t i) { return roomNumbers[i] == room; });
      if (found == wanted.end()) continue;
      const std::string surname = guest.text(ClientRecord::Field::surname);
      surnames[*found] = surname.empty() ? std::string(kNoSurname) : surname;
      wanted.erase(found);
    }
  }
  return surnames;
}

std::optional<std::size_t> guestOfRoom(RegisterView& view, std::string_view roomNumber) {
  if (roomNumber.empty()) return std::nullopt;
  return view.find(kClientRecords, clientFieldSpan(ClientField::room), roomNumber);
}

}  // namespace hotel
