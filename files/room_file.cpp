/*
 * Appends room records to the room file through one POSIX descriptor, held from open() to close(),
 * with fd_ at -1 while none is open; empty() uses a descriptor of its own.
 */
#include "files/room_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace hotel {

bool RoomFile::open() {
  close();
  fd_ = ::open(kRoomFile, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  return fd_ >= 0;
}

bool RoomFile::append(const RoomRecord& record) {
  if (fd_ < 0) return false;
  struct stat before {};
  if (::fstat(fd_, &before) != 0) return false;
  ssize_t n;
  do {
    n = ::write(fd_, record.bytes.data(), record.bytes.size());
  } while (n < 0 && errno == EINTR);
  if (n == static_cast<ssize_t>(record.bytes.size()) && ::fsync(fd_) == 0) return true;
  // A short write, say 20 of 47 bytes, or a failed flush is undone by cutting the file back to its
  // earlier size; with n at -1 nothing was added.
  if (n > 0 && ::ftruncate(fd_, before.st_size) == 0) ::fsync(fd_);
  return false;
}

void RoomFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool RoomFile::empty() {
  const int fd = ::open(kRoomFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  // The close stands first in the condition so that it runs even when the flush failed.
  return ::close(fd) == 0 && synced;
}

}  // namespace hotel
