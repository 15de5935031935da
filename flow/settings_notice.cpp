/*
 * Turns the result of reading hotel.conf into at most one notice. A failed read takes precedence
 * over bad lines.
 */
#include "flow/settings_notice.h"

#include <string>

#include "console/page.h"

namespace hotel::SettingsNotice {

namespace {

constexpr std::string_view kUnread = "Le fichier hotel.conf n'a pas pu être lu";

std::string badLinesText(const std::vector<int>& lines) {
  const std::string first = "ligne " + std::to_string(lines.front());
  if (lines.size() == 1) return "Le fichier hotel.conf a une ligne illisible : " + first;
  return "Le fichier hotel.conf a " + std::to_string(lines.size()) + " lignes illisibles, la première : " + first;
}

}  // namespace

void showIfAny(Console& console, const SettingsReading& reading, NoticeText second) {
  if (!reading.failure && reading.badLines.empty()) return;
  const std::string text = reading.failure ? std::string(kUnread) : badLinesText(reading.badLines);
  // The indent is computed because the text's length varies with the numbers.
  NoticeScreen::show(console, {{centredLine(9, text).indent, text}, second});
}

}  // namespace hotel::SettingsNotice
