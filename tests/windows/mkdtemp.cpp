#include "mkdtemp.h"

#include <windows.h>

#include <cstring>

// Replaces the trailing XXXXXX with letters and digits until a directory of
// that name could be made.
extern "C" char* mkdtemp(char* pattern) {
  const std::size_t length = std::strlen(pattern);
  if (length < 6 || std::strcmp(pattern + length - 6, "XXXXXX") != 0) return nullptr;
  static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  static unsigned seed = static_cast<unsigned>(::GetCurrentProcessId()) * 2654435761u ^ ::GetTickCount();
  for (int attempt = 0; attempt < 1000; ++attempt) {
    unsigned value = seed = seed * 1664525u + 1013904223u;
    for (std::size_t i = length - 6; i < length; ++i, value /= 36) pattern[i] = kDigits[value % 36];
    if (::CreateDirectoryA(pattern, nullptr)) return pattern;
    if (::GetLastError() != ERROR_ALREADY_EXISTS) return nullptr;
  }
  return nullptr;
}
