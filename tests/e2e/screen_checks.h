#pragma once

#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "captured_screen.h"
#include "expected_screens.h"
#include "tmux_session.h"

namespace hotel::e2e {

// How a terminal shows one of the program's colours: a colour as
// parseCapture gives it, and whether it comes with bold.
struct Shade {
  int fg;
  bool bold;
};

// How a terminal shows the program's three colours (with 8 colours the
// bright ones are bold; with none, light red is bold).
struct Palette {
  Shade lightRed;
  Shade yellow;
  Shade lightGreen;
};

// 16 colours or more: 9, 11, 10 (SGR 91, 93, 92); direct colour: their RGB
// values; 8 colours (kEightColourTerminal, xterm, linux, putty, ansi): bold
// 1, 3, 2; no colour (vt100, vt220, xterm-mono): the terminal's own, light
// red in bold.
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
// The same to the clients menu.
void startAtClientsMenu(TmuxSession& session);
// From the program's start past its title page to the main menu.
void startAtMainMenu(TmuxSession& session);
// Types a whole line of answer and Enter.
void answerLine(TmuxSession& session, std::string_view text);
// Starts the program where the hotel is not set up, types the answer at the
// setup prompt (its echo checked at the start of the bottom row) and waits
// for the restart page.
void answerFirstRun(TmuxSession& session, std::string_view answer);
// The same from the title page of a program already started.
void answerSetup(TmuxSession& session, std::string_view answer);

// Every written cell's colour against the frame's rules: "@" of the outer
// border light red, "*" of the inner border yellow, the page's characters
// light green (light red on alert lines) but for the cells the screen
// colours on their own, no background anywhere. Blank cells carry no
// colour that shows, so only their background is checked.
// Empty when all are right; else how many are wrong and the first few.
std::string colourMismatches(const CellScreen& cells, const ExpectedScreen& expected,
                                          const Palette& palette);

}  // namespace hotel::e2e
