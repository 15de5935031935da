#include "files/register_step.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <vector>

#include "files/client_record.h"
#include "files/counters.h"
#include "files/decimal.h"
#include "files/history_record.h"
#include "files/note_file.h"
#include "files/register_names.h"
#include "files/stay_record.h"
#include "files/step_journal.h"

namespace hotel {

namespace {

// With the layer's pause between two, about five seconds.
constexpr int kLockAttempts = 50;

// A counter file is a few characters long; its first bytes are enough.
constexpr std::size_t kCounterBytes = 256;

// Records are read 64 KiB at a time at least.
constexpr std::size_t kRunBytes = 64 * 1024;

// The register's mode when the room file is made with it: readable by all,
// written by the desks' group. Personal data loses what others have.
constexpr unsigned kFirstMode = 0664;
constexpr unsigned kNotForOthers = ~0007u;

// The lock is on the room file, changed in place by every step; its mode
// is the register's. Only the setup over old records replaces it, with a
// new file it has locked first: a lock taken on a room file that is no
// longer the one of its name is let go and taken again on the new one.
// False when it is not taken because the file is missing or may not be
// written (only a read asks for that).
bool lockRegister(StepFiles& files, bool forWriting, unsigned& registerMode) {
  for (int attempt = 1;; ++attempt) {
    // Made with the umask of whoever sets the register up: its mode is
    // then the register's.
    FileHandle handle = 0;
    const int opened = files.layer.open(kRoomRecords.name, forWriting ? OpenMode::updateOrCreate : OpenMode::update,
                                        kFirstMode, handle);
    if (!forWriting && (opened == ENOENT || failureOf(opened) == StepFailure::protectedFile)) return false;
    must(opened);
    files.keep(kRoomRecords.name, handle);
    FileStatus status;
    must(files.layer.status(handle, status));
    if (!status.regular) throw StepAborted{StepFailure::notRegularFile};
    registerMode = status.mode;
    const int locked = files.layer.tryLock(handle);
    if (locked != 0 && locked != EAGAIN) must(locked);
    FileStatus named;
    if (locked == 0 && statusIfThere(files.layer, kRoomRecords.name, named) && named.sameFileAs(status)) return true;
    files.close(kRoomRecords.name);
    if (attempt == kLockAttempts) throw StepAborted{StepFailure::busy};
    if (locked != 0) files.layer.pause();
  }
}

// A counter's text and whether it is there; a FIFO or a directory in its
// place is refused, and only ENOENT means missing.
std::optional<std::string> counterText(FileLayer& layer, const char* name) {
  FileHandle handle = 0;
  const int opened = layer.open(name, OpenMode::read, 0, handle);
  if (opened == ENOENT) return std::nullopt;
  must(opened);
  FileStatus status;
  int result = layer.status(handle, status);
  std::string bytes;
  if (result == 0 && status.regular) result = layer.read(handle, 0, kCounterBytes, bytes);
  layer.close(handle);
  must(result);
  if (!status.regular) throw StepAborted{StepFailure::notRegularFile};
  return bytes;
}

// A name no file has: an older copy is never overwritten.
std::string freeCopyName(FileLayer& layer, const RecordFile& file, std::string_view when) {
  FileStatus taken;
  for (int n = 1; n < 1000; ++n) {
    const std::string candidate = keptCopyName(file, when, n);
    if (!statusIfThere(layer, candidate, taken)) return candidate;
  }
  throw StepAborted{StepFailure::otherError};
}

// A stretch of a record file as a step stages it: bytes the file held
// before the step (from `source` on), or bytes of the step's own.
struct Segment {
  bool own = false;
  std::uint64_t source = 0;
  std::uint64_t length = 0;
  std::string bytes;
};

// One record file as the step sees it: its segments, in order, once the
// step changed it; the file as it is until then.
struct Staged {
  const RecordFile* file = nullptr;
  FileHandle handle = 0;
  bool existed = true;
  std::uint64_t before = 0;
  bool changed = false;
  bool keepCopy = false;
  std::string keptAt;
  std::vector<Segment> segments;
  // The last run read, from record runFirst on.
  std::size_t runFirst = 0;
  std::string run;

  std::uint64_t size() const {
    if (!changed) return before;
    std::uint64_t total = 0;
    for (const Segment& s : segments) total += s.length;
    return total;
  }

  void change() {
    run.clear();
    if (changed) return;
    changed = true;
    if (before > 0) segments.push_back({false, 0, before, {}});
  }

