/*
 * Decides whether a pane shows the page a test expects, first by its characters and then by its
 * colours, and brings a started program to a known menu. The character checks are predicates that
 * the wait functions hand to the session, while the colour check works on a capture by cells and
 * returns a text, so the caller chooses how to fail. The start helpers build on one another: each
 * waits for the page it expects before sending the key that leaves it, so that no key goes to a
 * page that has not come yet.
 */
#include "screen_checks.h"

#include <algorithm>

namespace hotel::e2e {

namespace {

// Positions count from 1 on a page of 25 rows by 80 columns. Row 1, column 2 passes both border
// tests, so a caller has to ask for the outer border first.
bool isOuterBorder(int row, int column) { return row == 1 || row == 25 || column == 1 || column == 80; }
bool isInnerBorder(int row, int column) { return row == 2 || row == 24 || column == 2 || column == 79; }

std::string described(const Cell& cell) {
  return "\"" + cell.ch + "\" fg " + std::to_string(cell.fg) + " bg " + std::to_string(cell.bg) +
         (cell.bold ? " bold" : "");
}

Shade shadeOf(const Palette& palette, PageColour colour) {
  switch (colour) {
    case PageColour::lightRed: return palette.lightRed;
    case PageColour::yellow: return palette.yellow;
    case PageColour::lightGreen: break;
  }
  return palette.lightGreen;
}

}  // namespace

Palette paletteOf(std::string_view term) {
  // Names are compared whole, not by prefix: "xterm-direct" does not match "xterm" here and
  // reaches its own line below. A name in none of the lists gets the 16-colour palette of the last
  // return.
  for (const std::string_view eight : {std::string_view(kEightColourTerminal), std::string_view("xterm"),
                                       std::string_view("linux"), std::string_view("putty"), std::string_view("ansi")}) {
    if (term == eight) return {{1, true}, {3, true}, {2, true}};
  }
  for (const std::string_view none : {"vt100", "vt220", "xterm-mono"}) {
    if (term == none) return {{kDefaultColour, true}, {kDefaultColour, false}, {kDefaultColour, false}};
  }
  if (term == "xterm-direct") return {{trueColour(0xFF5555), false}, {trueColour(0xFFFF55), false}, {trueColour(0x55FF55), false}};
  return {{9, false}, {11, false}, {10, false}};
}

bool shows(const Screen& screen, const ExpectedScreen& expected) { return screen.rows() == expected.rows; }

bool showsTitle(const Screen& screen) {
  static const ExpectedScreen title = titleWithoutLetters();
  // The height, and below it each row's width, are compared before anything is indexed, since the
  // loops run over the shown screen but also index the expected one.
  if (screen.height() != static_cast<int>(title.rows.size())) return false;
  bool lettersOnLine1 = false;
  bool lettersOnLine13 = false;
  for (int row = 1; row <= screen.height(); ++row) {
    const std::vector<std::string> shown = characters(screen.row(row));
    const std::vector<std::string> wanted = characters(title.rows[static_cast<std::size_t>(row - 1)]);
    if (shown.size() != wanted.size()) return false;
    for (int column = 1; column <= static_cast<int>(shown.size()); ++column) {
      const std::string& ch = shown[static_cast<std::size_t>(column - 1)];
      if (!isTitleLetterCell(row, column)) {
        if (ch != wanted[static_cast<std::size_t>(column - 1)]) return false;
        continue;
      }
      if (ch != "#" && ch != " ") return false;
      if (ch == "#" && row == rowOfLine(1)) lettersOnLine1 = true;
      if (ch == "#" && row == rowOfLine(13)) lettersOnLine13 = true;
    }
  }
  // Blanks alone satisfy the letters' cells, so without these two flags a title page whose letters
  // are not drawn yet would pass.
  return lettersOnLine1 && lettersOnLine13;
}

Screen waitForScreen(TmuxSession& session, const ExpectedScreen& expected, std::source_location where) {
  // The expected rows go into the failure message between bars, which makes blanks at the end of a
  // row visible.
  std::string what = "the " + expected.name + ":\n";
  for (const std::string& row : expected.rows) what += "|" + row + "|\n";
  return session.waitFor([&expected](const Screen& screen) { return shows(screen, expected); }, what, where);
}

Screen waitForTitle(TmuxSession& session, std::source_location where) {
  return session.waitFor(showsTitle, "the title page", where);
}

std::string colourMismatches(const CellScreen& cells, const ExpectedScreen& expected, const Palette& palette) {
  std::vector<std::string> wrong;
  for (int row = 1; row <= cells.height(); ++row) {
    const int line = row - 3;
    const bool alert = std::find(expected.alertLines.begin(), expected.alertLines.end(), line) !=
                       expected.alertLines.end();
    for (int column = 1; column <= cells.width(); ++column) {
      const Cell& cell = cells.at(row, column);
      const std::string at = "(" + std::to_string(row) + "," + std::to_string(column) + ") ";
      // This comes before blanks are skipped, because a blank still shows its background.
      if (cell.bg != kDefaultColour) wrong.push_back(at + "background set: " + described(cell));
      if (cell.ch == " ") continue;
      Shade shade = palette.lightGreen;
      if (isOuterBorder(row, column)) {
        shade = palette.lightRed;
      } else if (isInnerBorder(row, column)) {
        shade = palette.yellow;
      } else if (alert) {
        shade = palette.lightRed;
      }
      // These ranges are applied last, so they override the alert colour, and a later range
      // overrides an earlier one. `to` is excluded: from 0 to 4 colours columns 3 to 6.
      for (const ColouredCells& part : expected.coloured) {
        const int cell = column - 3;
        if (part.line == line && cell >= part.from && cell < part.to) shade = shadeOf(palette, part.colour);
      }
      if (cell.fg != shade.fg || cell.bold != shade.bold) {
        wrong.push_back(at + described(cell) + ", want fg " + std::to_string(shade.fg) + (shade.bold ? " bold" : ""));
      }
    }
  }
  if (wrong.empty()) return "";
  std::string text = std::to_string(wrong.size()) + " cells wrong:";
  // At most ten are listed, but the count in the first line covers them all.
  for (std::size_t i = 0; i < wrong.size() && i < 10; ++i) text += "\n  " + wrong[i];
  return text;
}

void startAtMainMenu(TmuxSession& session) {
  session.startProgram();
  waitForTitle(session);
  session.sendKeys({"Space"});
  waitForScreen(session, mainMenu());
}

namespace {

// From the program's start to the menu that this key of the main menu shows.
void startAtMenu(TmuxSession& session, std::string_view key, const ExpectedScreen& menu) {
  startAtMainMenu(session);
  session.sendKeys({key});
  waitForScreen(session, menu);
}

}  // namespace

void startAtRoomsMenu(TmuxSession& session) { startAtMenu(session, "2", roomsMenu()); }

void startAtClientsMenu(TmuxSession& session) { startAtMenu(session, "1", clientsMenu()); }

void answerLine(TmuxSession& session, std::string_view text) {
  session.sendLiteral(text);
  session.sendKeys({"Enter"});
}

void answerFirstRun(TmuxSession& session, std::string_view answer) {
  session.startProgram();
  answerSetup(session, answer);
}

void answerSetup(TmuxSession& session, std::string_view answer) {
  waitForTitle(session);
  session.sendKeys({"Space"});
  waitForScreen(session, setupPrompt());
  // The answer echoes at the start of the bottom row, over the border.
  session.sendLiteral(answer);
  const std::string echo = std::string(answer) + "@@@";
  // For the answer "5" the bottom row must start with "5@@@": the border right after the answer
  // shows that it has echoed whole and nothing follows it. Enter is sent only then.
  session.waitFor([&echo](const Screen& s) { return s.row(25).starts_with(echo); }, "the echo of the answer");
  session.sendKeys({"Enter"});
  waitForScreen(session, restartPage());
}

}  // namespace hotel::e2e
