/*
 * Opens, measures and reads the record file through Windows calls. open sets fd_, which the other
 * calls work on; it stays negative when there is no file, and count() takes that as no records.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "files/record_reader.h"
#include "files/windows_path.h"

namespace hotel {

namespace {

HANDLE handleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

}  // namespace

bool RecordReader::open() {
  close();
  // Sharing all three lets others write, rename or delete the file while it is open here.
  const HANDLE file = ::CreateFileW(widePath(name_).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
  }
  // A pipe or a device has no size to count records by.
  if (::GetFileType(file) != FILE_TYPE_DISK) {
    ::CloseHandle(file);
    return false;
  }
  // Kept as a run-time descriptor, which owns the handle from here on.
  fd_ = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
  if (fd_ < 0) ::CloseHandle(file);
  return fd_ >= 0;
}

unsigned long long RecordReader::fileSize() const {
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(handleOf(fd_), &size) || size.QuadPart < 0) return 0;
  return static_cast<unsigned long long>(size.QuadPart);
}

long long RecordReader::readOnce(unsigned long long offset, char* into, std::size_t bytes) const {
  // The offset travels with the call in two halves, so no seek is needed: 4294967301 becomes
  // OffsetHigh 1 and Offset 5.
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD read = 0;
  if (::ReadFile(handleOf(fd_), into, static_cast<DWORD>(bytes), &read, &at)) return read;
  // With an explicit offset, reading at the end is reported as an error; 0 lets the caller's loop
  // stop there without failing.
  return ::GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
}

void RecordReader::close() {
  if (fd_ >= 0) ::_close(fd_);
  fd_ = -1;
}

}  // namespace hotel