  // The index of the segment that starts at offset, splitting one there.
  std::size_t splitAt(std::uint64_t offset) {
    std::uint64_t at = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
      Segment& s = segments[i];
      if (at == offset) return i;
      if (offset < at + s.length) {
        const std::uint64_t head = offset - at;
        Segment tail = s;
        tail.length = s.length - head;
        if (s.own) {
          tail.bytes = s.bytes.substr(static_cast<std::size_t>(head));
          s.bytes.resize(static_cast<std::size_t>(head));
        } else {
          tail.source = s.source + head;
        }
        s.length = head;
        segments.insert(segments.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
        return i + 1;
      }
      at += s.length;
    }
    return segments.size();
  }

  // Bytes [offset, offset + length) become `bytes`.
  void splice(std::uint64_t offset, std::uint64_t length, std::string_view bytes) {
    change();
    const std::size_t first = splitAt(offset);
    const std::size_t last = splitAt(offset + length);
    segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(first),
                   segments.begin() + static_cast<std::ptrdiff_t>(last));
    if (!bytes.empty()) {
      segments.insert(segments.begin() + static_cast<std::ptrdiff_t>(first),
                      Segment{true, 0, bytes.size(), std::string(bytes)});
    }
  }
};

class Register final : public RegisterStep {
 public:
  Register(StepFiles& files, bool forWriting, unsigned registerMode)
      : files_(files), forWriting_(forWriting), registerMode_(registerMode) {}

  std::int32_t capacity() override { return counter(kCapacityFile, capacity_); }
  std::int32_t unregistered() override { return counter(kUnregisteredFile, unregistered_); }

  std::size_t recordCount(const RecordFile& file) override {
    return static_cast<std::size_t>(staged(file).size() / file.recordSize);
  }

  std::string_view records(const RecordFile& file, std::size_t first) override {
    Staged& s = staged(file);
    const std::size_t perRun = std::max<std::size_t>(1, kRunBytes / file.recordSize);
    const std::size_t count = recordCount(file);
    if (first >= count) throw std::out_of_range("no such record");
    if (first < s.runFirst || (first - s.runFirst + 1) * file.recordSize > s.run.size()) {
      s.runFirst = first;
      s.run = bytesOf(s, std::uint64_t{first} * file.recordSize,
                      std::uint64_t{std::min(perRun, count - first)} * file.recordSize);
      return s.run;
    }
    return std::string_view(s.run).substr((first - s.runFirst) * file.recordSize);
  }

  std::int64_t lastStay() override {
    if (lastStay_) return *digitsValue(*lastStay_);
    const std::optional<std::string> text = counterText(files_.layer, kStayCounterFile);
    if (text) {
      if (const std::optional<std::int64_t> value = digitsValue(*text)) return *value;
    }
    // Rebuilt from the stays themselves, and those closed: no number is
    // ever given twice.
    return largestStayHeld();
  }

  std::int64_t largestStayHeld() override {
    return std::max(largestStay(kStayRecords), largestStay(kHistoryRecords));
  }

  void setLastStay(std::int64_t stay) override { lastStay_ = decimalText(stay); }

  std::optional<std::string> lastNoteText() override {
    if (lastNote_) return lastNote_;
    return counterText(files_.layer, kNoteCounterFile);
  }

  void setLastNoteText(std::string text) override { lastNote_ = std::move(text); }

  bool noteKept(std::string_view number) override { return NoteFile::kept(files_, number); }

  bool countersPresent() override {
    return counterText(files_.layer, kUnregisteredFile) && counterText(files_.layer, kCapacityFile);
  }

  void setCapacity(std::int32_t capacity) override { capacity_ = decimalText(capacity); }
  void setUnregistered(std::int32_t unregistered) override { unregistered_ = decimalText(unregistered); }

  void setInitialCounters(std::string_view token) override {
    capacity_ = std::string(token);
    unregistered_ = std::string(token);
  }

  void append(const RecordFile& file, std::string_view bytes) override {
    Staged& s = staged(file);
    // Several whole records go in as one stretch: a step that appends
    // many (a conversion) stages them at the cost of one.
    const bool records = bytes.size() > file.recordSize && bytes.size() % file.recordSize == 0;
    s.splice(std::uint64_t{recordCount(file)} * file.recordSize, 0,
             records ? std::string(bytes) : recordOf(file, bytes));
  }

  void replace(const RecordFile& file, std::size_t index, std::string_view bytes) override {
    Staged& s = staged(file);
    s.splice(recordOffset(file, index), file.recordSize, recordOf(file, bytes));
  }

