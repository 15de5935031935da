/*
 * Checks the title page cell by cell, once on each of two terminals: its text, its colours and
 * where the cursor rests.
 */
#include <gtest/gtest.h>

#include "param_names.h"
#include "screen_checks.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

class TitlePage : public ::testing::TestWithParam<const char*> {};

TEST_P(TitlePage, IsFramedInTheProgramsColoursWithTheLastCellEmptyAndTheCursorBottomLeft) {
  TmuxSession session(GetParam());
  session.startProgram();
  waitForTitle(session);
  // The cursor is waited for apart from the page, since the two can reach tmux at different
  // moments.
  session.waitUntil([&] { return session.cursor() == TmuxSession::Cursor{25, 1}; }, "the cursor at (25,1)");

  const CellScreen cells = session.captureCells();
  EXPECT_EQ(colourMismatches(cells, titleWithoutLetters(), paletteOf(GetParam())), "");
  // Writing to the last cell can make a terminal scroll, so the frame stops one column short.
  EXPECT_EQ(cells.at(25, 80).ch, " ");
  EXPECT_EQ(cells.at(25, 79).ch, "@");
  EXPECT_FALSE(session.exited());
}

INSTANTIATE_TEST_SUITE_P(Terminals, TitlePage, ::testing::Values(kRichTerminal, kEightColourTerminal),
                         terminalName);

}  // namespace
}  // namespace hotel::e2e
