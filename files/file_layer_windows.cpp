/*
 * Carries out the register's file calls with Win32 calls and turns their error codes into errno
 * values. Links are caught by asking the system where an open handle leads and comparing that path
 * with the folder's own path and the name; opening, removing and opening a folder all lean on that
 * check. Reads and writes carry their own offset, so the handle's position is never relied on.
 * Modes, groups and directory flushes have nothing to do here and report success.
 */
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "files/file_layer.h"
#include "files/windows_path.h"

namespace hotel {

namespace {

int errnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return EACCES;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_LOCK_VIOLATION:
    case ERROR_IO_PENDING: return EAGAIN;
    default: return EIO;
  }
}

int lastError() { return errnoOf(::GetLastError()); }

HANDLE of(FileHandle handle) { return reinterpret_cast<HANDLE>(handle); }

// A 64-bit offset travels as two 32-bit halves: 0x100000005 gives Offset 5 and OffsetHigh 1. As
// the handles are opened without FILE_FLAG_OVERLAPPED, a call given this still waits until it is
// done.
OVERLAPPED at(std::uint64_t offset) {
  OVERLAPPED where{};
  where.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
  where.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return where;
}

// The whole path a handle leads to, links resolved.
std::wstring finalPath(HANDLE file) {
  std::wstring path(MAX_PATH, L'\0');
  // On success the length leaves out the closing null; when the buffer is too small it is the size
  // needed, null included. A length that reaches the buffer's size therefore calls for a second
  // try.
  DWORD length = ::GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()), 0);
  if (length >= path.size()) {
    path.resize(length);
    length = ::GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()), 0);
  }
  // A failed call gives 0 and so an empty path; a path that outgrew the buffer between the two
  // calls is dropped as well.
  path.resize(length < path.size() ? length : 0);
  return path;
}

// The working directory's whole path; empty when it cannot be told.
std::wstring workingFolder() {
  const HANDLE directory = ::CreateFileW(L".", FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (directory == INVALID_HANDLE_VALUE) return {};
  const std::wstring path = finalPath(directory);
  ::CloseHandle(directory);
  return path;
}

// Whether an open name is itself an entry of that folder (a whole path)
// rather than a link to a file elsewhere.
bool isEntryOf(HANDLE file, const std::wstring& folder, const std::wstring& name) {
  // An unknown folder counts as a mismatch, so when its path cannot be told the callers refuse the
  // name with ELOOP instead of taking it unchecked.
  if (folder.empty()) return false;
  const std::wstring expected = folder + L"\\" + name;
  const std::wstring found = finalPath(file);
  // TRUE ignores case: Windows finds client.txt under CLIENT.TXT too, while the final path shows
  // the name as it is stored.
  return !found.empty() && ::CompareStringOrdinal(found.c_str(), static_cast<int>(found.size()), expected.c_str(),
                                                  static_cast<int>(expected.size()), TRUE) == CSTR_EQUAL;
}

// A name of a folder (a whole path), the working directory's or another's.
std::wstring inFolder(const std::wstring& folder, const std::string& name) {
  return folder + L"\\" + widePath(name);
}

// Opens `path`, the entry `name` of `folder`.
int openEntry(const std::wstring& path, const std::wstring& folder, const std::wstring& name, OpenMode how,
              FileHandle& handle) {
  DWORD access = GENERIC_READ | GENERIC_WRITE;
  DWORD disposition = OPEN_EXISTING;
  // A link is opened as itself, and its status says it is not regular.
  const DWORD flags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
  switch (how) {
    case OpenMode::read: access = GENERIC_READ; break;
    case OpenMode::write: access = GENERIC_WRITE; break;
    case OpenMode::update: break;
    case OpenMode::updateOrCreate: disposition = OPEN_ALWAYS; break;
    case OpenMode::createNew: disposition = CREATE_NEW; break;
  }
  // Sharing read, write and delete lets other desks hold the same file open; keeping them apart is
  // left to tryLock.
  const HANDLE file = ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, disposition, flags, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // Taken before GetFileAttributesW, which can overwrite the thread's last error.
    const DWORD error = ::GetLastError();
    // A directory cannot be opened as a file; say what it is.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      return EISDIR;
    }
    return errnoOf(error);
  }
  // Wine opens what a link leads to even when asked for the link itself:
  // a handle that does not lead to the folder's own entry was one.
  if (!isEntryOf(file, folder, name)) {
    ::CloseHandle(file);
    return ELOOP;
  }
  handle = reinterpret_cast<FileHandle>(file);
  return 0;
}

