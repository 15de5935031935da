#include "files/step_journal.h"

#include <algorithm>
#include <cerrno>

#include "files/note_file.h"
#include "files/register_names.h"

namespace hotel {

namespace {

// Bytes are moved a run at a time: a megabyte, whatever the file, in few
// calls.
constexpr std::size_t kRun = 1024 * 1024;

// No journal of ours writes past this: a larger offset is not one of ours.
constexpr std::uint64_t kFarthest = std::uint64_t{1} << 32;

// Calls `each` with `length` bytes of a file from `at`, a run at a time.
template <typename Each>
void forEachRun(FileLayer& layer, FileHandle from, std::uint64_t at, std::uint64_t length, Each each) {
  std::string run;
  for (std::uint64_t done = 0; done < length; done += run.size()) {
    readExactly(layer, from, at + done, static_cast<std::size_t>(std::min<std::uint64_t>(length - done, kRun)), run);
    each(run);
  }
}

// Copies `length` bytes from one file to another, a run at a time.
void copyBytes(FileLayer& layer, FileHandle from, std::uint64_t at, FileHandle to, std::uint64_t toAt,
               std::uint64_t length) {
  forEachRun(layer, from, at, length, [&](const std::string& run) {
    must(layer.write(to, toAt, run));
    toAt += run.size();
  });
}

// A file a step makes, new under its temporary name: one a try that
// stopped half way left is made again.
FileHandle madeAfresh(StepFiles& files, const std::string& temporary, unsigned mode) {
  files.close(temporary);
  mustOrMissing(files.layer.remove(temporary));
  return files.open(temporary, OpenMode::createNew, mode);
}

// Writes a file from its start, a run at a time: a small journal is one
// write, a large one a write every run.
class RunWriter {
 public:
  RunWriter(FileLayer& layer, FileHandle file) : layer_(layer), file_(file) {}

  void add(std::string_view bytes) {
    sum_.add(bytes);
    while (!bytes.empty()) {
      const std::size_t room = kRun - buffer_.size();
      buffer_ += bytes.substr(0, room);
      bytes.remove_prefix(std::min(room, bytes.size()));
      if (buffer_.size() == kRun) flush();
    }
  }

  // The bytes so far, their checksum after them.
  void finish() {
    const std::string sum = sumBytes(sum_.value());
    buffer_ += sum;
    flush();
  }

 private:
  void flush() {
    must(layer_.write(file_, at_, buffer_));
    at_ += buffer_.size();
    buffer_.clear();
  }

