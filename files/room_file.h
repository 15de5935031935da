#pragma once

#include "files/room_record.h"

namespace hotel {

inline constexpr const char* kRoomFile = "chambre.txt";

// The room file: one record after another, in the order of registration.
// It is only ever appended to; nothing reads it back.
class RoomFile {
 public:
  RoomFile() = default;
  RoomFile(const RoomFile&) = delete;
  RoomFile& operator=(const RoomFile&) = delete;
  ~RoomFile() { close(); }

  // For appending; created when missing, never emptied.
  bool open();
  // The 47 bytes in one write, flushed to disk. A record that could not be
  // written whole is taken back off, so the file is always whole records.
  bool append(const RoomRecord& record);
  void close();

  // Emptied, or created empty: the first run's room file.
  static bool empty();

 private:
  int fd_ = -1;
};

}  // namespace hotel
