#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/columns.h"
#include "console/framed_screen.h"
#include "support/scripted_console.h"

namespace hotel::test {
namespace {

TEST(Columns, EachValueIsCutToItsColumnInCellsAndNeverMovesTheNext) {
  constexpr Column kColumns[] = {{2, 5}, {8, 4}};
  const struct {
    std::vector<std::string> values;
    std::string line;
  } cases[] = {
      {{"12", "ab"}, "  12    ab"},
      {{"123456789", "abcdefgh"}, "  12345 abcd"},
      {{"éléphant", "àà"}, "  éléph àà"},         // two bytes, one cell each
      {{"abcd\xC3\xA9z", "x"}, "  abcdé x"},       // the cut falls after the é, never inside it
      {{"ab\xC3", "x"}, "  ab\xEF\xBF\xBD   x"},   // a character cut short in the file
      {{"a\x1B[2Jb", "\tx"}, "  a\xEF\xBF\xBD[2J \xEF\xBF\xBDx"},  // controls never reach the terminal
      {{"日本", "x"}, "  \xEF\xBF\xBD\xEF\xBF\xBD    x"},           // wide characters would shift the frame
      {{"", "x"}, "        x"},
      {{"solo"}, "  solo"},  // a column with no value stays blank
      {{"a", "b", "past the last column"}, "  a     b"},
  };
  for (const auto& c : cases) EXPECT_EQ(columnLine(kColumns, c.values), c.line) << c.line;
}

// A column that marks its cuts ends a cut value in the mark, in the
// column's last cell; a value that fits is shown whole, mark or not.
TEST(Columns, AValueCutToAMarkingColumnEndsInTheCutMark) {
  constexpr Column kColumns[] = {{1, 5, "Type", true}, {7, 4, "", true}, {73, 6, "", true}};
  const struct {
    std::vector<std::string> values;
    std::string line;
  } cases[] = {
      {{"suite", "abcd"}, " suite abcd"},
      {{"suite-junior", "abcde"}, " suit… abc…"},
      {{"éléphant", "日本語xy"}, " élép… \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD…"},
      // Cut at the page's edge first: the mark takes the last cell there.
      {{"", "", "abcdef"}, std::string(73, ' ') + "ab…"},
      {{"", "", "abc"}, std::string(73, ' ') + "abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(columnLine(kColumns, c.values), c.line) << c.line;
}

TEST(Columns, TheHeadingLineAndThePageEdge) {
  constexpr Column kColumns[] = {{0, 8, "Numéro"}, {70, 20, "Client très long"}, {5, 4, "Hors"}};
  // The second column is cut at the page's edge, the third starts inside a
  // column already drawn and is left out.
  EXPECT_EQ(headingLine(kColumns), "Numéro" + std::string(64, ' ') + "Client");
}

TEST(Columns, AFullLineOfColumnsKeepsTheFrameWhole) {
  constexpr Column kColumns[] = {{0, 40}, {40, 40}};
  const std::vector<std::string> values = {std::string(60, 'x'), std::string(60, 'y')};
  ScriptedConsole console;
  PageLines lines;
  lines.add({.number = 5, .indent = 0}, columnLine(kColumns, values));
  FramedScreen::show(console, lines.page());
  EXPECT_EQ(pageLine(console.screen(), 5), std::string(40, 'x') + std::string(36, 'y'));
  EXPECT_EQ(rowText(console.screen(), 8).substr(78), "*@");
  EXPECT_FALSE(console.screen().overflowed());
}

TEST(PageLines, KeepTheirTextsAndCutThemToTheirRoom) {
  ScriptedConsole console;
  PageLines lines;
  // Short texts live inside their string: they must not move as more come.
  for (int number = 1; number <= 20; ++number) lines.add({.number = number, .indent = 1}, std::to_string(number));
  lines.add({.number = 9, .indent = 70, .alert = true}, "beyond the edge");  // shadowed by line 9 above
  FramedScreen::show(console, lines.page(false));
  for (int number = 1; number <= 20; ++number) {
    const std::string text = " " + std::to_string(number);
    EXPECT_EQ(pageLine(console.screen(), number), text + std::string(76 - text.size(), ' ')) << number;
  }

  ScriptedConsole cut;
  PageLines longLines;
  longLines.add({.number = 4, .indent = 70, .alert = true}, "éééééééééé");
  longLines.add({.number = 9, .indent = 60, .open = true}, std::string(30, 'o'));
  FramedScreen::show(cut, longLines.page());
  const ScreenGrid& grid = cut.screen();
  EXPECT_EQ(rowText(grid, 7), "@*" + std::string(70, ' ') + "éééééé*@");
  EXPECT_EQ(rowColours(grid, 7), "RY" + std::string(76, 'R') + "YR");
  EXPECT_EQ(rowText(grid, 12), "@*" + std::string(60, ' ') + std::string(17, 'o') + " ");
  EXPECT_EQ(rowText(grid, 13), "@*" + std::string(76, ' ') + "*@");
  EXPECT_EQ(rowText(grid, 25), std::string(79, '@') + " ");
  EXPECT_FALSE(grid.overflowed());
}

}  // namespace
}  // namespace hotel::test
