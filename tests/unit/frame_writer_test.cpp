/*
 * Checks that FrameWriter's output, played on a small simulated terminal, leaves it showing the
 * same thing as the ScreenGrid it was given. Screens are drawn on a ScriptedConsole, whose grid
 * goes to the writer; the returned bytes go to Terminal::play, and differencesFrom lists what does
 * not match. The writer remembers the last frame, so frames must be played in the order they were
 * made, on one terminal. Other tests look at the bytes themselves, to show that unchanged content
 * is not sent again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/frame_writer.h"
#include "console/framed_screen.h"
#include "console/notice_screen.h"
#include "text/utf8.h"
#include "support/scripted_console.h"

namespace hotel::test {
namespace {

TerminalSequences ansi() {
  TerminalSequences seq;
  // Rows and columns count from 0 in the grid and from 1 in the sequences: moveTo(0, 0) gives
  // ESC[1;1H.
  seq.moveTo = [](int row, int col) { return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H"; };
  seq.forward = [](int count) { return "\x1b[" + std::to_string(count) + "C"; };
  seq.toColumn = [](int col) { return "\x1b[" + std::to_string(col + 1) + "G"; };
  seq.carriageReturn = "\r";
  seq.clearScreen = "\x1b[H\x1b[2J";
  seq.clearToLineEnd = "\x1b[K";
  seq.reset = "\x1b[m";
  seq.colourFromColour = {"\x1b[92m", "\x1b[91m", "\x1b[93m"};
  seq.colourFromReset = seq.colourFromColour;
  return seq;
}

// Just enough of a terminal to play those sequences back: it keeps what
// each cell shows and notes any write to the bottom-right cell.
struct Terminal {
  Cell cells[kRows][kColumns];
  int row = 0, col = 0;
  // Set after a character in the last column: the cursor stays there, and the wrap happens when
  // another character comes.
  bool pendingWrap = false;
  Colour colour = Colour::normal;
  bool lastCellWritten = false;

  void play(const std::string& bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
      if (bytes[pos] == '\x1b') {
        // Skips the escape and the bracket, so control starts at the first parameter or at the
        // final letter.
        pos = control(bytes, pos + 2);
      } else if (bytes[pos] == '\r') {
        col = 0, pendingWrap = false, ++pos;
      } else {
        print(utf8::next(bytes, pos));
      }
    }
  }

  // Reads the numeric parameters, applies the final letter and returns the position just after it.
  // The list starts with one 0, so ESC[m reads as {0}, a reset, and ESC[5;5H as {5, 5}.
  std::size_t control(const std::string& bytes, std::size_t pos) {
    std::vector<int> params{0};
    for (; bytes[pos] >= '0' && bytes[pos] <= ';'; ++pos) {
      if (bytes[pos] == ';') params.push_back(0);
      else params.back() = params.back() * 10 + (bytes[pos] - '0');
    }
    pendingWrap = false;
    switch (bytes[pos]) {
      // Missing or zero parameters count as 1, so a bare ESC[H goes to the top-left cell.
      case 'H': row = std::max(params[0], 1) - 1, col = params.size() > 1 ? std::max(params[1], 1) - 1 : 0; break;
      case 'C': col = std::min(kColumns - 1, col + params[0]); break;
      case 'G': col = params[0] - 1; break;
      case 'J': for (auto& line : cells) for (Cell& cell : line) cell = Cell{}; break;
      case 'K': for (int c = col; c < kColumns; ++c) cells[row][c] = Cell{}; break;
      case 'm': colour = params[0] == 0 ? Colour::normal : static_cast<Colour>(params[0] == 92 ? 10 : params[0] == 91 ? 12 : 14); break;
    }
    return pos + 1;
  }

  void print(char32_t ch) {
    if (pendingWrap) col = 0, ++row, pendingWrap = false;
    // A failed assertion returns from print, so a wrap below the last row is reported before
    // anything is written outside cells.
    ASSERT_LT(row, kRows) << "the screen scrolled";
    if (row == kRows - 1 && col == kColumns - 1) lastCellWritten = true;
    cells[row][col] = Cell{ch, colour};
    if (col == kColumns - 1) pendingWrap = true;
    else ++col;
  }

  // Differences a person would see: characters, and colours of characters.
  std::string differencesFrom(const ScreenGrid& grid) const {
    std::string found;
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kColumns; ++c) {
        const Cell& shown = cells[r][c];
        const Cell& wanted = grid.at(r, c);
        // The colour of a blank is ignored because it cannot be seen; the writer is free to leave
        // it different.
        if (shown.ch != wanted.ch || (wanted.ch != U' ' && shown.colour != wanted.colour)) {
          found += "(" + std::to_string(r + 1) + "," + std::to_string(c + 1) + ") ";
        }
      }
    }
    if (row != grid.row() || col != grid.col()) found += "cursor";
    return found;
  }
};

constexpr PageLine kPrompt[] = {{9, 14, "Veuillez saisir le numéro de la chambre (1 à 99999)"}};
constexpr PageLine kMenu[] = {{8, 27, "1 : Gestion des Clients"}, {12, 28, "Saisissez votre Choix"}};
// The same text, but red: only colours change.
constexpr PageLine kAlertMenu[] = {{8, 27, "1 : Gestion des Clients", true}, {12, 28, "Saisissez votre Choix"}};

// The writer and the terminal both last through the whole loop. Each frame lands on what earlier
// ones left, so a cell that should have been repainted and was not keeps its old content and is
// reported.
TEST(FrameWriter, EachFrameTurnsTheLastScreenIntoTheNext) {
  std::vector<ScreenGrid> screens;
  ScriptedConsole console;
  FramedScreen::show(console, {kMenu});
  screens.push_back(console.screen());
  console.press(U' ');
  NoticeScreen::show(console, {{15, "Votre choix est incorrect veuillez le ressaisir"}, kBackToMenu});
  screens.push_back(console.screen());
  FramedScreen::show(console, {kPrompt});
  screens.push_back(console.screen());
  console.write("12é");  // an answer being typed
  screens.push_back(console.screen());
  screens.push_back(ScreenGrid{});  // all blank
  // The first screen again, now drawn over a blank one; the alert menu after it has the same text
  // and differs in colour.
  screens.push_back(screens.front());
  FramedScreen::show(console, {kAlertMenu});
  screens.push_back(console.screen());

  FrameWriter writer(ansi());
  Terminal terminal;
  for (std::size_t i = 0; i < screens.size(); ++i) {
    terminal.play(writer.frame(screens[i]));
    EXPECT_EQ(terminal.differencesFrom(screens[i]), "") << "screen " << i;
  }
  EXPECT_FALSE(terminal.lastCellWritten);
}

TEST(FrameWriter, SendsNothingWhenNothingVisibleChanged) {
  ScriptedConsole console;
  FramedScreen::show(console, {kMenu});
  FrameWriter writer(ansi());
  writer.frame(console.screen());
  EXPECT_EQ(writer.frame(console.screen()), "");

  // Blanks of another colour look the same: still nothing to send.
  FramedScreen::open(console);
  // The drawing steps are called one by one so that this colour can be set between opening the
  // screen and drawing its top.
  console.colour(Colour::lightRed);
  FramedScreen::top(console);
  FramedScreen::lines(console, {kMenu}, 1, 20);
  FramedScreen::bottom(console);
  EXPECT_EQ(writer.frame(console.screen()), "");
}

TEST(FrameWriter, OneTypedCharacterCostsOnlyItself) {
  ScriptedConsole console;
  FramedScreen::show(console, {kPrompt});
  FrameWriter writer(ansi());
  writer.frame(console.screen());
  console.write("7");
  // The cursor and colour left by the prompt's frame already suit the new character, so no
  // sequence goes with it.
  EXPECT_EQ(writer.frame(console.screen()), "7");
}

TEST(FrameWriter, AForgottenScreenIsClearedAndDrawnWhole) {
  ScriptedConsole console;
  FramedScreen::show(console, {kMenu});
  FrameWriter writer(ansi());
  Terminal terminal;
  terminal.play(writer.frame(console.screen()));
  // Something else drew on the terminal meanwhile.
  terminal.play("\x1b[5;5Hgarbage");
  // Without this the writer would compare the screen with its own last frame, find no change and
  // send nothing, and the garbage would stay.
  writer.forget();
  terminal.play(writer.frame(console.screen()));
  EXPECT_EQ(terminal.differencesFrom(console.screen()), "");
}

}  // namespace
}  // namespace hotel::test
