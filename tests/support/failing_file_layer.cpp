/*
 * Stands between the code under test and the system's file layer: file calls are numbered, logged
 * and put to next(), which lets them through, gives back an error or throws Killed. A call let
 * through goes on to system_, and the handles it opens are kept in open_ until they are closed.
 * Once a power cut is chosen, changes that succeed are also told to disk_, and cutPower() puts the
 * directory back from it. The cut must therefore be chosen before the files it is to follow are
 * opened.
 */
#include "support/failing_file_layer.h"

#include <cerrno>

namespace hotel::test {

// system_ is bound before the body puts this object in the layer's place, so that calls go on to
// the layer found there and not back to this one.
FailingFileLayer::FailingFileLayer() : system_(fileLayer()) { useFileLayer(this); }

FailingFileLayer::~FailingFileLayer() {
  useFileLayer(nullptr);
  for (const FileHandle handle : open_) system_.close(handle);
}

// Calls are numbered from the construction, not from here: `call` counts those already made.
void FailingFileLayer::failAt(int call, int error, Way way, EarlyNames early) {
  failAt_ = call;
  error_ = error;
  way_ = way;
  // The directory as it stands now becomes the durable one. With call 0 the changes are followed
  // but no call is cut, which leaves the moment to a cutPower() made by the test itself.
  if (way == Way::powerCut) disk_.emplace(early);
}

void FailingFileLayer::cutPower() {
  for (const FileHandle handle : open_) system_.close(handle);
  open_.clear();
  folders_.clear();
  // Straight to system_: through this layer the restoring calls would be counted, logged and told
  // to disk_ while it is being read.
  disk_->restore(system_);
}

// With failAt(3, ENOSPC, ...), calls 1 and 2 get 0 and call 3 gets ENOSPC; call 4 gets 0 with
// Way::once and ENOSPC again with Way::fromThenOn. The name is logged first, so a call that fails
// is in the log too.
int FailingFileLayer::next(const std::string& what) {
  const int call = ++calls_;
  log_.push_back(what);
  if (failAt_ == 0 || call < failAt_) return 0;
  if (way_ == Way::opensFromThenOn) return opens(what) ? error_ : 0;
  // Past the chosen call a kill does nothing more: a destructor that makes file calls while Killed
  // unwinds the stack meets no second throw, which would end the test program.
  if (call > failAt_ && way_ != Way::fromThenOn) return 0;
  if (way_ == Way::powerCut) cutPower();
  // Thrown before the caller reaches system_, so the chosen call itself has no effect on the
  // files.
  if (way_ == Way::kill || way_ == Way::powerCut) throw Killed{};
  return error_;
}

// Only the start is compared, so "open folder notes" counts as well; "sync folder notes" does not,
// as it works on a handle already open.
bool FailingFileLayer::opens(const std::string& what) {
  // The directory's flush opens it.
  return what.rfind("open ", 0) == 0 || what == "sync directory";
}

// Asked of system_ directly: a counted call here would shift the numbers of those after it.
unsigned FailingFileLayer::modeOf(FileHandle handle) {
  FileStatus status;
  system_.status(handle, status);
  return status.mode;
}

int FailingFileLayer::open(const std::string& name, OpenMode how, unsigned mode, FileHandle& handle) {
  if (const int error = next("open " + name)) return error;
  const int result = system_.open(name, how, mode, handle);
  if (result != 0) return result;
  open_.insert(handle);
  if (disk_) disk_->opened(name, handle, modeOf(handle));
  return 0;
}

void FailingFileLayer::close(FileHandle handle) {
  // One a power cut closed is not closed again: its number may be another
  // file's by now.
  folders_.erase(handle);
  if (open_.erase(handle) != 0) system_.close(handle);
}

int FailingFileLayer::status(FileHandle handle, FileStatus& status) {
  if (const int error = next("status")) return error;
  return system_.status(handle, status);
}

int FailingFileLayer::read(FileHandle handle, std::uint64_t offset, std::size_t count, std::string& bytes) {
  if (const int error = next("read")) return error;
  return system_.read(handle, offset, count, bytes);
}

int FailingFileLayer::write(FileHandle handle, std::uint64_t offset, std::string_view bytes) {
  if (const int error = next("write")) return error;
  const int result = system_.write(handle, offset, bytes);
  // disk_ hears of a change only once the system has made it, here and in the calls below.
  if (result == 0 && disk_) disk_->wrote(handle, offset, bytes);
  return result;
}

// While a power cut is chosen, the disk is the one it keeps: the system's
// flushes would only take time.
int FailingFileLayer::sync(FileHandle handle) {
  if (const int error = next("sync")) return error;
  if (!disk_) return system_.sync(handle);
  // The mode is read at the flush because setMode() tells disk_ nothing: a new mode becomes
  // durable only here.
  disk_->synced(handle, modeOf(handle));
  return 0;
}

int FailingFileLayer::truncate(FileHandle handle, std::uint64_t size) {
  if (const int error = next("truncate")) return error;
  const int result = system_.truncate(handle, size);
  if (result == 0 && disk_) disk_->truncated(handle, size);
  return result;
}

int FailingFileLayer::setMode(FileHandle handle, unsigned mode) {
  if (const int error = next("set mode")) return error;
  // Tested after next(), so that a refused change still takes its number and a failure chosen for
  // it comes before EPERM.
  if (modesRefused_) return EPERM;
  return system_.setMode(handle, mode);
}

int FailingFileLayer::rename(const std::string& from, const std::string& to) {
  if (const int error = next("rename " + from)) return error;
  const int result = system_.rename(from, to);
  if (result == 0 && disk_) disk_->renamed(from, to);
  return result;
}

int FailingFileLayer::link(const std::string& from, const std::string& to) {
  if (const int error = next("link " + from)) return error;
  const int result = system_.link(from, to);
  if (result == 0 && disk_) disk_->linked(from, to);
  return result;
}

int FailingFileLayer::statusOf(const std::string& name, FileStatus& status) {
  if (const int error = next("status " + name)) return error;
  return system_.statusOf(name, status);
}

int FailingFileLayer::setGroup(FileHandle handle, std::uint64_t group) {
  if (const int error = next("set group")) return error;
  return system_.setGroup(handle, group);
}

int FailingFileLayer::remove(const std::string& name) {
  if (const int error = next("remove " + name)) return error;
  const int result = system_.remove(name);
  if (result == 0 && disk_) disk_->removed(name);
  return result;
}

int FailingFileLayer::syncDirectory() {
  if (const int error = next("sync directory")) return error;
  if (!disk_) return system_.syncDirectory();
  disk_->directorySynced();
  return 0;
}

int FailingFileLayer::makeFolder(const std::string& name, unsigned mode) {
  if (const int error = next("make folder " + name)) return error;
  const int result = system_.makeFolder(name, mode);
  if (result == 0 && disk_) disk_->folderMade(name);
  return result;
}

int FailingFileLayer::removeFolder(const std::string& name) {
  if (const int error = next("remove folder " + name)) return error;
  const int result = system_.removeFolder(name);
  if (result == 0 && disk_) disk_->removed(name);
  return result;
}

int FailingFileLayer::openFolder(const std::string& name, FileHandle& folder) {
  if (const int error = next("open folder " + name)) return error;
  const int result = system_.openFolder(name, folder);
  if (result != 0) return result;
  // Folders share open_ with files, so that a cut or the destructor closes them too. disk_ is not
  // told: opening a folder changes no name and no content.
  open_.insert(folder);
  folders_[folder] = name;
  return 0;
}

// The "?" is for a handle that openFolder() did not give, or that has been closed since.
std::string FailingFileLayer::folderName(FileHandle folder) const {
  const auto named = folders_.find(folder);
  return named != folders_.end() ? named->second : "?";
}

std::string FailingFileLayer::pathIn(FileHandle folder, const std::string& name) const {
  return folderName(folder) + "/" + name;
}

int FailingFileLayer::openIn(FileHandle folder, const std::string& name, OpenMode how, unsigned mode,
                             FileHandle& handle) {
  // The system gets the folder's handle and the bare name, the log and disk_ the path:
  // "2026-000001.txt" in the folder opened as "notes" is "notes/2026-000001.txt".
  const std::string path = pathIn(folder, name);
  if (const int error = next("open " + path)) return error;
  const int result = system_.openIn(folder, name, how, mode, handle);
  if (result != 0) return result;
  open_.insert(handle);
  if (disk_) disk_->opened(path, handle, modeOf(handle));
  return 0;
}

int FailingFileLayer::linkIn(FileHandle folder, const std::string& from, const std::string& to) {
  if (const int error = next("link " + pathIn(folder, from))) return error;
  const int result = system_.linkIn(folder, from, to);
  if (result == 0 && disk_) disk_->linked(pathIn(folder, from), pathIn(folder, to));
  return result;
}

int FailingFileLayer::removeIn(FileHandle folder, const std::string& name) {
  if (const int error = next("remove " + pathIn(folder, name))) return error;
  const int result = system_.removeIn(folder, name);
  if (result == 0 && disk_) disk_->removed(pathIn(folder, name));
  return result;
}

int FailingFileLayer::syncFolder(FileHandle folder) {
  if (const int error = next("sync folder " + folderName(folder))) return error;
  if (!disk_) return system_.syncFolder(folder);
  disk_->folderSynced(folderName(folder));
  return 0;
}

int FailingFileLayer::tryLock(FileHandle handle) {
  if (const int error = next("lock")) return error;
  // EAGAIN is given without asking the system, so no real lock is held.
  return lockTaken_ ? EAGAIN : system_.tryLock(handle);
}

// For a run of 5 calls, 5 kills it at its last one and 6 lets it finish, and both give back 5.
// File calls made while the stack unwinds are counted too. The error is 0 because a kill throws
// before it would be used.
int runKilledAt(int call, const std::function<void()>& run) {
  FailingFileLayer layer;
  layer.failAt(call, 0, FailingFileLayer::Way::kill);
  try {
    run();
  } catch (const Killed&) {
  }
  return layer.calls();
}

}  // namespace hotel::test