// Deletes `path`, the entry `name` of `folder`; ELOOP for a link, left as
// it is.
int removeEntry(const std::wstring& path, const std::wstring& folder, const std::wstring& name) {
  // Opened without FILE_FLAG_OPEN_REPARSE_POINT, so a link is followed and its final path differs
  // from the entry's own, which is how it is told here.
  const HANDLE file = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return lastError();
  const bool own = isEntryOf(file, folder, name);
  ::CloseHandle(file);
  if (!own) return ELOOP;
  return ::DeleteFileW(path.c_str()) ? 0 : lastError();
}

// Wine follows a link even to delete it: DeleteFileW would delete the file
// the link leads to. A rename replaces the link itself, so a new file of
// ours, deleted when its handle closes (a kill closes it too), is renamed
// over the name.
int replaceByNothing(const std::wstring& name) {
  const std::wstring scratch = name + L".tmp";
  const HANDLE file = ::CreateFileW(scratch.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return lastError();
  const DWORD nameBytes = static_cast<DWORD>(name.size() * sizeof(wchar_t));
  // FILE_RENAME_INFO ends in a name array of one character, so adding the name's bytes to its full
  // size leaves room for the name and zeros after it.
  std::string buffer(sizeof(FILE_RENAME_INFO) + nameBytes, '\0');
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->ReplaceIfExists = TRUE;
  // In bytes, not characters: client.txt gives 20.
  rename->FileNameLength = nameBytes;
  std::copy(name.begin(), name.end(), rename->FileName);
  const bool renamed =
      ::SetFileInformationByHandle(file, FileRenameInfo, rename, static_cast<DWORD>(buffer.size())) != 0;
  // The error is read before CloseHandle can change it. That close then deletes the renamed file,
  // and the name goes with it.
  const int result = renamed ? 0 : lastError();
  ::CloseHandle(file);
  return result;
}

// The lock is on one byte far past any data: Windows locks are mandatory,
// and a locked byte could not be read or written through the other handles.
constexpr std::uint64_t kLockedByte = 0x7FFFFFFF00000000ull;

class WindowsFileLayer final : public FileLayer {
 public:
  int open(const std::string& name, OpenMode how, unsigned, FileHandle& handle) override {
    const std::wstring wide = widePath(name);
    return openEntry(wide, workingFolder(), wide, how, handle);
  }

  void close(FileHandle handle) override { ::CloseHandle(of(handle)); }

  int status(FileHandle handle, FileStatus& status) override {
    // Set before the type is tested, so that a pipe or a console, which leaves there with 0, is
    // told as an empty file that is not regular.
    status.regular = false;
    status.size = 0;
    if (::GetFileType(of(handle)) != FILE_TYPE_DISK) return 0;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(of(handle), &info)) return lastError();
    status.regular = (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
    status.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    status.mode = 0666;
    const auto time = [](FILETIME t) { return static_cast<std::int64_t>((std::uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime) * 100; };
    // Volume serial number and file index together name the file, and they are what sameFileAs
    // compares.
    status.identity = {info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow,
                       status.size, time(info.ftLastWriteTime), time(info.ftCreationTime)};
    return 0;
  }

  int read(FileHandle handle, std::uint64_t offset, std::size_t count, std::string& bytes) override {
    bytes.assign(count, '\0');
    std::size_t got = 0;
    while (got < count) {
      OVERLAPPED where = at(offset + got);
      DWORD n = 0;
      if (!::ReadFile(of(handle), bytes.data() + got, static_cast<DWORD>(count - got), &n, &where)) {
        // With an offset given, a read that starts at or past the end fails with this code instead
        // of giving 0 bytes; either way the loop ends with what was got.
        if (::GetLastError() == ERROR_HANDLE_EOF) break;
        return lastError();
      }
      if (n == 0) break;
      got += n;
    }
    bytes.resize(got);
    return 0;
  }

  int write(FileHandle handle, std::uint64_t offset, std::string_view bytes) override {
    while (!bytes.empty()) {
      OVERLAPPED where = at(offset);
      DWORD n = 0;
      if (!::WriteFile(of(handle), bytes.data(), static_cast<DWORD>(bytes.size()), &n, &where)) return lastError();
      // No progress and no error would otherwise repeat without end.
      if (n == 0) return EIO;
      bytes.remove_prefix(n);
      offset += n;
    }
    return 0;
  }

  int sync(FileHandle handle) override { return ::FlushFileBuffers(of(handle)) ? 0 : lastError(); }

  int truncate(FileHandle handle, std::uint64_t size) override {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    return ::SetFileInformationByHandle(of(handle), FileEndOfFileInfo, &end, sizeof end) ? 0 : lastError();
  }

  int statusOf(const std::string& name, FileStatus& status) override {
    // These flags open a link as itself and let a folder be opened too, so status can tell both
    // from a regular file.
    const HANDLE file = ::CreateFileW(widePath(name).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return lastError();
    const int result = this->status(reinterpret_cast<FileHandle>(file), status);
    ::CloseHandle(file);
    return result;
  }

  int setMode(FileHandle, unsigned) override { return 0; }

  int setGroup(FileHandle, std::uint64_t) override { return 0; }

  int link(const std::string& from, const std::string& to) override {
    // CreateHardLinkW takes the new name first, the reverse of this method's order.
    return ::CreateHardLinkW(widePath(to).c_str(), widePath(from).c_str(), nullptr) ? 0 : lastError();
  }

  bool renamesOverOpenFiles() const override { return false; }

  int rename(const std::string& from, const std::string& to) override {
    // MOVEFILE_WRITE_THROUGH holds the return until the move is flushed to disk, which matters
    // because syncDirectory does nothing here.
    return ::MoveFileExW(widePath(from).c_str(), widePath(to).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : lastError();
  }

  int remove(const std::string& name) override {
    const std::wstring wide = widePath(name);
    const int removed = removeEntry(wide, workingFolder(), wide);
    // ELOOP means that the name does not lead to its own entry; the name is then taken away
    // without deleting what it leads to.
    return removed == ELOOP ? replaceByNothing(wide) : removed;
  }

  int syncDirectory() override { return 0; }

  int makeFolder(const std::string& name, unsigned) override {
    return ::CreateDirectoryW(widePath(name).c_str(), nullptr) ? 0 : lastError();
  }

  int removeFolder(const std::string& name) override {
    return ::RemoveDirectoryW(widePath(name).c_str()) ? 0 : lastError();
  }

  int openFolder(const std::string& name, FileHandle& folder) override {
    const std::wstring wide = widePath(name);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return lastError();
    // Tested before the directory bit, because a link to a folder carries both and must give
    // ELOOP. The attributes are those of the link itself.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return ELOOP;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return ENOTDIR;
    // Not to be renamed or removed while the step works in it.
    const HANDLE handle = ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                        nullptr);
    if (handle == INVALID_HANDLE_VALUE) return lastError();
    if (!isEntryOf(handle, workingFolder(), wide)) {
      ::CloseHandle(handle);
      return ELOOP;
    }
    folder = reinterpret_cast<FileHandle>(handle);
    return 0;
  }

  int openIn(FileHandle folder, const std::string& name, OpenMode how, unsigned, FileHandle& handle) override {
    // The calls below take whole paths, so the folder's is asked of its handle each time.
    // openFolder does not share delete access, which keeps the folder from being renamed while the
    // handle is open.
    const std::wstring path = finalPath(of(folder));
    return openEntry(inFolder(path, name), path, widePath(name), how, handle);
  }

  int linkIn(FileHandle folder, const std::string& from, const std::string& to) override {
    const std::wstring path = finalPath(of(folder));
    return ::CreateHardLinkW(inFolder(path, to).c_str(), inFolder(path, from).c_str(), nullptr) ? 0 : lastError();
  }

  // Unlike remove, this has no second step for a link: it stays in the folder and the caller gets
  // ELOOP.
  int removeIn(FileHandle folder, const std::string& name) override {
    const std::wstring path = finalPath(of(folder));
    return removeEntry(inFolder(path, name), path, widePath(name));
  }

  // Windows writes names through.
  int syncFolder(FileHandle) override { return 0; }

  int tryLock(FileHandle handle) override {
    OVERLAPPED where = at(kLockedByte);
    // Without LOCKFILE_FAIL_IMMEDIATELY the call would wait for the holder instead of being one
    // attempt. The 1 and 0 are the low and high halves of the locked length.
    if (::LockFileEx(of(handle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where)) return 0;
    return lastError() == EAGAIN ? EAGAIN : lastError();
  }

  void pause() override { ::Sleep(100); }
};

}  // namespace

FileLayer& systemFileLayer() {
  static WindowsFileLayer layer;
  return layer;
}

}  // namespace hotel
