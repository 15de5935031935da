#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/record_reader.h"

namespace hotel {

bool RecordReader::open() {
  close();
  // Without O_NONBLOCK, opening a FIFO would wait for a writer.
  const int fd = ::open(name_, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

unsigned long long RecordReader::fileSize() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || st.st_size < 0) return 0;
  return static_cast<unsigned long long>(st.st_size);
}

long long RecordReader::readOnce(unsigned long long offset, char* into, std::size_t bytes) const {
  ssize_t n;
  do {
    n = ::pread(fd_, into, bytes, static_cast<off_t>(offset));
  } while (n < 0 && errno == EINTR);
  return n;
}

void RecordReader::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace hotel