  void remove(const RecordFile& file, std::size_t index) override {
    Staged& s = staged(file);
    s.splice(recordOffset(file, index), file.recordSize, {});
  }

  void empty(const RecordFile& file, const Moment& at) override {
    Staged& s = staged(file);
    s.change();
    s.segments.clear();
    s.keepCopy = s.before > 0;
    s.keptAt = stamp(at);
  }

  void addNote(std::string_view number, std::string_view bytes) override {
    if (!isNoteNumber(number)) throw StepAborted{StepFailure::noteNumber};
    notes_.emplace_back(number, bytes);
  }

  // What the staged changes do to the files.
  StepPlan plan() {
    StepPlan plan;
    for (const Staged& s : records_) {
      if (!s.changed) continue;
      PlannedFile file{s.file->name, s.existed, s.before, s.size(), modeOf(*s.file), {}};
      std::uint64_t at = 0;
      for (const Segment& segment : s.segments) {
        // What stays where it was is not written again.
        if (segment.own) {
          file.writes.push_back({at, segment.bytes, 0, 0});
        } else if (segment.source != at) {
          file.writes.push_back({at, {}, segment.source, segment.length});
        }
        at += segment.length;
      }
      // A file whose records are kept is emptied by giving its name to a
      // new file, the old one keeping the copy's name.
      if (s.keepCopy) {
        plan.copies.push_back({s.file->name, freeCopyName(files_.layer, *s.file, s.keptAt)});
        continue;
      }
      if (!s.existed || !file.writes.empty() || file.after != s.before) plan.files.push_back(std::move(file));
    }
    const std::pair<const char*, const std::optional<std::string>*> counters[] = {
        {kUnregisteredFile, &unregistered_},
        {kCapacityFile, &capacity_},
        {kStayCounterFile, &lastStay_},
        {kNoteCounterFile, &lastNote_}};
    for (const auto& [name, bytes] : counters) {
      if (!*bytes) continue;
      const bool existed = counterText(files_.layer, name).has_value();
      plan.files.push_back({name, existed, 0, (*bytes)->size(), registerMode_, {{0, **bytes, 0, 0}}});
      // Opened now for writing: a counter that may not be written refuses
      // the step before it is decided.
      if (existed) files_.open(name, OpenMode::update);
    }
    for (const auto& [number, bytes] : notes_) {
      NoteFile::mustBeFree(files_, number);
      plan.files.push_back({notePath(number), false, 0, bytes.size(), personalMode(), {{0, bytes, 0, 0}}});
    }
    return plan;
  }

  unsigned personalMode() const { return registerMode_ & kNotForOthers; }

 private:
  unsigned modeOf(const RecordFile& file) const { return file.personal ? personalMode() : registerMode_; }

  // The largest stay number a record file's stay field holds; its records
  // begin with the stay's.
  std::int64_t largestStay(const RecordFile& file) {
    std::int64_t largest = 0;
    const FieldSpan number = stayFieldSpan(StayField::stay);
    const std::size_t count = recordCount(file);
    for (std::size_t first = 0; first < count;) {
      const std::string_view run = records(file, first);
      for (std::size_t at = 0; at + file.recordSize <= run.size(); at += file.recordSize, ++first) {
        const std::string_view field = run.substr(at + number.offset, number.width);
        const std::optional<std::int64_t> value = digitsValue(field.substr(0, field.find('\0')));
        if (value && *value > largest) largest = *value;
      }
    }
    return largest;
  }

  std::int32_t counter(const char* name, const std::optional<std::string>& staged) {
    if (staged) return leadingInteger(*staged);
    const std::optional<std::string> text = counterText(files_.layer, name);
    if (!text) throw StepAborted{StepFailure::missingFile};
    return leadingInteger(*text);
  }

  static std::string recordOf(const RecordFile& file, std::string_view bytes) {
    std::string record(bytes.substr(0, file.recordSize));
    record.resize(file.recordSize, '\0');
    return record;
  }

  std::uint64_t recordOffset(const RecordFile& file, std::size_t index) {
    if (index >= recordCount(file)) throw std::out_of_range("no such record");
    return std::uint64_t{index} * file.recordSize;
  }

