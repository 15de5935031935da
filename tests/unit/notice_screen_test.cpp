/*
 * Shows a two-line notice on a scripted console, lets a single key dismiss it, then compares the
 * captured screen with the expected text and colours of the page.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/notice_screen.h"
#include "text/utf8.h"
#include "support/scripted_console.h"

namespace hotel::test {
namespace {

// Pads to the page's 76 cells by display width, not bytes, so "à" at indent 70 counts as one cell
// and gets 5 spaces after it. Indent plus width must not pass 76.
std::string placed(int indent, const std::string& text) {
  return std::string(indent, ' ') + text + std::string(76 - indent - utf8::width(text), ' ');
}

TEST(NoticeScreen, TwoRedLinesThenGreenAgainAndOneKeyDismisses) {
  const struct {
    int indent9;
    std::string line9;
    int indent12;
    std::string line12;
  } cases[] = {
      {15, "Votre choix est incorrect veuillez le ressaisir", 13,
       "Taper sur une touche pour revenir au menu précedent"},
      {14, "Vous n'avez pas assez de chambres non enregistrées", 13,
       "Tapez sur une touche pour revenir au menu précedent"},
      {0, "", 70, "à"},
  };
  for (const auto& c : cases) {
    ScriptedConsole console;
    console.press(keys::special + 1);
    NoticeScreen::show(console, {{c.indent9, c.line9}, {c.indent12, c.line12}});
    EXPECT_EQ(console.waits(), 1);
    const ScreenGrid& grid = console.screens().front();
    EXPECT_EQ(pageLine(grid, 9), placed(c.indent9, c.line9));
    EXPECT_EQ(pageLine(grid, 12), placed(c.indent12, c.line12));
    const std::string red = "RY" + std::string(76, 'R') + "YR";
    const std::string green = "RY" + std::string(76, 'G') + "YR";
    for (int line = 1; line <= 20; ++line) {
      EXPECT_EQ(rowColours(grid, line + 3), line == 9 || line == 12 ? red : green) << "line " << line;
    }
  }
}

}  // namespace
}  // namespace hotel::test
