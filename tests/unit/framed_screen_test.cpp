#include <gtest/gtest.h>

#include <string>

#include "console/framed_screen.h"
#include "support/scripted_console.h"

namespace hotel::test {
namespace {

const std::string kBorder(80, '@');
const std::string kStars = "@" + std::string(78, '*') + "@";
const std::string kEmptyRow = "@*" + std::string(76, ' ') + "*@";
// 9 + 59 + 8 makes 76 cells, the width left between the two border cells on each side.
const std::string kRule = std::string(9, ' ') + std::string(59, '~') + std::string(8, ' ');

constexpr PageLine kSample[] = {
    {1, 0, "first line, flush left"},
    {9, 14, "une ligne accentuée : é à ô"},
    {12, 3, "an alert", true},
    {20, 76 - 4, "last"},
};

struct RowCase {
  int row;
  std::string text;
  std::string colours;
};

// Colours of a row inside the frame, one letter a cell: red and yellow border cells around 76
// cells of one colour.
std::string sideColours(char middle) { return "RY" + std::string(76, middle) + "YR"; }

TEST(FramedScreen, DrawsEveryRowOfTheFrameAroundThePage) {
  ScriptedConsole console;
  FramedScreen::show(console, {kSample});
  const ScreenGrid& grid = console.screen();

  // Texts are measured in cells, not bytes: the accented line takes 27, so 14 + 27 + 35 fills the
  // 76. A dot in the colours stands for a cell that was not drawn, as at the end of row 25.
  const RowCase cases[] = {
      {1, kBorder, std::string(80, 'R')},
      {2, kStars, "R" + std::string(78, 'Y') + "R"},
      {3, kEmptyRow, sideColours('Y')},
      {4, "@*first line, flush left" + std::string(54, ' ') + "*@", sideColours('G')},
      {5, "@*" + kRule + "*@", sideColours('G')},
      {12, "@*" + std::string(14, ' ') + "une ligne accentuée : é à ô" + std::string(35, ' ') + "*@",
       sideColours('G')},
      {15, "@*   an alert" + std::string(65, ' ') + "*@", sideColours('R')},
      {16, kEmptyRow, sideColours('G')},
      {22, "@*" + kRule + "*@", sideColours('G')},
      {23, "@*" + std::string(72, ' ') + "last*@", sideColours('G')},
      {24, kStars, "R" + std::string(78, 'Y') + "R"},
      {25, std::string(79, '@') + " ", std::string(79, 'R') + "."},
  };
  for (const RowCase& c : cases) {
    EXPECT_EQ(rowText(grid, c.row), c.text) << "row " << c.row;
    EXPECT_EQ(rowColours(grid, c.row), c.colours) << "row " << c.row;
  }
  EXPECT_FALSE(grid.overflowed());
  // The grid counts from 0, so this is the 25th row, with the cursor back at its start.
  EXPECT_EQ(grid.row(), 24);
  EXPECT_EQ(grid.col(), 0);
  EXPECT_EQ(grid.colour(), Colour::lightRed);
}

TEST(FramedScreen, BlankUnruledPageShowsOnlyTheBorder) {
  ScriptedConsole console;
  // The false turns the rules off, so rows 5 and 22 are blank like the rest.
  FramedScreen::show(console, {{}, false});
  for (int row = 3; row <= 23; ++row) EXPECT_EQ(rowText(console.screen(), row), kEmptyRow) << row;
  EXPECT_FALSE(console.screen().overflowed());
}

TEST(FramedScreen, OpenLineEndsInALineBreakWithoutTheRightBorder) {
  ScriptedConsole console;
  FramedScreen::open(console);
  FramedScreen::top(console);
  FramedScreen::lines(console, {{}}, 1, 8);
  FramedScreen::openLine(console, "  short");
  FramedScreen::lines(console, {{}}, 10, 20);
  FramedScreen::bottom(console);
  const ScreenGrid& grid = console.screen();
  EXPECT_EQ(rowText(grid, 12), "@*  short" + std::string(71, ' '));
  EXPECT_EQ(rowColours(grid, 12), "RYGGGGGGG" + std::string(71, '.'));
  EXPECT_EQ(rowText(grid, 13), kEmptyRow);
  EXPECT_EQ(rowText(grid, 25), std::string(79, '@') + " ");
  EXPECT_FALSE(grid.overflowed());
}

// A line's coloured parts change the colour of their text's cells and of
// nothing else: the same page without them differs in those cells only.
TEST(FramedScreen, ColouredPartsColourTheirCellsOfTheTextAndNothingElse) {
  // Bounds are page columns with the end excluded, and the indent counts. With the text starting
  // in column 5, {7, 9} colours its third and fourth characters and {12, 13} its last.
  constexpr ColouredPart kMiddle[] = {{7, 9, Colour::yellow}, {12, 13, Colour::lightRed}};
  // Past the text's end and past the page's edge: the fill and the border
  // keep their colours.
  constexpr ColouredPart kPastTheEnd[] = {{70, 200, Colour::yellow}};
  // The part's own colour wins over the alert's red: "alerte" starts in column 2, so columns 4 and
  // 5 turn green.
  constexpr ColouredPart kOnAnAlert[] = {{4, 6, Colour::lightGreen}};
  // An open line has no right border, so its text runs to column 76. The part from 75 to 79 is cut
  // there to two cells, and the row's last cell stays undrawn.
  constexpr ColouredPart kOnAnOpenLine[] = {{0, 3, Colour::yellow}, {75, 79, Colour::lightRed}};
  const std::string longText(90, 'x');
  const struct {
    PageLine line;
    int row;
    std::string colours;
  } cases[] = {
      {{.number = 4, .indent = 5, .text = "RR..PP..", .parts = kMiddle}, 7,
       "RY" + std::string(7, 'G') + "YY" + "GGG" + "R" + std::string(63, 'G') + "YR"},
      {{.number = 6, .indent = 72, .text = "abcd", .parts = kPastTheEnd}, 9, "RY" + std::string(72, 'G') + "YYYYYR"},
      {{.number = 8, .indent = 60, .text = longText, .parts = kPastTheEnd}, 11,
       "RY" + std::string(70, 'G') + std::string(6, 'Y') + "YR"},
      {{.number = 10, .indent = 2, .text = "alerte", .alert = true, .parts = kOnAnAlert}, 13,
       "RY" + std::string(4, 'R') + "GG" + std::string(70, 'R') + "YR"},
      {{.number = 12, .indent = 0, .text = longText, .open = true, .parts = kOnAnOpenLine}, 15,
       "RY" + std::string("YYY") + std::string(72, 'G') + "RR" + "."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    PageLine plain = c.line;
    plain.parts = {};
    const PageLine coloured[] = {c.line};
    const PageLine uncoloured[] = {plain};
    ScriptedConsole withParts;
    ScriptedConsole without;
    FramedScreen::show(withParts, {coloured});
    FramedScreen::show(without, {uncoloured});
    EXPECT_EQ(rowColours(withParts.screen(), c.row), c.colours);
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(rowText(withParts.screen(), row), rowText(without.screen(), row)) << row;
      if (row != c.row) {
        EXPECT_EQ(rowColours(withParts.screen(), row), rowColours(without.screen(), row)) << row;
      }
    }
    EXPECT_FALSE(withParts.screen().overflowed());
  }
}

TEST(ScreenGrid, WritingTheLastCellOrPastTheLastRowIsAnOverflow) {
  ScreenGrid grid;
  // Fills 1999 of the 2000 cells, the most a screen can hold without an overflow.
  grid.repeat(U'x', kColumns * kRows - 1);
  EXPECT_FALSE(grid.overflowed());
  grid.write("y");
  EXPECT_TRUE(grid.overflowed());
  // The refused character is not stored: the last cell is still blank.
  EXPECT_EQ(grid.at(kRows - 1, kColumns - 1).ch, U' ');

  ScreenGrid feeds;
  // 24 line feeds lead from the first row to the last; the next one has nowhere to go.
  for (int i = 0; i < kRows - 1; ++i) feeds.lineFeed();
  EXPECT_FALSE(feeds.overflowed());
  feeds.lineFeed();
  EXPECT_TRUE(feeds.overflowed());
}

}  // namespace
}  // namespace hotel::test
