#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "files/file_layer.h"
#include "support/durable_directory.h"

namespace hotel::test {

// Thrown at the chosen call when it stands for a kill: nothing after it
// runs, as if the process had ended there.
struct Killed {};

// The system's file layer with its calls counted (close and pause aside);
// while it lives, the register uses it. The chosen call fails with the
// chosen errno value, or every call from it on does (a disk that stays
// full, a directory that stays read-only), or every call from it on that
// opens a descriptor does (a process out of them), or it ends the step as a kill,
// or as a power cut: a kill that also takes away whatever the disk would
// not hold (see DurableDirectory). The wait between two attempts at the
// lock takes no time. Files left open by a kill are closed when it goes,
// as the end of a process closes them.
class FailingFileLayer final : public FileLayer {
 public:
  enum class Way { once, fromThenOn, opensFromThenOn, kill, powerCut };

  FailingFileLayer();
  ~FailingFileLayer() override;

  // 1 for the first call; 0 for none. A power cut counts what is durable
  // from here on, with these changes of name reaching the disk early.
  void failAt(int call, int error, Way way, EarlyNames early = possibleEarlyNames().front());
  // The power goes now, after a power cut was chosen: every file is closed
  // and the directory is put back to what is durable.
  void cutPower();
  // Every tryLock finds the lock taken.
  void lockAlwaysTaken() { lockTaken_ = true; }
  // Every mode change of a file already there is refused, as for another
  // clerk's file.
  void refuseModes() { modesRefused_ = true; }
  int calls() const { return calls_; }
  // The calls made so far, by name: "open chambre.txt", "sync", ...
  const std::vector<std::string>& log() const { return log_; }

  int open(const std::string& name, OpenMode how, unsigned mode, FileHandle& handle) override;
  void close(FileHandle handle) override;
  int status(FileHandle handle, FileStatus& status) override;
  int read(FileHandle handle, std::uint64_t offset, std::size_t count, std::string& bytes) override;
  int write(FileHandle handle, std::uint64_t offset, std::string_view bytes) override;
  int sync(FileHandle handle) override;
  int truncate(FileHandle handle, std::uint64_t size) override;
  int statusOf(const std::string& name, FileStatus& status) override;
  int setMode(FileHandle handle, unsigned mode) override;
  int setGroup(FileHandle handle, std::uint64_t group) override;
  int rename(const std::string& from, const std::string& to) override;
  int link(const std::string& from, const std::string& to) override;
  int remove(const std::string& name) override;
  int syncDirectory() override;
  int makeFolder(const std::string& name, unsigned mode) override;
  int removeFolder(const std::string& name) override;
  int openFolder(const std::string& name, FileHandle& folder) override;
  int openIn(FileHandle folder, const std::string& name, OpenMode how, unsigned mode, FileHandle& handle) override;
  int linkIn(FileHandle folder, const std::string& from, const std::string& to) override;
  int removeIn(FileHandle folder, const std::string& name) override;
  int syncFolder(FileHandle folder) override;
  int tryLock(FileHandle handle) override;
  bool renamesOverOpenFiles() const override { return system_.renamesOverOpenFiles(); }
  void pause() override {}

 private:
  // 0 to make the call, or the error it fails with.
  int next(const std::string& what);
  // Whether the call of that name opens a descriptor.
  static bool opens(const std::string& what);
  unsigned modeOf(FileHandle handle);
  // An open folder's name, and a name inside it as a path: "notes/x".
  std::string folderName(FileHandle folder) const;
  std::string pathIn(FileHandle folder, const std::string& name) const;

  FileLayer& system_;
  std::atomic<int> calls_{0};
  int failAt_ = 0;
  int error_ = 0;
  Way way_ = Way::once;
  bool lockTaken_ = false;
  bool modesRefused_ = false;
  std::vector<std::string> log_;
  // What a kill would have closed: files the code left open.
  std::set<FileHandle> open_;
  // The open folders' names, for the names inside them.
  std::map<FileHandle, std::string> folders_;
  // While a power cut is chosen.
  std::optional<DurableDirectory> disk_;
};

// Runs `run` with the process killed at the chosen file call: the number
// of calls it made, fewer than `call` when it ended before.
int runKilledAt(int call, const std::function<void()>& run);

}  // namespace hotel::test
