#include "files/register_step.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <optional>
#include <stdexcept>

#include "files/counters.h"
#include "files/decimal.h"
#include "files/step_journal.h"

namespace hotel {

namespace {

// With the layer's pause between two, about five seconds.
constexpr int kLockAttempts = 50;

// A counter file is a few characters long; its first bytes are enough.
constexpr std::size_t kCounterBytes = 256;

bool isProtection(int error) { return failureOf(error) == StepFailure::protectedFile; }

// The lock is on the room file, which is never replaced. false when it is
// not taken because the file is missing or may not be written (only a read
// asks for that).
bool lockRegister(StepFiles& files, bool forWriting) {
  FileHandle handle = 0;
  const int opened = files.layer.open(kRoomRecords.name, forWriting ? OpenMode::updateOrCreate : OpenMode::update,
                                      kRoomRecords.mode, handle);
  if (!forWriting && (opened == ENOENT || isProtection(opened))) return false;
  must(opened);
  files.keep(kRoomRecords.name, handle);
  FileStatus status;
  must(files.layer.status(handle, status));
  if (!status.regular) throw StepAborted{StepFailure::notRegularFile};
  for (int attempt = 1;; ++attempt) {
    const int locked = files.layer.tryLock(handle);
    if (locked == 0) return true;
    if (locked != EAGAIN) must(locked);
    if (attempt == kLockAttempts) throw StepAborted{StepFailure::busy};
    files.layer.pause();
  }
}

std::string counterText(FileLayer& layer, const char* name) {
  FileHandle handle = 0;
  must(layer.open(name, OpenMode::read, 0, handle));
  FileStatus status;
  int result = layer.status(handle, status);
  std::string bytes;
  if (result == 0 && status.regular) result = layer.read(handle, 0, kCounterBytes, bytes);
  layer.close(handle);
  must(result);
  if (!status.regular) throw StepAborted{StepFailure::notRegularFile};
  return bytes;
}

// A counter about to be replaced, not read in the step: it may be missing,
// but a FIFO or a directory in its place is refused.
void checkReplaceable(FileLayer& layer, const char* name) {
  FileHandle handle = 0;
  const int opened = layer.open(name, OpenMode::read, 0, handle);
  if (opened == ENOENT) return;
  must(opened);
  FileStatus status;
  const int stated = layer.status(handle, status);
  layer.close(handle);
  must(stated);
  if (!status.regular) throw StepAborted{StepFailure::notRegularFile};
}

std::string localTime() {
  const std::time_t now = std::time(nullptr);
  char text[32];
  const std::size_t size = std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", std::localtime(&now));
  return std::string(text, size);
}

// A name no file has: an older copy is never overwritten.
std::string keptCopyName(FileLayer& layer, const std::string& name) {
  const std::string stem = name + "." + localTime();
  for (int n = 1; n < 1000; ++n) {
    const std::string candidate = n == 1 ? stem : stem + "-" + std::to_string(n);
    FileHandle handle = 0;
    const int opened = layer.open(candidate, OpenMode::read, 0, handle);
    if (opened == 0) layer.close(handle);
    if (opened == ENOENT) return candidate;
  }
  throw StepAborted{StepFailure::otherError};
}

// One record file as the step sees it: the file up to `from`, then the
// staged tail.
struct Staged {
  const RecordFile* file = nullptr;
  FileHandle handle = 0;
  bool existed = true;
  std::uint64_t before = 0;
  bool changed = false;
  std::uint64_t from = 0;
  std::string tail;
  bool keepCopy = false;

  std::uint64_t size() const { return changed ? from + tail.size() : before; }
};

class Register final : public RegisterStep {
 public:
  Register(StepFiles& files, bool forWriting) : files_(files), forWriting_(forWriting) {}

  std::int32_t capacity() override { return counter(kCapacityFile, capacity_); }
  std::int32_t unregistered() override { return counter(kUnregisteredFile, unregistered_); }

  std::size_t recordCount(const RecordFile& file) override {
    return static_cast<std::size_t>(staged(file).size() / file.recordSize);
  }

  std::string record(const RecordFile& file, std::size_t index) override {
    Staged& s = staged(file);
    const std::uint64_t offset = std::uint64_t{index} * file.recordSize;
    if (offset + file.recordSize > s.size()) throw std::out_of_range("no such record");
    const std::uint64_t end = offset + file.recordSize;
    std::string bytes;
    const std::uint64_t fromFile = s.changed ? std::min(end, s.from) : end;
    if (offset < fromFile) {
      must(files_.layer.read(s.handle, offset, static_cast<std::size_t>(fromFile - offset), bytes));
    }
    if (end > fromFile) {
      const std::uint64_t start = std::max(offset, s.from) - s.from;
      bytes += s.tail.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - std::max(offset, s.from)));
    }
    return bytes;
  }

