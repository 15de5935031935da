/*
 * Stands between the register and the file layer that was in use, handing each call and its result
 * through unchanged. Construction takes hold of that earlier layer and then installs this object;
 * destruction takes it out again. A derived test class overrides single calls and reaches the real
 * work through the shared reference.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "files/file_layer.h"

namespace hotel::test {

// The system's file layer, every call passed on; while it lives, the
// register uses it. A test overrides the calls it watches or meddles with.
class ForwardingFileLayer : public FileLayer {
 public:
  // The order matters: the initialiser asks for the current layer before the body installs this
  // one. The other way round, system_ could be this very object and each call would forward to
  // itself without end.
  ForwardingFileLayer() : system_(fileLayer()) { useFileLayer(this); }
  // A derived class's members are already gone when this runs, so the register must make no file
  // call while the object is being destroyed.
  ~ForwardingFileLayer() override { useFileLayer(nullptr); }

  // The handle is the one system_ gives, not a translated one, so an override may pass it straight
  // to system_. Each method forwards to its own namesake: overriding open leaves openIn unwatched.
  int open(const std::string& name, OpenMode how, unsigned mode, FileHandle& handle) override {
    return system_.open(name, how, mode, handle);
  }
  void close(FileHandle handle) override { system_.close(handle); }
  int status(FileHandle handle, FileStatus& status) override { return system_.status(handle, status); }
  int statusOf(const std::string& name, FileStatus& status) override { return system_.statusOf(name, status); }
  int read(FileHandle handle, std::uint64_t offset, std::size_t count, std::string& bytes) override {
    return system_.read(handle, offset, count, bytes);
  }
  int write(FileHandle handle, std::uint64_t offset, std::string_view bytes) override {
    return system_.write(handle, offset, bytes);
  }
  int sync(FileHandle handle) override { return system_.sync(handle); }
  int truncate(FileHandle handle, std::uint64_t size) override { return system_.truncate(handle, size); }
  int setMode(FileHandle handle, unsigned mode) override { return system_.setMode(handle, mode); }
  int setGroup(FileHandle handle, std::uint64_t group) override { return system_.setGroup(handle, group); }
  int rename(const std::string& from, const std::string& to) override { return system_.rename(from, to); }
  int link(const std::string& from, const std::string& to) override { return system_.link(from, to); }
  int remove(const std::string& name) override { return system_.remove(name); }
  int syncDirectory() override { return system_.syncDirectory(); }
  int makeFolder(const std::string& name, unsigned mode) override { return system_.makeFolder(name, mode); }
  int removeFolder(const std::string& name) override { return system_.removeFolder(name); }
  int openFolder(const std::string& name, FileHandle& folder) override { return system_.openFolder(name, folder); }
  int openIn(FileHandle folder, const std::string& name, OpenMode how, unsigned mode, FileHandle& handle) override {
    return system_.openIn(folder, name, how, mode, handle);
  }
  int linkIn(FileHandle folder, const std::string& from, const std::string& to) override {
    return system_.linkIn(folder, from, to);
  }
  int removeIn(FileHandle folder, const std::string& name) override { return system_.removeIn(folder, name); }
  int syncFolder(FileHandle folder) override { return system_.syncFolder(folder); }
  int tryLock(FileHandle handle) override { return system_.tryLock(handle); }
  bool renamesOverOpenFiles() const override { return system_.renamesOverOpenFiles(); }
  void pause() override { system_.pause(); }

 protected:
  // Held by reference and not owned: the earlier layer must outlive this object.
  FileLayer& system_;
};

}  // namespace hotel::test
