/*
 * Converts UTF-8 to UTF-16 with two calls, one to measure and one to fill.
 */
#include "files/windows_path.h"

#include <windows.h>

namespace hotel {

std::wstring widePath(const std::string& name) {
  const int size = static_cast<int>(name.size());
  // Given the explicit size, the count includes no terminator; an empty name yields an empty
  // string.
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, name.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, name.data(), size, wide.data(), length);
  return wide;
}

}  // namespace hotel
