/*
 * Feeds small hand-written captures to parseCapture and checks single cells, then whole rows of
 * text. Each case names one cell by row and column, counted from 1, and gives the character,
 * colours and boldness expected there. No tmux session is needed, so a failure here points to the
 * parsing itself.
 */
#include <gtest/gtest.h>

#include "captured_screen.h"
#include "param_names.h"

namespace hotel::e2e {
namespace {

// What the colour checks of every other test rest on: the cells read back
// from tmux's SGR output.
struct CaptureCase {
  const char* name;
  const char* captured;
  int row;
  int column;
  const char* ch;
  int fg;
  int bg;
  bool bold;
};

class CaptureParsing : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(CaptureParsing, GivesEachCellItsCharacterAndAttributes) {
  const CaptureCase& c = GetParam();
  // The grid of 3 rows by 6 columns is larger than the captures, which lets PaddedRow and
  // MissingRow look at cells that no input reached.
  const CellScreen cells = parseCapture(c.captured, 3, 6);
  const Cell& cell = cells.at(c.row, c.column);
  EXPECT_EQ(cell.ch, c.ch);
  EXPECT_EQ(cell.fg, c.fg);
  EXPECT_EQ(cell.bg, c.bg);
  EXPECT_EQ(cell.bold, c.bold);
}

// Bright codes map to 8 and up: 92 gives 92 - 90 + 8 = 10. A \x escape takes in every hex digit
// after it, so text following one must not begin with 0-9 or a-f; the t in "\xb4tel" ends it.
INSTANTIATE_TEST_SUITE_P(
    Sgr, CaptureParsing,
    ::testing::Values(CaptureCase{"BrightColours", "\x1b[91m@\x1b[93m*\x1b[92mx", 1, 3, "x", 10, -1, false},
                      CaptureCase{"BrightRed", "\x1b[91m@\x1b[93m*\x1b[92mx", 1, 1, "@", 9, -1, false},
                      CaptureCase{"BoldBasic", "\x1b[1m\x1b[31m@", 1, 1, "@", 1, -1, true},
                      CaptureCase{"CombinedParameters", "\x1b[1;33m*", 1, 1, "*", 3, -1, true},
                      CaptureCase{"ResetClearsAll", "\x1b[1m\x1b[31m@\x1b[0mx", 1, 2, "x", -1, -1, false},
                      CaptureCase{"Palette256", "\x1b[38;5;196ma\x1b[39mb", 1, 1, "a", 196, -1, false},
                      CaptureCase{"DefaultAgain", "\x1b[38;5;196ma\x1b[39mb", 1, 2, "b", -1, -1, false},
                      CaptureCase{"Background", "\x1b[44mz", 1, 1, "z", -1, 4, false},
                      CaptureCase{"CarriesOverRows", "\x1b[32mab\ncd", 2, 1, "c", 2, -1, false},
                      CaptureCase{"Utf8IsOneCell", "h\xc3\xb4tel", 1, 3, "t", -1, -1, false},
                      CaptureCase{"Utf8Character", "h\xc3\xb4tel", 1, 2, "\xc3\xb4", -1, -1, false},
                      CaptureCase{"PaddedRow", "ab", 1, 6, " ", -1, -1, false},
                      CaptureCase{"MissingRow", "ab\n", 3, 1, " ", -1, -1, false}),
    NamedParam());

TEST(CapturedScreen, TextRowsArePaddedToTheWidth) {
  const Screen screen = parseCapture("\x1b[92mab\n\xc3\xa9", 2, 4).text();
  EXPECT_EQ(screen.row(1), "ab  ");
  // Padding counts cells, not bytes: the two-byte character fills one cell, and three blanks make
  // up the width of 4.
  EXPECT_EQ(screen.row(2), "\xc3\xa9   ");
  EXPECT_TRUE(screen.contains("b "));
}

}  // namespace
}  // namespace hotel::e2e
