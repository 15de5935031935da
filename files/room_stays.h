#pragma once

#include <cstddef>
#include <string_view>

#include "files/record_reader.h"
#include "files/register_step.h"
#include "files/stay_index.h"

namespace hotel {

// The stays of the rooms a page shows, with no pass over either file for
// each page: the stay index (stay_index.h), and an index of the room file,
// each number's first room, kept in memory the same way, while the file
// keeps the identity it was built from. A number's stays are its first
// room's (occupancy.h): a later room of a shared number has none, whatever
// page the first is on.
class RoomStays {
 public:
  // Up to date with the stay file, and with the room file as `rooms` last
  // looked at it. False when either cannot be read, failure() telling why.
  bool look(RecordReader& rooms);
  StepFailure failure() const { return failure_; }

  // Whether the room at `index` in the room file, numbered `number`, is
  // the room its number means, the one that holds its stays. An empty
  // number is no room's. The room file may have changed since the page
  // was read: a number the index does not know is taken for the room's own.
  bool holdsItsNumber(std::size_t index, std::string_view number) const;

  const StayIndex& stays() const { return stays_; }

 private:
  StayIndex stays_;
  StepFailure failure_ = StepFailure::otherError;
};

}  // namespace hotel