  // Bytes [offset, offset + length) of the file as staged.
  std::string bytesOf(const Staged& s, std::uint64_t offset, std::uint64_t length) {
    std::string out;
    if (!s.changed) {
      readExactly(files_.layer, s.handle, offset, static_cast<std::size_t>(length), out);
      return out;
    }
    std::uint64_t at = 0;
    std::string piece;
    for (const Segment& segment : s.segments) {
      const std::uint64_t from = std::max(offset, at), to = std::min(offset + length, at + segment.length);
      if (from < to) {
        if (segment.own) {
          out.append(segment.bytes, static_cast<std::size_t>(from - at), static_cast<std::size_t>(to - from));
        } else {
          readExactly(files_.layer, s.handle, segment.source + (from - at), static_cast<std::size_t>(to - from), piece);
          out += piece;
        }
      }
      at += segment.length;
    }
    return out;
  }

  Staged& staged(const RecordFile& file) {
    for (Staged& s : records_) {
      if (s.file->name == std::string_view(file.name)) return s;
    }
    Staged s;
    s.file = &file;
    try {
      s.handle = files_.open(file.name, forWriting_ ? OpenMode::update : OpenMode::read);
      FileStatus status;
      must(files_.layer.status(s.handle, status));
      s.before = status.size;
    } catch (const StepAborted& aborted) {
      if (aborted.failure != StepFailure::missingFile) throw;
      s.existed = false;
    }
    if (s.before / file.recordSize > kMostRecords) throw StepAborted{StepFailure::tooLarge};
    return records_.emplace_back(std::move(s));
  }

  StepFiles& files_;
  bool forWriting_;
  unsigned registerMode_;
  std::optional<std::string> capacity_, unregistered_, lastStay_, lastNote_;
  std::vector<Staged> records_;
  std::vector<std::pair<std::string, std::string>> notes_;
};

StepOutcome failedWith(StepFailure failure) { return {StepOutcome::failed, failure}; }

// The field's text, up to its first zero byte, is `text`.
bool holds(std::string_view record, FieldSpan field, std::string_view text) {
  if (text.size() > field.width) return false;
  const std::string_view stored = record.substr(field.offset, field.width);
  return stored.substr(0, text.size()) == text && (text.size() == field.width || stored[text.size()] == '\0');
}

}  // namespace

std::optional<std::size_t> RegisterView::find(const RecordFile& file, FieldSpan field, std::string_view text,
                                              std::size_t from) {
  const std::size_t count = recordCount(file);
  while (from < count) {
    const std::string_view run = records(file, from);
    for (std::size_t at = 0; at + file.recordSize <= run.size(); at += file.recordSize, ++from) {
      if (holds(run.substr(at, file.recordSize), field, text)) return from;
    }
  }
  return std::nullopt;
}

std::optional<std::size_t> RegisterView::foundAgain(const RecordFile& file, FieldSpan key, std::string_view bytes) {
  const std::string keyText = fieldText(
      std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), key);
  const std::optional<std::size_t> index = find(file, key, keyText);
  if (index && record(file, *index) == bytes) return index;
  return std::nullopt;
}

StepOutcome commitStep(const std::function<bool(RegisterStep&)>& body) {
  StepFiles files(fileLayer());
  try {
    unsigned registerMode = kFirstMode;
    lockRegister(files, true, registerMode);
    recoverStep(files, registerMode);
    Register step(files, true, registerMode);
    if (!body(step)) return {StepOutcome::refused};
    const StepPlan plan = step.plan();
    if (!plan.files.empty() || !plan.copies.empty()) writeStep(files, plan, step.personalMode());
    return {StepOutcome::committed};
  } catch (const StepAborted& aborted) {
    return failedWith(aborted.failure);
  } catch (const StepDecided& decided) {
    return {StepOutcome::decided, decided.failure};
  }
}

StepOutcome readRegister(const std::function<void(RegisterView&)>& body) {
  StepFiles files(fileLayer());
  try {
    unsigned registerMode = kFirstMode;
    if (lockRegister(files, false, registerMode)) recoverStep(files, registerMode);
    Register view(files, false, registerMode);
    body(view);
    return {StepOutcome::committed};
  } catch (const StepAborted& aborted) {
    return failedWith(aborted.failure);
  }
}

StepOutcome recoverRegister() {
  FileLayer& layer = fileLayer();
  if (!stepLeftovers(layer)) return {StepOutcome::committed};
  StepFiles files(layer);
  try {
    unsigned registerMode = kFirstMode;
    lockRegister(files, true, registerMode);
    recoverStep(files, registerMode);
    return {StepOutcome::committed};
  } catch (const StepAborted& aborted) {
    return failedWith(aborted.failure);
  }
}

}  // namespace hotel
