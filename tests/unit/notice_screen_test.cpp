#include <gtest/gtest.h>

#include <string>

#include "console/notice_screen.h"
#include "console/utf8.h"
#include "support/scripted_console.h"

namespace hotel::test {
namespace {

std::string placed(int indent, const std::string& text) {
  return std::string(indent, ' ') + text + std::string(76 - indent - utf8::width(text), ' ');
}

TEST(NoticeScreen, TwoRedLinesThenGreenAgainAndOneKeyDismisses) {
  const struct {
    Notice notice;
    int indent9;
    std::string line9;
    std::string line12;
  } cases[] = {
      {Notice::wrongKey, 15, "Votre choix est incorrect veuillez le ressaisir",
       "Taper sur une touche pour revenir au menu précedent"},
      {Notice::noRoomLeft, 16, "Vous n'avez plus de chambres non enregistrées",
       "Taper sur une touche pour revenir au menu précedent"},
      {Notice::notEnoughRooms, 14, "Vous n'avez pas assez de chambres non enregistrées",
       "Tapez sur une touche pour revenir au menu précedent"},
  };
  for (const auto& c : cases) {
    ScriptedConsole console;
    console.press(keys::special + 1);
    NoticeScreen::show(console, c.notice);
    EXPECT_EQ(console.waits(), 1);
    const ScreenGrid& grid = console.screens().front();
    EXPECT_EQ(pageLine(grid, 9), placed(c.indent9, c.line9));
    EXPECT_EQ(pageLine(grid, 12), placed(13, c.line12));
    const std::string red = "RY" + std::string(76, 'R') + "YR";
    const std::string green = "RY" + std::string(76, 'G') + "YR";
    for (int line = 1; line <= 20; ++line) {
      EXPECT_EQ(rowColours(grid, line + 3), line == 9 || line == 12 ? red : green) << "line " << line;
    }
  }
}

}  // namespace
}  // namespace hotel::test
