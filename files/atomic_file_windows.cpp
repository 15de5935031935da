/*
 * Does on Windows, with Win32 handles and wide paths, what the file functions promise: replace a
 * file whole, probe it for writing, read its first bytes. A replacement is written and flushed to
 * a temporary, closed, then moved over the old name; a failure on the way deletes the temporary.
 */
#include <windows.h>

#include "files/atomic_file.h"
#include "files/windows_path.h"

namespace hotel {

namespace {

bool writeAll(HANDLE file, std::string_view content) {
  while (!content.empty()) {
    DWORD written = 0;
    if (!::WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) ||
        written == 0) {
      return false;
    }
    content.remove_prefix(written);
  }
  return true;
}

}  // namespace

bool replaceFile(const std::string& name, std::string_view content) {
  // A fixed name, so a temporary left by a crash is simply replaced.
  const std::wstring temporary = widePath(name + ".tmp");
  // Sharing is 0, so nobody else opens the temporary while it is written; CREATE_ALWAYS empties
  // one that is already there.
  const HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool written = writeAll(file, content) && ::FlushFileBuffers(file);
  // Closed even after a failed write, and before the move: the handle does not share deletion, so
  // the move would be refused while it is open.
  const bool closed = ::CloseHandle(file);
  // Write-through: the move is on disk when it returns, which is what
  // flushing the directory gives elsewhere.
  if (!written || !closed ||
      !::MoveFileExW(temporary.c_str(), widePath(name).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ::DeleteFileW(temporary.c_str());
    return false;
  }
  return true;
}

bool openableForWriting(const std::string& name) {
  // OPEN_EXISTING creates nothing, and sharing everything lets the open succeed beside another
  // handle that is writing.
  const HANDLE file = ::CreateFileW(widePath(name).c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(file);
  return true;
}

std::string readSmallFile(const std::string& name) {
  const HANDLE file = ::CreateFileW(widePath(name).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  char buffer[256];
  DWORD n = 0;
  const bool read = ::ReadFile(file, buffer, sizeof buffer, &n, nullptr);
  ::CloseHandle(file);
  // At most 256 bytes are given; an empty file leaves n at 0 and gives the same empty text as a
  // failed read.
  return read ? std::string(buffer, n) : std::string{};
}

}  // namespace hotel
