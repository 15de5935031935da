#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/file_layer.h"
#include "files/step_failure.h"
#include "files/step_plan.h"

namespace hotel {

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

  // A file already open is given again. A link, a FIFO, a directory or a
  // device is refused. A file this creates new gets exactly `mode`.
  FileHandle open(const std::string& name, OpenMode how, unsigned mode = 0);
  // A folder of the working directory, opened as itself: a link, a FIFO or
  // a file in its place is refused; none when it is missing.
  std::optional<FileHandle> openFolder(const std::string& name);
  // A file of a folder, looked up in the folder open here (opened when it
  // is not), as open does; known by its path, "folder/name".
  FileHandle openIn(const std::string& folder, const std::string& name, OpenMode how, unsigned mode = 0);
  // Keeps a handle opened elsewhere, to be given and closed like the rest.
  void keep(const std::string& name, FileHandle handle);
  // A file open here was renamed.
  void renamed(const std::string& from, const std::string& to);
  void close(const std::string& name);

  FileLayer& layer;

 private:
  std::optional<FileHandle> opened(const std::string& name) const;
  // A handle just opened, checked and kept.
  FileHandle admit(const std::string& name, OpenMode how, unsigned mode, FileHandle handle);

  std::vector<std::pair<std::string, FileHandle>> open_;
};

// `count` bytes at `at`, all of them: fewer (a file cut meanwhile) ends
// the step.
void readExactly(FileLayer& layer, FileHandle handle, std::uint64_t at, std::size_t count, std::string& bytes);

// Whether a name is there, and its status when it is; a failure other than
// its absence ends the step.
bool statusIfThere(FileLayer& layer, const std::string& name, FileStatus& status);

// Another user's file keeps the mode and the group its owner gave it: only
// the owner may change them.
void setModeIfOwner(FileLayer& layer, FileHandle handle, unsigned mode);
void setGroupIfOwner(FileLayer& layer, FileHandle handle, std::uint64_t group);

// How a step is written, whole or not at all:
//  1. commit: the journal, which names every file the step changes and
//     holds every byte it writes there, is written to its temporary,
//     renamed, flushed, and the directory flushed. A whole journal is a
//     decided step.
//  2. apply: the bytes written in place, files cut and created, each
//     flushed once; a note made in the notes folder and flushed, then the
//     folder (note_file.h); a file whose records are kept given to its
//     copy's name and a new empty one put in its place; the directory
//     flushed when a name changed; the journal removed. That removal needs no flush: a
//     journal a power cut brings back is applied again, to the same end.
// A kill or a cut before the commit leaves nothing of the step but the
// journal's temporary, which the next recovery removes; one after it
// leaves the journal, which the next recovery applies.

// Writes the step; throws StepAborted when it wrote nothing in the end,
// StepDecided when its journal is durable but a file call failed twice
// while it was applied (the journal stays for the next step or start).
// The journal is created with `journalMode`.
void writeStep(StepFiles& files, const StepPlan& plan, unsigned journalMode);

// Under the lock: applies a decided step a kill interrupted, removes a
// torn journal and stray temporaries. A journal that names anything but
// the register's files is never acted on: it stays, and the step fails.
// A file it makes takes its mode from `registerMode` (the room file's),
// never from the journal, less everything for others for personal data.
void recoverStep(StepFiles& files, unsigned registerMode);

// Whether a journal or a temporary is there; looks without changing
// anything.
bool stepLeftovers(FileLayer& layer);

}  // namespace hotel
