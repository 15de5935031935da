#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace hotel {

// Reads a file of fixed-width records a run at a time, so that showing a
// page of records costs the same however long the file is: the count comes
// from the file's size, and a run of records is one positioned read.
class RecordReader {
 public:
  RecordReader(const char* name, std::size_t recordSize) : name_(name), recordSize_(recordSize) {}
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;
  ~RecordReader() { close(); }

  // A missing file opens as a file with no records. False when the file is
  // there but cannot be read as records: not a regular file (a FIFO is
  // never waited on), or not readable.
  bool open();
  // The number of whole records in the file as it is now; a trailing piece
  // shorter than a record is not one.
  std::size_t count() const;
  // Records [first, first + count) back to back, fewer where the file ends;
  // nothing when the read fails.
  std::optional<std::string> read(std::size_t first, std::size_t count) const;
  void close();

 private:
  // One positioned read of the platform: the bytes it gave, 0 at the end of
  // the file, -1 on a failure.
  long long readOnce(unsigned long long offset, char* into, std::size_t bytes) const;
  unsigned long long fileSize() const;

  const char* name_;
  std::size_t recordSize_;
  int fd_ = -1;
};

}  // namespace hotel
