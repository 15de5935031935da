#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/record_reader.h"
#include "files/stay_record.h"

namespace hotel {

// One stay as the pages show it, read once from its record.
struct HeldStay {
  std::uint64_t room = 0;  // the room's number as one key (keyOf)
  Nights nights;           // none held when its dates cannot be read: count 0
  bool inHouse = false;
  std::size_t index = 0;   // its record's place in the stay file
  std::array<char, 8> number{};
  std::array<char, 20> surname{};
};

// The stays of the stay file by room and night, for the pages (the room
// list, the free rooms of a booking, the planning) with no pass over the
// file for each page: kept in memory while the file keeps the identity it
// was built from, built again in one pass, in runs, when it changes. The
// rules are those of occupancy.h; steps check again there, under the lock.
class StayIndex {
 public:
  // Up to date with the stay file as it is now: false when it cannot be
  // read, failure() telling why. A missing file holds no stay.
  bool look();
  StepFailure failure() const { return reader_.failure(); }
  // The stay file's identity at the last look: a page that keeps what it
  // made of the index makes it again when this changes.
  const FileIdentity& identity() const { return reader_.identity(); }

  // A room number as a key, as the stay file and the room file store it.
  static std::uint64_t keyOf(std::string_view number);

  // The stays of room `number`, by first night.
  std::span<const HeldStay> of(std::string_view number) const;
  // The stay that holds the room on that night.
  const HeldStay* on(std::string_view number, std::int32_t night) const;
  // The first booked stay that arrives on or after that night.
  const HeldStay* nextArrival(std::string_view number, std::int32_t night) const;
  // Whether no stay but the one at record `except` holds any of `nights`.
  bool freeFor(std::string_view number, const Nights& nights, std::optional<std::size_t> except = {}) const;
  // The stay of room `number` numbered `stay`.
  const HeldStay* numbered(std::string_view number, std::string_view stay) const;
  // Its record at `index` of those the last look counted, read now: a page
  // reads only its own rows. Empty when the file has been cut since; false
  // on a failure.
  bool read(std::size_t index, std::string& record) { return reader_.read(index, 1, record); }
  // The booked stays whose first night is `night` or earlier, by first
  // night, then in file order: those expected in the house. A stay whose
  // dates cannot be read is expected on no night.
  std::span<const HeldStay> bookedBy(std::int32_t night) const;

 private:
  RecordReader reader_{kStayRecords};
};

}  // namespace hotel
