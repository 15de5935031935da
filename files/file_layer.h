#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace hotel {

// An open file: a descriptor on POSIX, a HANDLE on Windows.
using FileHandle = std::intptr_t;

// No open follows a symbolic link: a link in a data file's place fails
// with ELOOP, which the register takes for a file that is not regular.
enum class OpenMode {
  read,            // an existing file, for reading
  write,           // an existing file, for writing only
  update,          // an existing file, for reading and writing
  updateOrCreate,  // the same, created with the given mode when missing
  createNew,       // a new file: fails when the name exists, even as a link
};

// Which file a handle leads to, and as of when: two statuses with the same
// identity are the same file with the same content, as far as the system
// tells.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // nanoseconds
  std::int64_t changed = 0;   // nanoseconds: the status itself

  bool operator==(const FileIdentity&) const = default;
};

struct FileStatus {
  bool regular = false;
  std::uint64_t size = 0;
  // The permission bits (0777 at most); on Windows always 0666.
  unsigned mode = 0;
  // The owning group (POSIX); 0 on Windows.
  std::uint64_t group = 0;
  FileIdentity identity;

  // The same file, whatever its content.
  bool sameFileAs(const FileStatus& other) const {
    return identity.device == other.identity.device && identity.inode == other.identity.inode;
  }
};

// Every file call the register makes goes through here, so that tests can
// make any one of them fail. A call returns 0 or the errno value of its
// failure (on Windows the nearest errno value). No open ever waits: a FIFO
// or a device is opened without blocking and then told by its status.
class FileLayer {
 public:
  virtual ~FileLayer() = default;

  virtual int open(const std::string& name, OpenMode how, unsigned mode, FileHandle& handle) = 0;
  virtual void close(FileHandle handle) = 0;
  virtual int status(FileHandle handle, FileStatus& status) = 0;
  // What a name is, without opening it, a link itself rather than what it
  // leads to.
  virtual int statusOf(const std::string& name, FileStatus& status) = 0;
  // Up to count bytes from offset; fewer only at the end of the file.
  virtual int read(FileHandle handle, std::uint64_t offset, std::size_t count, std::string& bytes) = 0;
  // All the bytes at offset, or a failure.
  virtual int write(FileHandle handle, std::uint64_t offset, std::string_view bytes) = 0;
  virtual int sync(FileHandle handle) = 0;
  virtual int truncate(FileHandle handle, std::uint64_t size) = 0;
  // The permission bits, whatever the umask; nothing to do on Windows.
  virtual int setMode(FileHandle handle, unsigned mode) = 0;
  // The owning group, where the system has them; nothing to do on Windows.
  virtual int setGroup(FileHandle handle, std::uint64_t group) = 0;
  // Replaces `to` when it exists.
  virtual int rename(const std::string& from, const std::string& to) = 0;
  // A second name for the file `from` names; EEXIST when `to` is taken.
  virtual int link(const std::string& from, const std::string& to) = 0;
  // Whether a rename may replace a file that another handle holds open:
  // POSIX, yes; Windows refuses.
  virtual bool renamesOverOpenFiles() const = 0;
  virtual int remove(const std::string& name) = 0;
  // Makes the working directory's entries durable: created and removed
  // names.
  virtual int syncDirectory() = 0;

  // Folders of the working directory. A new one: EEXIST when the name is
  // taken, by anything. Only an empty one is removed.
  virtual int makeFolder(const std::string& name, unsigned mode) = 0;
  virtual int removeFolder(const std::string& name) = 0;
  // A folder opened as itself, never followed: a link in its place fails
  // with ELOOP, a file or a FIFO with ENOTDIR, without waiting. Its handle
  // takes status, setMode, setGroup and close as a file's does.
  virtual int openFolder(const std::string& name, FileHandle& folder) = 0;
  // As open, link and remove, for names inside an open folder: they are
  // looked up in the folder that handle leads to, whatever its name leads
  // to meanwhile.
  virtual int openIn(FileHandle folder, const std::string& name, OpenMode how, unsigned mode,
                     FileHandle& handle) = 0;
  virtual int linkIn(FileHandle folder, const std::string& from, const std::string& to) = 0;
  virtual int removeIn(FileHandle folder, const std::string& name) = 0;
  // Makes the folder's entries durable, as syncDirectory the working
  // directory's.
  virtual int syncFolder(FileHandle folder) = 0;
  // One attempt at the exclusive lock that every copy of the program shares
  // on this file; EAGAIN while another holds it. Closing the handle
  // releases it.
  virtual int tryLock(FileHandle handle) = 0;
  // The wait between two attempts at the lock.
  virtual void pause() = 0;
};

// The layer the register uses: the system's, unless a test put its own.
FileLayer& fileLayer();
// nullptr puts the system's back.
void useFileLayer(FileLayer* layer);

}  // namespace hotel
