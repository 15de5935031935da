#pragma once

#include <cstddef>

namespace hotel {

// A data file of fixed-width records.
struct RecordFile {
  const char* name;
  std::size_t recordSize;
  // Guests' details: never readable or writable by other users.
  bool personal;
};

// A record file longer than this is refused: no step reads for minutes
// under the lock that every desk waits on.
inline constexpr std::size_t kMostRecords = 999999;

}  // namespace hotel
