#pragma once

#include <string>

namespace hotel {

// A file name as the wide Win32 calls take it; the program's names are
// UTF-8.
std::wstring widePath(const std::string& name);

}  // namespace hotel
