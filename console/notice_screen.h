#pragma once

#include <string_view>

#include "console/console.h"

namespace hotel {

// One text of a notice and the spaces before it.
struct NoticeText {
  int indent;
  std::string_view text;
};

// A refusal: two texts, shown as red lines 9 and 12 of a ruled page. Each
// subsystem keeps the texts of its own refusals.
struct Notice {
  NoticeText first;
  NoticeText second;
};

// The second line of most notices.
inline constexpr NoticeText kBackToMenu{13, "Taper sur une touche pour revenir au menu précedent"};

// Any key dismisses a notice; the key is not used.
namespace NoticeScreen {
void show(Console& console, const Notice& notice);
}

}  // namespace hotel
