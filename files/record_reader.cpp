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

std::optional<std::string> RecordReader::readAt(unsigned long long offset, std::size_t bytes) const {
  std::string out(bytes, '\0');
  std::size_t done = 0;
  // One read; a short one only goes on from where it stopped.
  while (done < bytes) {
    const ssize_t n = ::pread(fd_, out.data() + done, bytes - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  out.resize(done);
  return out;
}

void RecordReader::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace hotel
