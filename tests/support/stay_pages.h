#pragma once

#include <map>
#include <string>
#include <string_view>

#include "console/screen_grid.h"
#include "files/calendar.h"
#include "support/days.h"
#include "support/room_fixture.h"
#include "support/scripted_console.h"
#include "support/temp_directory.h"
#include "text/utf8.h"

namespace hotel::test {

// Four rooms: 101 and a first 12 with prices of their own, a second 12
// (registration does not check), and 7 with a price that is no number.
inline const std::string kStayRooms = roomBytes("suite", "101", "2", "80") +
                                      roomBytes("classique", "12", "1", "49,90") +
                                      roomBytes("double", "12", "4", "90") + roomBytes("familiale", "7", "6", "?");

// The clients menu's operations on stays, in a hotel of those rooms.
class StayPages : public InTempDirectory {
 protected:
  void SetUp() override {
    InTempDirectory::SetUp();
    writeFile("init.ini", "4");
    writeFile("init.txt", "0");
    writeFile("chambre.txt", kStayRooms);
  }

  static bool run(void (*operation)(Console&, const Moment&), ScriptedConsole& console) {
    return runOperationOn(operation, console);
  }
};

// A field's page line: its label at page column 14, its value at 28.
inline std::string fieldLine(std::string_view label, std::string_view value) {
  std::string line = std::string(14, ' ') + std::string(label);
  line += std::string(28 - utf8::width(line), ' ');
  return line + std::string(value);
}

inline std::string centredText(std::string_view text) {
  return std::string((76 - utf8::width(text)) / 2, ' ') + std::string(text);
}

// The lines of a ruled page: those given, the rules on 2 and 19, every
// other line blank; each without the spaces at its end.
inline std::map<int, std::string> ruledPage(std::map<int, std::string> lines) {
  const std::string rule = std::string(9, ' ') + std::string(59, '~');
  lines.emplace(2, rule);
  lines.emplace(19, rule);
  for (int line = 1; line <= 20; ++line) lines.emplace(line, "");
  return lines;
}

// The page lines that a screen shows, the same way.
inline std::map<int, std::string> shownPage(const ScreenGrid& grid) {
  std::map<int, std::string> lines;
  for (int line = 1; line <= 20; ++line) {
    std::string text = pageLine(grid, line);
    text.erase(text.find_last_not_of(' ') + 1);
    lines[line] = text;
  }
  return lines;
}

}  // namespace hotel::test
