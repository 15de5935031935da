/*
 * Carries out the register's file calls with POSIX system calls and reports a failure as its errno
 * value. Opening by name and opening inside a folder share one helper, which retries interrupted
 * calls and adds the same guarding flags to each mode. Reads and writes name their own offset and
 * loop over partial transfers, so they neither use nor move the descriptor's position. One static
 * layer, with no state of its own, serves the whole process.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <chrono>
#include <thread>

#include "files/file_layer.h"

namespace hotel {

namespace {

int flagsOf(OpenMode how) {
  // O_NOFOLLOW makes a link fail with ELOOP, O_NONBLOCK keeps a FIFO from holding up the open,
  // O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC closes the
  // descriptor in programs started by exec.
  constexpr int kAlways = O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY;
  switch (how) {
    case OpenMode::read: return kAlways | O_RDONLY;
    case OpenMode::write: return kAlways | O_WRONLY;
    case OpenMode::update: return kAlways | O_RDWR;
    case OpenMode::updateOrCreate: return kAlways | O_RDWR | O_CREAT;
    // With O_CREAT, O_EXCL makes the check of the name and its creation one step, so two desks
    // cannot both create it.
    case OpenMode::createNew: return kAlways | O_RDWR | O_CREAT | O_EXCL;
  }
  return kAlways | O_RDONLY;
}

// Not 0 even if errno is, since callers would read 0 as success.
int lastError() { return errno != 0 ? errno : EIO; }

std::int64_t nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

FileStatus statusFrom(const struct stat& info) {
  FileStatus status;
  status.regular = S_ISREG(info.st_mode);
  status.size = static_cast<std::uint64_t>(info.st_size);
  status.mode = static_cast<unsigned>(info.st_mode) & 0777u;
  status.group = static_cast<std::uint64_t>(info.st_gid);
  // The status change time is kept too: setting a file's modification time back still moves it, so
  // the identities differ.
  status.identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino), status.size,
                     nanoseconds(info.st_mtim), nanoseconds(info.st_ctim)};
  return status;
}

// The whole file, from a descriptor of our own open file description where
// the system has them: such a lock stays while this process closes other
// descriptors of the file, and two in one process exclude each other.
int lockWhole(int fd) {
  // l_start and l_len stay 0, which from SEEK_SET covers the whole file however far it grows.
  // F_OFD_SETLK also requires l_pid to be 0.
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
#ifdef F_OFD_SETLK
  if (::fcntl(fd, F_OFD_SETLK, &whole) == 0) return 0;
  // EINVAL means that the kernel does not know this kind of lock, and only then is the older one
  // tried. A lock held elsewhere is told as EAGAIN, whichever of the two codes the system gave.
  if (errno != EINVAL) return errno == EACCES || errno == EAGAIN ? EAGAIN : lastError();
#endif
  // This lock belongs to the process: closing any of its descriptors of the file drops the lock,
  // and a second request from the same process is granted.
  if (::fcntl(fd, F_SETLK, &whole) == 0) return 0;
  return errno == EACCES || errno == EAGAIN ? EAGAIN : lastError();
}

// A name of the folder `dir` (AT_FDCWD: the working directory).
int openAt(int dir, const std::string& name, OpenMode how, unsigned mode, FileHandle& handle) {
  int fd;
  do {
    // The mode counts only when this call creates the file, and the umask is taken from it.
    fd = ::openat(dir, name.c_str(), flagsOf(how), static_cast<mode_t>(mode));
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return lastError();
  handle = fd;
  return 0;
}

class PosixFileLayer final : public FileLayer {
 public:
  int open(const std::string& name, OpenMode how, unsigned mode, FileHandle& handle) override {
    return openAt(AT_FDCWD, name, how, mode, handle);
  }

  void close(FileHandle handle) override { ::close(static_cast<int>(handle)); }

  int status(FileHandle handle, FileStatus& status) override {
    struct stat info {};
    if (::fstat(static_cast<int>(handle), &info) != 0) return lastError();
    status = statusFrom(info);
    return 0;
  }

  int statusOf(const std::string& name, FileStatus& status) override {
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0) return lastError();
    status = statusFrom(info);
    return 0;
  }

  int read(FileHandle handle, std::uint64_t offset, std::size_t count, std::string& bytes) override {
    bytes.assign(count, '\0');
    std::size_t got = 0;
    while (got < count) {
      // pread may give fewer bytes than asked, so each turn asks for the rest: 75 wanted and 50
      // got leaves 25 at offset + 50.
      const ssize_t n = ::pread(static_cast<int>(handle), bytes.data() + got, count - got,
                                static_cast<off_t>(offset + got));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return lastError();
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return 0;
  }

  int write(FileHandle handle, std::uint64_t offset, std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t n = ::pwrite(static_cast<int>(handle), bytes.data(), bytes.size(), static_cast<off_t>(offset));
      if (n < 0 && errno == EINTR) continue;
      // A result of 0 makes no progress and sets no errno; as EIO it ends a loop that could
      // otherwise run forever.
      if (n <= 0) return n < 0 ? lastError() : EIO;
      bytes.remove_prefix(static_cast<std::size_t>(n));
      offset += static_cast<std::uint64_t>(n);
    }
    return 0;
  }

  int sync(FileHandle handle) override { return ::fsync(static_cast<int>(handle)) == 0 ? 0 : lastError(); }

  int truncate(FileHandle handle, std::uint64_t size) override {
    return ::ftruncate(static_cast<int>(handle), static_cast<off_t>(size)) == 0 ? 0 : lastError();
  }

  int setMode(FileHandle handle, unsigned mode) override {
    return ::fchmod(static_cast<int>(handle), static_cast<mode_t>(mode)) == 0 ? 0 : lastError();
  }

  int setGroup(FileHandle handle, std::uint64_t group) override {
    // An owner of -1 leaves the file's owner as it is.
    return ::fchown(static_cast<int>(handle), static_cast<uid_t>(-1), static_cast<gid_t>(group)) == 0 ? 0
                                                                                                     : lastError();
  }

  int rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : lastError();
  }

  int link(const std::string& from, const std::string& to) override {
    return ::link(from.c_str(), to.c_str()) == 0 ? 0 : lastError();
  }

  bool renamesOverOpenFiles() const override { return true; }

  int remove(const std::string& name) override { return ::unlink(name.c_str()) == 0 ? 0 : lastError(); }

  int syncDirectory() override {
    // A directory can be opened for reading only, and fsync accepts such a descriptor.
    const int dir = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return lastError();
    const int result = syncFolder(dir);
    ::close(dir);
    return result;
  }

  int makeFolder(const std::string& name, unsigned mode) override {
    return ::mkdir(name.c_str(), static_cast<mode_t>(mode)) == 0 ? 0 : lastError();
  }

  int removeFolder(const std::string& name) override { return ::rmdir(name.c_str()) == 0 ? 0 : lastError(); }

  int openFolder(const std::string& name, FileHandle& folder) override {
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return lastError();
    folder = fd;
    return 0;
  }

  int openIn(FileHandle folder, const std::string& name, OpenMode how, unsigned mode, FileHandle& handle) override {
    return openAt(static_cast<int>(folder), name, how, mode, handle);
  }

  int linkIn(FileHandle folder, const std::string& from, const std::string& to) override {
    const int dir = static_cast<int>(folder);
    // With flag 0 a symbolic link named by `from` is linked as itself, not followed.
    return ::linkat(dir, from.c_str(), dir, to.c_str(), 0) == 0 ? 0 : lastError();
  }

  int removeIn(FileHandle folder, const std::string& name) override {
    return ::unlinkat(static_cast<int>(folder), name.c_str(), 0) == 0 ? 0 : lastError();
  }

  int syncFolder(FileHandle folder) override {
    // A file system that cannot flush a directory says EINVAL: nothing to do.
    return ::fsync(static_cast<int>(folder)) == 0 || errno == EINVAL ? 0 : lastError();
  }

  int tryLock(FileHandle handle) override { return lockWhole(static_cast<int>(handle)); }

  void pause() override { std::this_thread::sleep_for(std::chrono::milliseconds(100)); }
};

}  // namespace

FileLayer& systemFileLayer() {
  static PosixFileLayer layer;
  return layer;
}

}  // namespace hotel
