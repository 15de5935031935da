#pragma once

#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "captured_screen.h"
#include "expected_screens.h"
#include "tmux_session.h"

namespace hotel::e2e {

// How a terminal shows the program's three colours: palette numbers, and
// whether they come with bold (with 8 colours the bright ones are bold).
struct Palette {
  int lightRed;
  int yellow;
  int lightGreen;
  bool bold;
};

// kRichTerminal: 9, 11, 10 (SGR 91, 93, 92); kEightColourTerminal: bold 1, 3, 2.
Palette paletteOf(std::string_view term);

bool shows(const Screen& screen, const ExpectedScreen& expected);
// The title page: titleWithoutLetters() everywhere but the letters' places,
// which hold "#" and blanks only, some "#" on each of lines 1 and 13.
bool showsTitle(const Screen& screen);

// Waits until the pane shows exactly the expected screen.
Screen waitForScreen(TmuxSession& session, const ExpectedScreen& expected,
                     std::source_location where = std::source_location::current());
Screen waitForTitle(TmuxSession& session, std::source_location where = std::source_location::current());
// Starts the program on a set-up hotel and goes past the title page to the
// rooms menu.
void startAtRoomsMenu(TmuxSession& session);
// Starts the program where the hotel is not set up, types the answer at the
// setup prompt (its echo checked at the start of the bottom row) and waits
// for the restart page.
void answerFirstRun(TmuxSession& session, std::string_view answer);

// Every written cell's colour against the frame's rules: "@" of the outer
// border light red, "*" of the inner border yellow, the page's characters
// light green (light red on alert lines), no background anywhere. Blank
// cells carry no colour that shows, so only their background is checked.
// Empty when all are right; else how many are wrong and the first few.
std::string colourMismatches(const CellScreen& cells, const ExpectedScreen& expected,
                                          const Palette& palette);

}  // namespace hotel::e2e
