#pragma once

#include <string>
#include <utility>
#include <vector>

#include "files/file_layer.h"
#include "files/register_step.h"
#include "files/step_plan.h"

namespace hotel {

inline constexpr const char* kJournalFile = "hotel.journal";

// The temporary a counter file is written to before it is renamed over it.
std::string temporaryOf(const std::string& name);

// Thrown by a step's file work: why it stopped.
struct StepAborted {
  StepFailure failure;
};

StepFailure failureOf(int error);
// Throws StepAborted for a failed call.
void must(int result);

// The files one step has open, each opened once and all closed with it.
// The locked file is one of them, and every access to it in the step goes
// through that one descriptor: a process's classic POSIX locks on a file go
// when any of its descriptors is closed.
class StepFiles {
 public:
  explicit StepFiles(FileLayer& layer) : layer(layer) {}
  StepFiles(const StepFiles&) = delete;
  StepFiles& operator=(const StepFiles&) = delete;
  ~StepFiles();

  // A file already open is given again. A FIFO, a directory or a device
  // is refused.
  FileHandle open(const std::string& name, OpenMode how, unsigned mode = 0);
  // Keeps a handle opened elsewhere, to be given and closed like the rest.
  void keep(const std::string& name, FileHandle handle);
  void close(const std::string& name);

  FileLayer& layer;

 private:
  std::vector<std::pair<std::string, FileHandle>> open_;
};

// How a step is written, whole or not at all:
//  1. prepare: each counter's new text goes to a temporary beside it
//     (created new, so a planted link is never followed), flushed; the
//     journal, which names everything the step does and holds the new bytes
//     of every file changed in place, is created new and flushed, and the
//     directory flushed; a record file about to be emptied is kept in a
//     copy; records past a file's end are appended and flushed. All that
//     can fail for lack of space happens here, and a failure takes it all
//     back.
//  2. commit: a mark appended to the journal and flushed decides the step.
//  3. apply: bytes overwritten in place and files shortened, temporaries
//     renamed over the counters, the directory flushed, the journal removed.
// A kill leaves the journal; the next step or start finishes a step with
// the mark and takes back one without it.

// Writes the step; throws StepAborted when it wrote nothing in the end.
void writeStep(StepFiles& files, const StepPlan& plan);

// Under the lock: finishes or takes back an interrupted step and removes
// stray temporaries.
void recoverStep(StepFiles& files);

// Whether a journal or a temporary is there; looks without changing
// anything.
bool stepLeftovers(FileLayer& layer);

}  // namespace hotel
