#include <gtest/gtest.h>

#include "param_names.h"
#include "screen_checks.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

// The program told it runs on each of these terminals, in a tmux pane,
// which takes their sequences: the title page, a menu and a notice with
// its red lines come out cell for cell, in the colours that terminal has.
// Only tmux's understanding of them is tried here; the terminfo sweep
// plays every entry in a model of that very terminal.
class TerminalTypes : public ::testing::TestWithParam<const char*> {};

TEST_P(TerminalTypes, ShowTheScreensCellForCellInTheirOwnColours) {
  TmuxSession session(GetParam());
  session.writeFile("init.ini", "10");
  session.writeFile("init.txt", "4");
  session.startProgram();
  waitForTitle(session);
  session.waitUntil([&] { return session.cursor() == TmuxSession::Cursor{25, 1}; }, "the cursor at (25,1)");
  const Palette palette = paletteOf(GetParam());
  EXPECT_EQ(colourMismatches(session.captureCells(), titleWithoutLetters(), palette), "");
  session.sendKeys({"Space"});
  waitForScreen(session, mainMenu());
  EXPECT_EQ(colourMismatches(session.captureCells(), mainMenu(), palette), "");
  session.sendKeys({"x"});
  waitForScreen(session, wrongKeyNotice());
  EXPECT_EQ(colourMismatches(session.captureCells(), wrongKeyNotice(), palette), "");
  session.sendKeys({"Space"});
  waitForScreen(session, mainMenu());
  EXPECT_EQ(session.cursor(), (TmuxSession::Cursor{25, 1}));
  session.sendKeys({"q"});
  EXPECT_EQ(session.waitForExit(), 1);
}

INSTANTIATE_TEST_SUITE_P(Terminfo, TerminalTypes,
                         ::testing::Values("vt100", "vt220", "xterm", "xterm-256color", "xterm-direct", "screen",
                                           "tmux-256color", "linux", "rxvt-unicode", "putty", "ansi", "xterm-mono"),
                         textName);

}  // namespace
}  // namespace hotel::e2e