  void setCapacity(std::int32_t capacity) override { capacity_ = decimalText(capacity); }
  void setUnregistered(std::int32_t unregistered) override { unregistered_ = decimalText(unregistered); }

  void setInitialCounters(std::string_view token) override {
    capacity_ = std::string(token);
    unregistered_ = std::string(token);
  }

  void append(const RecordFile& file, std::string_view bytes) override {
    Staged& s = staged(file);
    stageFrom(s, s.size());
    s.tail += bytes;
  }

  void replace(const RecordFile& file, std::size_t index, std::string_view bytes) override {
    Staged& s = staged(file);
    const std::uint64_t offset = recordOffset(s, index);
    stageFrom(s, offset);
    std::string record(bytes.substr(0, file.recordSize));
    record.resize(file.recordSize, '\0');
    s.tail.replace(static_cast<std::size_t>(offset - s.from), file.recordSize, record);
  }

  void remove(const RecordFile& file, std::size_t index) override {
    Staged& s = staged(file);
    const std::uint64_t offset = recordOffset(s, index);
    stageFrom(s, offset);
    s.tail.erase(static_cast<std::size_t>(offset - s.from), file.recordSize);
  }

  void empty(const RecordFile& file) override {
    Staged& s = staged(file);
    s.changed = true;
    s.from = 0;
    s.tail.clear();
    s.keepCopy = s.before > 0;
  }

  // What the staged changes do to the files; checks the counters it
  // replaces and names the kept copies.
  StepPlan plan() {
    StepPlan plan;
    for (const Staged& s : records_) {
      if (!s.changed || (s.existed && s.from == s.before && s.tail.empty())) continue;
      plan.records.push_back({s.file->name, s.existed, s.before, s.from, s.tail, s.file->mode});
      if (s.keepCopy) plan.copies.push_back({s.file->name, keptCopyName(files_.layer, s.file->name), s.file->mode});
    }
    const std::pair<const char*, const std::optional<std::string>*> counters[] = {
        {kUnregisteredFile, &unregistered_}, {kCapacityFile, &capacity_}};
    for (const auto& [name, bytes] : counters) {
      if (!*bytes) continue;
      if (std::find(read_.begin(), read_.end(), name) == read_.end()) checkReplaceable(files_.layer, name);
      plan.counters.push_back({name, **bytes});
    }
    return plan;
  }

 private:
  std::int32_t counter(const char* name, const std::optional<std::string>& staged) {
    if (staged) return leadingInteger(*staged);
    const std::string text = counterText(files_.layer, name);
    read_.push_back(name);
    return leadingInteger(text);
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
    return records_.emplace_back(s);
  }

  std::uint64_t recordOffset(const Staged& s, std::size_t index) const {
    const std::uint64_t offset = std::uint64_t{index} * s.file->recordSize;
    if (offset + s.file->recordSize > s.size()) throw std::out_of_range("no such record");
    return offset;
  }

  // From offset on, the file's bytes are in the staged tail.
  void stageFrom(Staged& s, std::uint64_t offset) {
    if (!s.changed) {
      s.changed = true;
      s.from = s.before;
    }
    if (offset >= s.from) return;
    std::string below;
    must(files_.layer.read(s.handle, offset, static_cast<std::size_t>(s.from - offset), below));
    s.tail.insert(0, below);
    s.from = offset;
  }

  StepFiles& files_;
  bool forWriting_;
  std::optional<std::string> capacity_, unregistered_;
  std::vector<const char*> read_;
  std::vector<Staged> records_;
};

StepOutcome failedWith(StepFailure failure) { return {StepOutcome::failed, failure}; }

}  // namespace

StepOutcome commitStep(const std::function<bool(RegisterStep&)>& body) {
  StepFiles files(fileLayer());
  try {
    lockRegister(files, true);
    recoverStep(files);
    Register step(files, true);
    if (!body(step)) return {StepOutcome::refused};
    const StepPlan plan = step.plan();
    if (!plan.records.empty() || !plan.counters.empty()) writeStep(files, plan);
    return {StepOutcome::committed};
  } catch (const StepAborted& aborted) {
    return failedWith(aborted.failure);
  }
}

StepOutcome readRegister(const std::function<void(RegisterView&)>& body) {
  StepFiles files(fileLayer());
  try {
    if (lockRegister(files, false)) recoverStep(files);
    Register view(files, false);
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
    lockRegister(files, true);
    recoverStep(files);
    return {StepOutcome::committed};
  } catch (const StepAborted& aborted) {
    return failedWith(aborted.failure);
  }
}

}  // namespace hotel
