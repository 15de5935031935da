#pragma once

#include <string>
#include <string_view>

namespace hotel {

// Replaces the file whole: the content goes to a temporary file beside it,
// is flushed to disk and renamed over the old one, and the directory is
// flushed. A crash leaves either the old content or the new, never an empty
// or torn file; on failure the old file is left as it was.
bool replaceFile(const std::string& name, std::string_view content);

// The file exists and can be opened for writing; nothing is created.
bool openableForWriting(const std::string& name);

// The file's first bytes (a counter file is a few characters long); empty
// when it is missing or unreadable.
std::string readSmallFile(const std::string& name);

}  // namespace hotel
