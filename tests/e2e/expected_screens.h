#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hotel::e2e {

// One line of a page: its number (1 to 20), its indent and its text.
struct PageLine {
  int line;
  int indent;
  std::string_view text;
};

// The program's three colours.
enum class PageColour { lightRed, yellow, lightGreen };

// Cells of a page line drawn in a colour of their own: the line (1 to 20)
// and its cells from `from` up to, not including, `to` (0 to 75).
struct ColouredCells {
  int line;
  int from;
  int to;
  PageColour colour;
};

// A framed screen as the program must show it: 25 rows of 80 characters
// (UTF-8), the page lines drawn in light red, and the cells drawn in a
// colour of their own.
struct ExpectedScreen {
  std::string name;
  std::vector<std::string> rows;
  std::vector<int> alertLines;
  std::vector<ColouredCells> coloured = {};
};

// The line every list's page ends with, above the lower rule line.
inline constexpr std::string_view kPagingHint = "Tapez + ou - pour changer de page, ou P et son numéro (P12)";

// The 80x25 frame around a page: rule lines on 2 and 19 unless
// `ruled` is false, every line not given blank.
ExpectedScreen framedScreen(std::string name, const std::vector<PageLine>& lines, bool ruled = true,
                            std::vector<int> alertLines = {});

// The screen row (1 to 25) and column (1 to 80) of a page line and column.
inline constexpr int rowOfLine(int line) { return line + 3; }
inline constexpr int columnOfPageColumn(int column) { return column + 2; }

ExpectedScreen setupPrompt();
ExpectedScreen restartPage();
ExpectedScreen mainMenu();
ExpectedScreen clientsMenu();
ExpectedScreen roomsMenu();
// A notice: its text in red on line 9 at `indent`, and on line 12 that
// any key goes back to the menu.
ExpectedScreen backToMenuNotice(std::string name, int indent, std::string_view text);
ExpectedScreen wrongKeyNotice();
ExpectedScreen noRoomLeftNotice();
ExpectedScreen notEnoughRoomsNotice();
// The four prompts of a registration: 1 type, 2 number, 3 capacity, 4 price.
ExpectedScreen roomPrompt(int screen);
// The capacity page, with the count of unregistered rooms as shown (a
// count of up to 7 characters, which keeps the row within 79 columns).
ExpectedScreen capacityPage(std::string_view unregistered);

// The title page with its block letters left out: the building (page
// columns 48-66 of lines 1-11), the 26 "~" of line 9, the rule line 19 and
// the frame; the letters' places (see isTitleLetterCell) are blank.
ExpectedScreen titleWithoutLetters();
// Whether a screen cell is where the title's block letters and number are:
// page columns 10-44 of lines 1-7 and 11-17, 48-68 of lines 13-17.
bool isTitleLetterCell(int row, int column);

// The number of characters (code points) in a UTF-8 text.
int characterCount(std::string_view utf8);
// A UTF-8 text with spaces after it up to `width` characters.
std::string padded(std::string text, int width);
// The characters of a UTF-8 text, one string each.
std::vector<std::string> characters(std::string_view utf8);

}  // namespace hotel::e2e
