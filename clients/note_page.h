#pragma once

#include <span>
#include <string>
#include <string_view>

#include "console/console.h"

namespace hotel::NotePage {

// A note's lines on a framed page of their own, from its first line, and
// `closing` centred on its last: what the clerk may press.
void show(Console& console, std::span<const std::string> lines, std::string_view closing);

}  // namespace hotel::NotePage
