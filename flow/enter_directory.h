#pragma once

#include <optional>
#include <string>

namespace hotel {

// Makes `directory` the working one, where the hotel's files are. When it
// cannot be entered: the line for standard error that names it and says why.
std::optional<std::string> enterDirectory(const std::string& directory);

}  // namespace hotel
