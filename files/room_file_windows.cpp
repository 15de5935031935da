#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "files/room_file.h"
#include "files/windows_path.h"

namespace hotel {

namespace {

HANDLE handleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

HANDLE openRoomFile(DWORD disposition) {
  return ::CreateFileW(widePath(kRoomFile).c_str(), GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

bool RoomFile::open() {
  close();
  const HANDLE file = openRoomFile(OPEN_ALWAYS);
  if (file == INVALID_HANDLE_VALUE) return false;
  // Kept as a run-time descriptor, which owns the handle from here on.
  fd_ = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
  if (fd_ < 0) ::CloseHandle(file);
  return fd_ >= 0;
}

bool RoomFile::append(const RoomRecord& record) {
  if (fd_ < 0) return false;
  const HANDLE file = handleOf(fd_);
  LARGE_INTEGER before{};
  if (!::GetFileSizeEx(file, &before)) return false;
  // Both offsets all ones: the bytes go to the end of the file as it is
  // then, the way a file opened for appending writes.
  OVERLAPPED atEnd{};
  atEnd.Offset = atEnd.OffsetHigh = 0xFFFFFFFF;
  const auto size = static_cast<DWORD>(record.bytes.size());
  DWORD written = 0;
  const bool wrote = ::WriteFile(file, record.bytes.data(), size, &written, &atEnd);
  if (wrote && written == size && ::FlushFileBuffers(file)) return true;
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile = before;
  if (written > 0 && ::SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end)) {
    ::FlushFileBuffers(file);
  }
  return false;
}

void RoomFile::close() {
  if (fd_ >= 0) ::_close(fd_);
  fd_ = -1;
}

bool RoomFile::empty() {
  const HANDLE file = openRoomFile(CREATE_ALWAYS);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool flushed = ::FlushFileBuffers(file);
  return ::CloseHandle(file) && flushed;
}

}  // namespace hotel
