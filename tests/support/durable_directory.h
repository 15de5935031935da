#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_layer.h"

namespace hotel::test {

// Which changes of name reach the disk before the directory is flushed.
// POSIX promises none, but a system may write any of them back at any time
// and in any order; Windows writes each through at once (the program's
// renames ask for it) and has no directory to flush.
enum class EarlyNames { none, removals, all };

// The cases that can happen on this system, the harshest first: each on
// POSIX, all alone on Windows.
const std::vector<EarlyNames>& possibleEarlyNames();

const char* nameOf(EarlyNames early);

// What a disk holds of the working directory's regular files and of its
// folders' (one level down), told the file calls as they succeed, with the
// rules of what survives a power cut: a file's data and size are durable
// once it is flushed (sync), a name created, renamed or removed once the
// folder that holds it is flushed (syncDirectory for the working
// directory, syncFolder for a folder) or when it reaches the disk early. A
// folder's entries are lost with the folder's own name. Files and folders
// are followed as inodes of their own, whatever numbers the system gives
// them, so that a number used again after a removal is not taken for the
// file it was. Names are paths: "chambre.txt", "notes/2026-000001.txt".
class DurableDirectory {
 public:
  // The directory as it stands is durable.
  explicit DurableDirectory(EarlyNames early = possibleEarlyNames().front());

  // A file opened through the handle; a name it did not know is a file
  // created empty with this mode.
  void opened(const std::string& name, FileHandle handle, unsigned mode);
  void wrote(FileHandle handle, std::uint64_t offset, std::string_view bytes);
  void truncated(FileHandle handle, std::uint64_t size);
  // The file's content as it is, and its mode, made durable.
  void synced(FileHandle handle, unsigned mode);
  // A file's or a folder's.
  void renamed(const std::string& from, const std::string& to);
  void linked(const std::string& from, const std::string& to);
  void removed(const std::string& name);
  void folderMade(const std::string& name);
  void directorySynced();
  void folderSynced(const std::string& name);

  // Puts the directory back to what the disk holds: names not made durable
  // revert, each durable name holds its file's durable content and mode (a
  // file never flushed: empty, or as it was when this began), written
  // through the layer given (the system's). Told no call, it puts the
  // directory back as it was then.
  void restore(FileLayer& layer) const;

 private:
  struct Content {
    std::string bytes;
    unsigned mode = 0;
  };
  struct Inode {
    std::string bytes;  // as the system holds it now
    Content durable;
  };
  // A name in a folder: a file (an inode) or a folder (its number).
  struct Entry {
    bool folder = false;
    std::size_t id = 0;
  };
  using Entries = std::map<std::string, Entry>;
  // Folder 0 is the working directory.
  struct Folder {
    Entries live;
    Entries durable;
  };

  std::string& bytesOf(FileHandle handle) { return inodes_[handles_.at(handle)].bytes; }
  // The folder a path's last name is in, as it stands, and that name.
  std::pair<std::size_t, std::string> place(const std::string& path) const;
  std::size_t newFolder();
  // After a change of name in a folder.
  void namesChanged(std::size_t folder);
  void restoreFolder(FileLayer& layer, std::size_t folder, const std::string& path) const;

  EarlyNames early_;

  std::vector<Inode> inodes_;
  std::vector<Folder> folders_;
  std::map<FileHandle, std::size_t> handles_;
};

}  // namespace hotel::test
