#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace hotel {

// A data file of fixed-width records, and the mode it is created with
// (before the umask).
struct RecordFile {
  const char* name;
  std::size_t recordSize;
  unsigned mode;
};

// The room file. Being changed only in place, never replaced, it is also
// the file every copy of the program locks for a step.
inline constexpr RecordFile kRoomRecords{"chambre.txt", 47, 0666};

// Why a step wrote nothing.
enum class StepFailure {
  diskFull,        // no space left, quota or file size limit reached
  protectedFile,   // the directory or a file may not be written
  notRegularFile,  // a data file is a FIFO, a directory, a device...
  missingFile,     // a counter file has gone since the hotel was set up
  busy,            // another desk kept the register locked too long
  otherError,      // any other failure of a file call
};

// The register as a step reads it, under the lock that every copy of the
// program in the directory shares. Reads are always afresh from the files,
// with the step's own staged changes in them. A counter file that is
// missing or not a regular file ends the step with that failure.
class RegisterView {
 public:
  virtual ~RegisterView() = default;

  virtual std::int32_t capacity() = 0;
  virtual std::int32_t unregistered() = 0;
  // Whole records only: a trailing piece shorter than a record is not one.
  // A missing file holds none.
  virtual std::size_t recordCount(const RecordFile& file) = 0;
  // Its recordSize bytes; index below recordCount.
  virtual std::string record(const RecordFile& file, std::size_t index) = 0;

  // The record at index is still there with these bytes: a record read
  // before a step is found again by them, whatever another desk did
  // meanwhile.
  bool stillHolds(const RecordFile& file, std::size_t index, std::string_view bytes) {
    return index < recordCount(file) && record(file, index) == bytes;
  }
};

// Changes are only staged, and the step's body returning true makes them
// happen all together or not at all.
class RegisterStep : public RegisterView {
 public:
  virtual void setCapacity(std::int32_t capacity) = 0;
  virtual void setUnregistered(std::int32_t unregistered) = 0;
  // First run: the typed answer, byte for byte, as both counters.
  virtual void setInitialCounters(std::string_view token) = 0;
  // At the end of the file, after any trailing piece; a file that is
  // missing is created with the file's mode.
  virtual void append(const RecordFile& file, std::string_view bytes) = 0;
  // In place: every other byte of the file stays as it is. bytes are
  // recordSize long; index below recordCount.
  virtual void replace(const RecordFile& file, std::size_t index, std::string_view bytes) = 0;
  // The records after it move up; a trailing piece stays at the end.
  virtual void remove(const RecordFile& file, std::size_t index) = 0;
  // First run: the file emptied, or created empty. Bytes it held are first
  // kept in a copy whose name says when: the file's name, a dot and the
  // local time as 2026-12-18-193000, then -2, -3... when that name is taken.
  virtual void empty(const RecordFile& file) = 0;
};

struct StepOutcome {
  enum Kind { committed, refused, failed } kind;
  StepFailure failure = StepFailure::otherError;  // when failed
};

// Takes the lock, finishes or drops a step that a kill interrupted, runs the
// body, and when it returns true writes what it staged; releases the lock.
// The body returns false to refuse (nothing written). A body that throws
// leaves the files as they were. The lock is tried for about five seconds
// before the step fails as busy; the body must not wait for the user.
StepOutcome commitStep(const std::function<bool(RegisterStep&)>& body);

// The same lock and recovery around a body that only reads; creates no
// file. A register without a room file, or one this process may not write,
// is read without the lock. Committed when the body ran.
StepOutcome readRegister(const std::function<void(RegisterView&)>& body);

// At start: finishes or drops a step that a kill interrupted. Finding none,
// it changes nothing and creates nothing.
StepOutcome recoverRegister();

}  // namespace hotel
