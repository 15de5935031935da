#include "support/failing_file_layer.h"

#include <cerrno>

namespace hotel::test {

FailingFileLayer::FailingFileLayer() : system_(fileLayer()) { useFileLayer(this); }

FailingFileLayer::~FailingFileLayer() {
  useFileLayer(nullptr);
  for (const FileHandle handle : open_) system_.close(handle);
}

void FailingFileLayer::failAt(int call, int error, Way way) {
  failAt_ = call;
  error_ = error;
  way_ = way;
}

int FailingFileLayer::next(const std::string& what) {
  const int call = ++calls_;
  log_.push_back(what);
  if (failAt_ == 0 || call < failAt_ || (call > failAt_ && way_ != Way::fromThenOn)) return 0;
  if (way_ == Way::kill) throw Killed{};
  return error_;
}

int FailingFileLayer::open(const std::string& name, OpenMode how, unsigned mode, FileHandle& handle) {
  if (const int error = next("open " + name)) return error;
  const int result = system_.open(name, how, mode, handle);
  if (result == 0) open_.insert(handle);
  return result;
}

void FailingFileLayer::close(FileHandle handle) {
  open_.erase(handle);
  system_.close(handle);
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
  return system_.write(handle, offset, bytes);
}

int FailingFileLayer::sync(FileHandle handle) {
  if (const int error = next("sync")) return error;
  return system_.sync(handle);
}

int FailingFileLayer::truncate(FileHandle handle, std::uint64_t size) {
  if (const int error = next("truncate")) return error;
  return system_.truncate(handle, size);
}

int FailingFileLayer::setMode(FileHandle handle, unsigned mode) {
  if (const int error = next("set mode")) return error;
  return system_.setMode(handle, mode);
}

int FailingFileLayer::rename(const std::string& from, const std::string& to) {
  if (const int error = next("rename " + from)) return error;
  return system_.rename(from, to);
}

int FailingFileLayer::remove(const std::string& name) {
  if (const int error = next("remove " + name)) return error;
  return system_.remove(name);
}

int FailingFileLayer::syncDirectory() {
  if (const int error = next("sync directory")) return error;
  return system_.syncDirectory();
}

int FailingFileLayer::tryLock(FileHandle handle) {
  if (const int error = next("lock")) return error;
  return lockTaken_ ? EAGAIN : system_.tryLock(handle);
}

}  // namespace hotel::test
