#pragma once

#include <span>
#include <string>
#include <string_view>

#include "console/console.h"

namespace hotel::NotePage {

// The closing of a note only shown: any key goes back.
inline constexpr std::string_view kBackToMenu = "Tapez sur une touche pour revenir au menu";

// A note's lines on a framed page of their own, from its first line, and
// `closing` centred on its last: what the clerk may press.
void show(Console& console, std::span<const std::string> lines, std::string_view closing);

}  // namespace hotel::NotePage