  FileLayer& layer_;
  FileHandle file_;
  std::uint64_t at_ = 0;
  std::string buffer_;
  JournalSum sum_;
};

// Writes the journal's bytes: the head, each write's bytes (a moved run
// read from the file as it still is), the checksum. Gives where the
// writes' bytes begin.
std::uint64_t writeJournal(StepFiles& files, const StepPlan& plan, FileHandle journal) {
  RunWriter out(files.layer, journal);
  const std::string head = journalHead(plan);
  out.add(head);
  for (const PlannedFile& file : plan.files) {
    for (const PlannedWrite& write : file.writes) {
      if (write.moved == 0) {
        out.add(write.bytes);
      } else {
        forEachRun(files.layer, files.open(file.name, OpenMode::update), write.source, write.moved,
                   [&](const std::string& run) { out.add(run); });
      }
    }
  }
  out.finish();
  return head.size();
}

// The mode the register gives a file of that name: its own, less
// everything for others for guests' details.
unsigned modeFor(std::string_view name, unsigned registerMode) {
  return isPersonalName(name) ? registerMode & ~0007u : registerMode;
}

// Whether two open files hold the same bytes.
bool sameBytes(FileLayer& layer, FileHandle one, FileHandle other, std::uint64_t size) {
  std::string theirs;
  bool same = true;
  std::uint64_t at = 0;
  forEachRun(layer, one, 0, size, [&](const std::string& run) {
    readExactly(layer, other, at, run.size(), theirs);
    same = same && run == theirs;
    at += run.size();
  });
  return same;
}

// The copy's name already there, before this try made anything: this
// step's own work when it is the record file itself (linked by a try a
// kill stopped) or a whole copy of its bytes (made by such a try). Any
// other file there is never trusted, read or changed: the step stops.
void mustBeOwnCopy(StepFiles& files, const PlannedCopy& copy, const FileStatus& kept, const FileStatus& source) {
  if (!kept.regular) throw StepAborted{StepFailure::notRegularFile};
  if (kept.sameFileAs(source)) return;
  if (kept.size == source.size &&
      sameBytes(files.layer, files.open(copy.source, OpenMode::read), files.open(copy.copy, OpenMode::read),
                source.size)) {
    return;
  }
  throw StepAborted{StepFailure::foreignJournal};
}

// Where a rename cannot replace a file that others hold open (Windows,
// where any desk's list may be reading it), the records are copied under
// a temporary name, flushed, given the copy's name, and only then is the
// file emptied in place. Done again after a kill, a copy's name already
// there must be this step's whole copy; the file is emptied once it is.
void copyThenEmpty(StepFiles& files, const PlannedCopy& copy) {
  FileLayer& layer = files.layer;
  const FileHandle source = files.open(copy.source, OpenMode::update);
  FileStatus status;
  must(layer.status(source, status));
  if (status.size == 0) return;
  FileStatus kept;
  if (statusIfThere(layer, copy.copy, kept)) {
    mustBeOwnCopy(files, copy, kept, status);
  } else {
    const std::string temporary = temporaryOf(copy.copy);
    const FileHandle made = madeAfresh(files, temporary, status.mode);
    copyBytes(layer, source, 0, made, 0, status.size);
    must(layer.sync(made));
    files.close(temporary);
    must(layer.rename(temporary, copy.copy));
    must(layer.syncDirectory());
  }
  must(layer.truncate(source, 0));
  must(layer.sync(source));
}

// Another clerk's file keeps the mode its owner gave it: guests' details
// in it are copied into a file this step makes, whose mode it sets, and
// that file takes the copy's name in place of the record file's link.
void copyPrivately(StepFiles& files, const PlannedCopy& copy, const FileStatus& source, unsigned mode) {
  FileLayer& layer = files.layer;
  const std::string temporary = temporaryOf(copy.copy);
  const FileHandle made = madeAfresh(files, temporary, mode);
  copyBytes(layer, files.open(copy.source, OpenMode::read), 0, made, 0, source.size);
  must(layer.sync(made));
  files.close(copy.copy);
  must(layer.rename(temporary, copy.copy));
  files.renamed(temporary, copy.copy);
}

// A record file kept whole under the copy's name, and a new empty file,
// locked before it gets the name, in its place: nothing is copied, and a
// desk that waited on the old file's lock finds it is no longer the room
// file. Done again after a kill, it goes on from where it stopped.
void keepAside(StepFiles& files, const PlannedCopy& copy) {
  FileLayer& layer = files.layer;
  if (!layer.renamesOverOpenFiles()) {
    copyThenEmpty(files, copy);
    return;
  }
  FileStatus source;
  must(layer.statusOf(copy.source, source));
  if (!source.regular) throw StepAborted{StepFailure::notRegularFile};
  FileStatus kept;
  if (statusIfThere(layer, copy.copy, kept)) {
    // Done when the record file's name holds another file, an empty one:
    // no step has written to it since, the journal being there.
    if (!kept.sameFileAs(source) && source.size == 0) return;
    mustBeOwnCopy(files, copy, kept, source);
  } else {
    must(layer.link(copy.source, copy.copy));
    must(layer.statusOf(copy.copy, kept));
  }
  // The new file keeps the record file's mode; guests' details are never
  // left open to other users, kept or not.
  const unsigned mode = modeFor(copy.source, source.mode);
  if (isPersonalName(copy.source) && (kept.mode & 0007u) != 0) {
    const FileHandle keptHandle = files.open(copy.copy, OpenMode::read);
    const int set = layer.setMode(keptHandle, kept.mode & ~0007u);
    files.close(copy.copy);
    if (set == EPERM) {
      copyPrivately(files, copy, source, mode);
    } else {
      must(set);
    }
  }
  const std::string temporary = temporaryOf(copy.source);
  const FileHandle fresh = madeAfresh(files, temporary, mode);
  setGroupIfOwner(layer, fresh, source.group);
  must(layer.tryLock(fresh));
  must(layer.rename(temporary, copy.source));
}

// Done by the step once decided, and again by any recovery after a kill or
// a power cut, to the same end: every part of it can be done twice.
// `again` after a try that may have made the notes folder without flushing
// its name: this one finds it there, and flushes the directory all the
// same.
void applyStep(StepFiles& files, const StepPlan& plan, FileHandle journal, std::uint64_t dataStart, bool again) {
  FileLayer& layer = files.layer;
  bool named = !plan.copies.empty();
  std::uint64_t at = dataStart;
  for (const PlannedFile& file : plan.files) {
    if (!noteNumberOf(file.name).empty()) {
      const std::uint64_t from = at;
      for (const PlannedWrite& write : file.writes) at += write.length();
      named = NoteFile::apply(files, file, [&](FileHandle note) {
                std::uint64_t next = from;
                for (const PlannedWrite& write : file.writes) {
                  copyBytes(layer, journal, next, note, write.offset, write.length());
                  next += write.length();
                }
              }) || again || named;
      continue;
    }
    // A file the step makes gets its name only with its mode and its
    // bytes, written under its temporary: a kill never leaves it with this
    // desk's umask, which could keep the other clerks out.
    FileStatus there;
    const bool made = !file.existed && !statusIfThere(layer, file.name, there);
    const std::string written = made ? temporaryOf(file.name) : file.name;
    const FileHandle handle = made ? madeAfresh(files, written, file.mode) : files.open(written, OpenMode::update);
    // Made by this try, or by one that a kill or a failure stopped before
    // it flushed the directory: its name is flushed now.
    named = named || !file.existed;
    for (const PlannedWrite& write : file.writes) {
      copyBytes(layer, journal, at, handle, write.offset, write.length());
      at += write.length();
    }
    FileStatus status;
    must(layer.status(handle, status));
    if (status.size > file.after) must(layer.truncate(handle, file.after));
    // A file made empty has nothing to flush: its name is, with the
    // directory's.
    if (file.existed || !file.writes.empty()) must(layer.sync(handle));
    // Guests' details are never left open to other users.
    if (isPersonalName(file.name) && (status.mode & 0007u) != 0) {
      setModeIfOwner(layer, handle, status.mode & ~0007u);
    }
    if (made) {
      must(layer.rename(written, file.name));
      files.renamed(written, file.name);
    }
  }
  for (const PlannedCopy& copy : plan.copies) keepAside(files, copy);
  if (named) must(layer.syncDirectory());
}

void removeJournal(StepFiles& files) {
  files.close(kJournalFile);
  mustOrMissing(files.layer.remove(kJournalFile));
}

void removeTemporaries(FileLayer& layer) {
  for (const std::string& name : leftTemporaries()) mustOrMissing(layer.remove(name));
}

// Back to the files as they were, after a failure before the commit.
void takeBack(StepFiles& files) {
  try {
    removeJournal(files);
    files.close(temporaryOf(kJournalFile));
    removeTemporaries(files.layer);
  } catch (const StepAborted&) {
    // A torn journal or a temporary is left to the next recovery.
  }
}

// The journal's bytes up to `size` - 8 give its last 8 bytes as their sum.
bool sumHolds(FileLayer& layer, FileHandle journal, std::uint64_t size) {
  JournalSum sum;
  std::string run;
  for (std::uint64_t at = 0; at < size - 8; at += run.size()) {
    must(layer.read(journal, at, static_cast<std::size_t>(std::min<std::uint64_t>(size - 8 - at, kRun)), run));
    if (run.empty()) return false;
    sum.add(run);
  }
  must(layer.read(journal, size - 8, 8, run));
  return run == sumBytes(sum.value());
}

// A journal may act on the register's own files only, within bounds no
// step of ours goes past.
bool namesOnlyTheRegister(const StepPlan& plan) {
  for (const PlannedFile& file : plan.files) {
    if (!isRegisterName(file.name) || file.after > kFarthest) return false;
    for (const PlannedWrite& write : file.writes) {
      if (write.offset > kFarthest || write.length() > kFarthest) return false;
    }
  }
  return std::all_of(plan.copies.begin(), plan.copies.end(),
                     [](const PlannedCopy& copy) { return isKeptCopyOf(copy.source, copy.copy); });
}

}  // namespace

void setModeIfOwner(FileLayer& layer, FileHandle handle, unsigned mode) {
  const int result = layer.setMode(handle, mode);
  if (result != EPERM) must(result);
}

void setGroupIfOwner(FileLayer& layer, FileHandle handle, std::uint64_t group) {
  const int result = layer.setGroup(handle, group);
  if (result != EPERM) must(result);
}

StepFiles::~StepFiles() {
  // The locked file was opened first: it is closed last.
  for (auto it = open_.rbegin(); it != open_.rend(); ++it) layer.close(it->second);
}

std::optional<FileHandle> StepFiles::opened(const std::string& name) const {
  for (const auto& [openName, handle] : open_) {
    if (openName == name) return handle;
  }
  return std::nullopt;
}

FileHandle StepFiles::open(const std::string& name, OpenMode how, unsigned mode) {
  if (const std::optional<FileHandle> handle = opened(name)) return *handle;
  FileHandle handle = 0;
  must(layer.open(name, how, mode, handle));
  return admit(name, how, mode, handle);
}

std::optional<FileHandle> StepFiles::openFolder(const std::string& name) {
  // Kept apart from any file of the same name.
  const std::string key = name + "/";
  if (const std::optional<FileHandle> folder = opened(key)) return folder;
  FileHandle folder = 0;
  const int result = layer.openFolder(name, folder);
  if (result == ENOENT) return std::nullopt;
  must(result);
  open_.emplace_back(key, folder);
  return folder;
}

FileHandle StepFiles::openIn(const std::string& folder, const std::string& name, OpenMode how, unsigned mode) {
  const std::string path = folder + "/" + name;
  if (const std::optional<FileHandle> handle = opened(path)) return *handle;
  const std::optional<FileHandle> inside = openFolder(folder);
  if (!inside) throw StepAborted{StepFailure::missingFile};
  FileHandle handle = 0;
  must(layer.openIn(*inside, name, how, mode, handle));
  return admit(path, how, mode, handle);
}

FileHandle StepFiles::admit(const std::string& name, OpenMode how, unsigned mode, FileHandle handle) {
  FileStatus status;
  const int stated = layer.status(handle, status);
  if (stated != 0 || !status.regular) {
    layer.close(handle);
    must(stated);
    throw StepAborted{StepFailure::notRegularFile};
  }
  open_.emplace_back(name, handle);
  // The register's mode, whatever this desk's umask: the other desks'
  // clerks work on the file too.
  if (how == OpenMode::createNew && status.mode != mode) setModeIfOwner(layer, handle, mode);
  return handle;
}

void StepFiles::keep(const std::string& name, FileHandle handle) { open_.emplace_back(name, handle); }

void StepFiles::renamed(const std::string& from, const std::string& to) {
  for (auto& entry : open_) {
    if (entry.first == from) entry.first = to;
  }
}

void StepFiles::close(const std::string& name) {
  const auto it = std::find_if(open_.begin(), open_.end(), [&](const auto& entry) { return entry.first == name; });
  if (it == open_.end()) return;
  layer.close(it->second);
  open_.erase(it);
}

void writeStep(StepFiles& files, const StepPlan& plan, unsigned journalMode) {
  FileLayer& layer = files.layer;
  FileHandle journal = 0;
  std::uint64_t dataStart = 0;
  try {
    // Written under another name, and given its own only with its mode and
    // its bytes: a kill never leaves a journal that another clerk's umask
    // keeps from the next desk, nor one cut short.
    const std::string temporary = temporaryOf(kJournalFile);
    journal = files.open(temporary, OpenMode::createNew, journalMode);
    dataStart = writeJournal(files, plan, journal);
    must(layer.rename(temporary, kJournalFile));
    files.renamed(temporary, kJournalFile);
  } catch (const StepAborted&) {
    takeBack(files);
    throw;
  }
  int flushed = layer.sync(journal);
  if (flushed == 0) flushed = layer.syncDirectory();
  if (flushed != 0) {
    // Not surely on disk, so never applied: a data file written after it
    // could be left half changed by a power cut. Its name gone, the step
    // is not made (only a power cut before that removal reaches the disk
    // could bring the whole journal back, and then the whole step); its
    // name still there, the next step or start decides from its bytes,
    // whole or torn, before anything else.
    if (layer.remove(kJournalFile) == 0) {
      layer.syncDirectory();
      takeBack(files);
      throw StepAborted{failureOf(flushed)};
    }
    throw StepDecided{failureOf(flushed)};
  }
  // Decided: the step is done, by this copy or by the next step or start.
  // One more try for a call that failed only once.
  StepFailure failure = StepFailure::otherError;
  for (int attempt = 1; attempt <= 2; ++attempt) {
    try {
      applyStep(files, plan, journal, dataStart, attempt > 1);
    } catch (const StepAborted& aborted) {
      failure = aborted.failure;
      continue;
    }
    // Every file is in place. A journal that cannot be removed, even at a
    // second try, is applied again by the next step or start, to the same
    // end.
    for (int removal = 1; removal <= 2; ++removal) {
      try {
        removeJournal(files);
        return;
      } catch (const StepAborted&) {
      }
    }
    return;
  }
  throw StepDecided{failure};
}

void recoverStep(StepFiles& files, unsigned registerMode) {
  FileLayer& layer = files.layer;
  // First: a temporary is never part of a decided step (its apply makes
  // its own again), and on Windows the removal of a link in the journal's
  // place needs the journal's temporary's name free.
  removeTemporaries(layer);
  FileHandle journal = 0;
  const int opened = layer.open(kJournalFile, OpenMode::read, 0, journal);
  if (opened == ELOOP) {
    // A link in the journal's place: only its name goes.
    must(layer.remove(kJournalFile));
  } else if (opened != ENOENT) {
    // Any other failure keeps the journal for a later try: it may hold a
    // decided step.
    must(opened);
    files.keep(kJournalFile, journal);
    FileStatus status;
    must(layer.status(journal, status));
    std::string head;
    if (status.regular) must(layer.read(journal, 0, kJournalStart, head));
    const std::uint64_t headEnd = journalHeadEnd(head);
    if (status.regular && headEnd > head.size()) {
      must(layer.read(journal, 0, static_cast<std::size_t>(headEnd), head));
    }
    StepPlan plan;
    std::uint64_t dataStart = 0;
    const JournalHead kind = status.regular ? readJournalHead(head, status.size, plan, dataStart) : JournalHead::torn;
    if (kind == JournalHead::foreign) throw StepAborted{StepFailure::foreignJournal};
    if (kind == JournalHead::whole && sumHolds(layer, journal, status.size)) {
      if (!namesOnlyTheRegister(plan)) throw StepAborted{StepFailure::foreignJournal};
      // Whoever wrote the journal, the register says what the files' modes
      // are.
      for (PlannedFile& file : plan.files) file.mode = modeFor(file.name, registerMode);
      applyStep(files, plan, journal, dataStart, true);
    }
    // Applied, or torn while it was written, before any data file was
    // touched; or not a file at all.
    removeJournal(files);
  }
}

bool stepLeftovers(FileLayer& layer) {
  std::vector<std::string> names = leftTemporaries();
  names.emplace_back(kJournalFile);
  FileStatus status;
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& name) { return layer.statusOf(name, status) != ENOENT; });
}

void readExactly(FileLayer& layer, FileHandle handle, std::uint64_t at, std::size_t count, std::string& bytes) {
  must(layer.read(handle, at, count, bytes));
  if (bytes.size() != count) throw StepAborted{StepFailure::otherError};
}

bool statusIfThere(FileLayer& layer, const std::string& name, FileStatus& status) {
  const int looked = layer.statusOf(name, status);
  if (looked == ENOENT) return false;
  must(looked);
  return true;
}

}  // namespace hotel
