#include "files/step_journal.h"

#include <algorithm>
#include <cerrno>

#include "files/counters.h"

namespace hotel {

namespace {

void mustOrMissing(int result) {
  if (result != ENOENT) must(result);
}

std::string wholeFile(FileLayer& layer, FileHandle handle) {
  FileStatus status;
  must(layer.status(handle, status));
  std::string bytes;
  must(layer.read(handle, 0, static_cast<std::size_t>(status.size), bytes));
  return bytes;
}

void createWith(StepFiles& files, const std::string& name, unsigned mode, std::string_view bytes) {
  const FileHandle handle = files.open(name, OpenMode::createNew, mode);
  must(files.layer.write(handle, 0, bytes));
  must(files.layer.sync(handle));
  files.close(name);
}

FileHandle recordsOf(StepFiles& files, const PlannedRecords& records) {
  return files.open(records.name, records.existed ? OpenMode::update : OpenMode::updateOrCreate, records.mode);
}

// What a step can do without new space; done again by the recovery of a
// kill, so every part of it can be done twice.
void applyStep(StepFiles& files, const StepPlan& plan) {
  FileLayer& layer = files.layer;
  for (const PlannedRecords& records : plan.records) {
    const FileHandle handle = recordsOf(files, records);
    const std::uint64_t inPlace = std::min(records.before, records.after());
    if (records.from < inPlace) {
      must(layer.write(handle, records.from, std::string_view(records.tail).substr(0, inPlace - records.from)));
    }
    if (records.after() < records.before) must(layer.truncate(handle, records.after()));
    if (records.from < inPlace || records.after() < records.before) must(layer.sync(handle));
  }
  for (const PlannedCounter& counter : plan.counters) {
    mustOrMissing(layer.rename(temporaryOf(counter.name), counter.name));
  }
  must(layer.syncDirectory());
  files.close(kJournalFile);
  mustOrMissing(layer.remove(kJournalFile));
  must(layer.syncDirectory());
}

// Back to the files as they were before the step. The journal goes last,
// so that a failure or a kill half way leaves it for the next recovery.
void undoStep(StepFiles& files, const StepPlan& plan) {
  FileLayer& layer = files.layer;
  for (const PlannedRecords& records : plan.records) {
    FileHandle handle = 0;
    try {
      handle = files.open(records.name, OpenMode::update);
    } catch (const StepAborted&) {
      if (!records.existed) continue;
      throw;
    }
    FileStatus status;
    must(layer.status(handle, status));
    if (status.size > records.before) {
      must(layer.truncate(handle, records.before));
      must(layer.sync(handle));
    }
    if (!records.existed) {
      files.close(records.name);
      mustOrMissing(layer.remove(records.name));
    }
  }
  for (const PlannedCopy& copy : plan.copies) mustOrMissing(layer.remove(copy.copy));
  for (const PlannedCounter& counter : plan.counters) mustOrMissing(layer.remove(temporaryOf(counter.name)));
  files.close(kJournalFile);
  mustOrMissing(layer.remove(kJournalFile));
  must(layer.syncDirectory());
}

void prepareStep(StepFiles& files, const StepPlan& plan, const std::string& journal) {
  FileLayer& layer = files.layer;
  for (const PlannedCounter& counter : plan.counters) {
    createWith(files, temporaryOf(counter.name), 0666, counter.bytes);
  }
  const FileHandle handle = files.open(kJournalFile, OpenMode::createNew, 0660);
  must(layer.write(handle, 0, journal));
  must(layer.sync(handle));
  must(layer.syncDirectory());
  for (const PlannedCopy& copy : plan.copies) {
    createWith(files, copy.copy, copy.mode, wholeFile(layer, files.open(copy.source, OpenMode::update)));
  }
  if (!plan.copies.empty()) must(layer.syncDirectory());
  for (const PlannedRecords& records : plan.records) {
    if (records.after() <= records.before) continue;
    const FileHandle file = recordsOf(files, records);
    must(layer.write(file, records.before, std::string_view(records.tail).substr(records.before - records.from)));
    must(layer.sync(file));
  }
}

}  // namespace

std::string temporaryOf(const std::string& name) { return name + ".tmp"; }

StepFailure failureOf(int error) {
  switch (error) {
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return StepFailure::diskFull;
    case EACCES:
    case EPERM:
    case EROFS: return StepFailure::protectedFile;
    case ELOOP:
    case EISDIR:
    case ENXIO:
    case ENODEV: return StepFailure::notRegularFile;
    case ENOENT: return StepFailure::missingFile;
    case EAGAIN: return StepFailure::busy;
    default: return StepFailure::otherError;
  }
}

void must(int result) {
  if (result != 0) throw StepAborted{failureOf(result)};
}

StepFiles::~StepFiles() {
  // The locked file was opened first: it is closed last.
  for (auto it = open_.rbegin(); it != open_.rend(); ++it) layer.close(it->second);
}

FileHandle StepFiles::open(const std::string& name, OpenMode how, unsigned mode) {
  for (const auto& [openName, handle] : open_) {
    if (openName == name) return handle;
  }
  FileHandle handle = 0;
  must(layer.open(name, how, mode, handle));
  FileStatus status;
  const int stated = layer.status(handle, status);
  if (stated != 0 || !status.regular) {
    layer.close(handle);
    must(stated);
    throw StepAborted{StepFailure::notRegularFile};
  }
  open_.emplace_back(name, handle);
  return handle;
}

void StepFiles::keep(const std::string& name, FileHandle handle) { open_.emplace_back(name, handle); }

void StepFiles::close(const std::string& name) {
  const auto it = std::find_if(open_.begin(), open_.end(), [&](const auto& entry) { return entry.first == name; });
  if (it == open_.end()) return;
  layer.close(it->second);
  open_.erase(it);
}

void writeStep(StepFiles& files, const StepPlan& plan) {
  FileLayer& layer = files.layer;
  const std::string journal = journalText(plan);
  const auto takeBack = [&] {
    try {
      undoStep(files, plan);
    } catch (const StepAborted&) {
      // Left to the next recovery, which the journal still calls for.
    }
  };
  try {
    prepareStep(files, plan, journal);
  } catch (const StepAborted&) {
    takeBack();
    throw;
  }
  const FileHandle handle = files.open(kJournalFile, OpenMode::update);
  const int marked = layer.write(handle, journal.size(), commitMark(journal));
  const int synced = marked == 0 ? layer.sync(handle) : marked;
  // A mark written but not flushed may be on disk all the same: the step is
  // taken back only once the mark is surely gone, or else it is done.
  if (synced != 0 && (marked != 0 || (layer.truncate(handle, journal.size()) == 0 && layer.sync(handle) == 0))) {
    takeBack();
    throw StepAborted{failureOf(synced)};
  }
  // Decided: whatever happens now, the step is done, by this copy or by the
  // next recovery. One more try for a call that failed only once.
  try {
    applyStep(files, plan);
  } catch (const StepAborted&) {
    try {
      applyStep(files, plan);
    } catch (const StepAborted&) {
    }
  }
}

void recoverStep(StepFiles& files) {
  FileLayer& layer = files.layer;
  FileHandle handle = 0;
  const int opened = layer.open(kJournalFile, OpenMode::read, 0, handle);
  if (opened == 0) {
    FileStatus status;
    const int stated = layer.status(handle, status);
    std::string bytes;
    const int read =
        stated == 0 && status.regular ? layer.read(handle, 0, static_cast<std::size_t>(status.size), bytes) : stated;
    layer.close(handle);
    must(read);
    const JournalContent content = parseJournal(bytes);
    if (content.plan && content.committed) {
      applyStep(files, *content.plan);
    } else if (content.plan) {
      undoStep(files, *content.plan);
    } else {
      // Torn while it was written: no data file had been touched yet.
      must(layer.remove(kJournalFile));
      must(layer.syncDirectory());
    }
  } else if (opened != ENOENT) {
    // Not a file of ours (a link or worse): only its name goes.
    must(layer.remove(kJournalFile));
  }
  for (const char* counter : HotelCounters::kFiles) mustOrMissing(layer.remove(temporaryOf(counter)));
}

bool stepLeftovers(FileLayer& layer) {
  std::vector<std::string> names{kJournalFile};
  for (const char* counter : HotelCounters::kFiles) names.push_back(temporaryOf(counter));
  for (const std::string& name : names) {
    FileHandle handle = 0;
    const int opened = layer.open(name, OpenMode::read, 0, handle);
    if (opened == 0) layer.close(handle);
    if (opened != ENOENT) return true;
  }
  return false;
}

}  // namespace hotel
