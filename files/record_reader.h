#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "files/file_layer.h"
#include "files/register_step.h"

namespace hotel {

// Reads a file of fixed-width records through the file layer, outside any
// step and without its lock, so that showing a page of records costs the
// same however long the file is: the count comes from the file's status,
// and a run of records is one positioned read.
class RecordReader {
 public:
  explicit RecordReader(const RecordFile& file) : file_(file) {}
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;
  ~RecordReader();

  // Looks at the file as it is now, opening it while it is not open: its
  // whole records (a trailing piece shorter than a record is not one) and
  // its identity. A missing file has no records. False when the file
  // cannot be read as records, failure() telling why: not a regular file
  // (a FIFO is never waited on), more than kMostRecords records, or a
  // failed call.
  bool look();
  std::size_t count() const { return count_; }
  // Equal identities: the same file with the same content.
  const FileIdentity& identity() const { return identity_; }

  // Records [first, first + count) of those the last look counted, back
  // to back; fewer when the file has been cut since. False on a failure.
  bool read(std::size_t first, std::size_t count, std::string& bytes);
  // Every record the last look counted, in file order, read in runs of at
  // least 64 KiB. False on a failure.
  bool scan(const std::function<void(std::size_t index, std::string_view record)>& each);

  StepFailure failure() const { return failure_; }

 private:
  bool failed(int error);

  RecordFile file_;
  bool open_ = false;
  FileHandle handle_ = 0;
  std::size_t count_ = 0;
  FileIdentity identity_;
  StepFailure failure_ = StepFailure::otherError;
};

}  // namespace hotel
