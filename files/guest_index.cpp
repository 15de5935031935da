#include "files/guest_index.h"

#include <algorithm>
#include <array>

#include "files/client_record.h"
#include "files/first_record_index.h"
#include "files/room_record.h"

namespace hotel {

namespace {

constexpr std::size_t kNumberWidth = roomFieldSpan(RoomField::number).width;
static_assert(clientFieldSpan(ClientField::room).width == kNumberWidth);
constexpr std::size_t kSurnameWidth = clientFieldSpan(ClientField::surname).width;

// A guest with no surname (a hand edit) still has the room.
constexpr std::string_view kNoSurname = "?";

using Surname = std::array<char, kSurnameWidth>;
using GuestIndex = FirstRecordIndex<kNumberWidth, Surname>;
using RoomIndex = FirstRecordIndex<kNumberWidth, std::size_t>;

// As long as the program runs: one of each serves every list it shows.
GuestIndex& guestIndex() {
  static GuestIndex index;
  return index;
}

RoomIndex& roomIndex() {
  static RoomIndex index;
  return index;
}

// Read in place from the record's bytes: building an index costs little
// for each record.
std::string_view fieldOf(std::string_view record, FieldSpan field) {
  return record.substr(field.offset, field.width);
}

std::optional<GuestIndex::Entry> guestEntry(std::size_t, std::string_view record) {
  const std::string_view room = fieldOf(record, clientFieldSpan(ClientField::room));
  if (room.front() == '\0') return std::nullopt;
  return GuestIndex::Entry{GuestIndex::keyOf(room),
                           zeroFilled<kSurnameWidth>(fieldOf(record, clientFieldSpan(ClientField::surname)))};
}

std::optional<RoomIndex::Entry> roomEntry(std::size_t index, std::string_view record) {
  return RoomIndex::Entry{RoomIndex::keyOf(fieldOf(record, roomFieldSpan(RoomField::number))), index};
}

std::string surnameText(const Surname& surname) {
  const std::string text(surname.begin(), std::find(surname.begin(), surname.end(), '\0'));
  return text.empty() ? std::string(kNoSurname) : text;
}

}  // namespace

std::optional<std::vector<std::string>> guestSurnames(RecordReader& rooms, std::size_t first,
                                                      std::span<const std::string> numbers, StepFailure& failure) {
  std::vector<std::string> surnames(numbers.size());
  RecordReader guests(kClientRecords);
  if (!guests.look() || !guestIndex().refresh(guests, guestEntry)) {
    failure = guests.failure();
    return std::nullopt;
  }
  if (guestIndex().empty()) return surnames;
  // Built on the first page after a change, whatever rooms it shows, so
  // that no page turn after it reads more than its own records.
  if (!roomIndex().refresh(rooms, roomEntry)) {
    failure = rooms.failure();
    return std::nullopt;
  }
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const Surname* guest = numbers[i].empty() ? nullptr : guestIndex().find(numbers[i]);
    if (guest == nullptr) continue;
    // The room file may have changed since the page was read: a number the
    // index does not know is taken for the room's own.
    const std::size_t* firstRoom = roomIndex().find(numbers[i]);
    if (firstRoom == nullptr || *firstRoom >= first + i) surnames[i] = surnameText(*guest);
  }
  return surnames;
}

}  // namespace hotel
