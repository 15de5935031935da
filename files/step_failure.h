#pragma once

namespace hotel {

// Why a step wrote nothing.
enum class StepFailure {
  diskFull,        // no space left, quota or file size limit reached
  protectedFile,   // the directory or a file may not be written
  notRegularFile,  // a data file is a link, a FIFO, a directory, a device...
  missingFile,     // a counter file has gone since the hotel was set up
  busy,            // another desk kept the register locked too long
  tooLarge,        // a record file holds more records than a step reads
  foreignJournal,  // a journal names files that are not the register's
  noteNumber,      // the next note's number could only repeat one
  noteCounter,     // note.num holds no note number and day
  otherError,      // any other failure of a file call
};

// Thrown by a step's file work: why it stopped.
struct StepAborted {
  StepFailure failure;
};

// Thrown by a step whose journal is durable but whose files could not all
// be written: it is decided, its journal stays, and every later step and
// start applies it before anything else.
struct StepDecided {
  StepFailure failure;
};

StepFailure failureOf(int error);
// Throws StepAborted for a failed call.
void must(int result);
// The same, but a name that is not there is no failure.
void mustOrMissing(int result);

}  // namespace hotel
