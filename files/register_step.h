#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/fixed_record.h"
#include "files/moment.h"
#include "files/record_file.h"
#include "files/room_record.h"
#include "files/step_failure.h"

namespace hotel {

// The register as a step reads it, under the lock that every copy of the
// program in the directory shares. Reads are always afresh from the files,
// with the step's own staged changes in them. A counter file that is
// missing or not a regular file ends the step with that failure.
class RegisterView {
 public:
  virtual ~RegisterView() = default;

  virtual std::int32_t capacity() = 0;
  virtual std::int32_t unregistered() = 0;
  // The largest stay number ever given: the stay counter's, or, when that
  // file is missing or holds no number, the largest in the stay file and
  // the history.
  virtual std::int64_t lastStay() = 0;
  // The largest stay number the stay file and the history hold, whatever
  // the counter says: read through both files.
  virtual std::int64_t largestStayHeld() = 0;
  // Whether the notes folder holds something by that note's name.
  virtual bool noteKept(std::string_view number) = 0;
  // The last note counter's text (note.num, note_numbers.h); none when the
  // file is missing.
  virtual std::optional<std::string> lastNoteText() = 0;
  // Both counter files are there: the hotel has been set up.
  virtual bool countersPresent() = 0;
  // Whole records only: a trailing piece shorter than a record is not one.
  // A missing file holds none; one of more than kMostRecords ends the step
  // as too large.
  virtual std::size_t recordCount(const RecordFile& file) = 0;
  // Whole records from `first` on, back to back: at least one when first
  // is below recordCount, as many as a run of reads holds. Valid until the
  // next read or change.
  virtual std::string_view records(const RecordFile& file, std::size_t first) = 0;

  // Its recordSize bytes; index below recordCount.
  std::string record(const RecordFile& file, std::size_t index) {
    return std::string(records(file, index).substr(0, file.recordSize));
  }

  // The first record from `from` on whose field holds `text` byte for byte,
  // up to the field's first zero byte; compared where the run holds it.
  std::optional<std::size_t> find(const RecordFile& file, FieldSpan field, std::string_view text,
                                  std::size_t from = 0);

  // A record chosen before the step, found again by its key field: the
  // first record whose key is `key`, when it still has these bytes. One
  // that only moved is found where it is now.
  std::optional<std::size_t> foundAgain(const RecordFile& file, FieldSpan key, std::string_view bytes);
};

// Changes are only staged, and the step's body returning true makes them
// happen all together or not at all.
class RegisterStep : public RegisterView {
 public:
  virtual void setCapacity(std::int32_t capacity) = 0;
  virtual void setUnregistered(std::int32_t unregistered) = 0;
  virtual void setLastStay(std::int64_t stay) = 0;
  virtual void setLastNoteText(std::string text) = 0;
  // First run: the typed answer, byte for byte, as both counters.
  virtual void setInitialCounters(std::string_view token) = 0;
  // After the last whole record: a trailing piece shorter than a record
  // stays after it. Bytes of several whole records are appended as they
  // are, in one stretch. A file that is missing is created with the register's
  // mode.
  virtual void append(const RecordFile& file, std::string_view bytes) = 0;
  // In place: every other byte of the file stays as it is. bytes are
  // recordSize long; index below recordCount.
  virtual void replace(const RecordFile& file, std::size_t index, std::string_view bytes) = 0;
  // The records after it move up; a trailing piece stays at the end.
  virtual void remove(const RecordFile& file, std::size_t index) = 0;
  // First run: the file emptied, or created empty; the step changes nothing
  // more of it. Bytes it held are kept under a name that says when: the
  // file's name, a dot and the moment `at` as 2026-12-18-193000, then -2,
  // -3... when that name is taken.
  virtual void empty(const RecordFile& file, const Moment& at) = 0;
  // A kept note: the file notes/NUMBER.txt, created with these bytes and
  // the personal mode, never over a file of that name (the step fails as a
  // note number already used). number is AAAA-NNNNNN (note_numbers.h).
  virtual void addNote(std::string_view number, std::string_view bytes) = 0;
};

// A step is made (committed), not made (refused or failed, nothing
// written), or decided: its journal is durable but its files are not all
// written yet, and every later step and start finishes it first.
struct StepOutcome {
  enum Kind { committed, refused, failed, decided } kind;
  StepFailure failure = StepFailure::otherError;  // when failed or decided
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
