/*
 * Drives the capacity page through a tmux session and checks the screens and the two counter
 * files. Each test writes init.ini (the capacity) and init.txt (the unregistered rooms) first,
 * then has openCapacityPage bring the session to the page. From there it waits for an expected
 * screen before it types or compares anything. One suite compares the files after a request, the
 * other how the page draws the count.
 */
#include <gtest/gtest.h>

#include <string>

#include "param_names.h"
#include "screen_checks.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

void openCapacityPage(TmuxSession& session) {
  startAtRoomsMenu(session);
  session.sendKeys({"4"});
}

// Capacity 10 with 4 rooms unregistered: 6 registered.
struct CapacityCase {
  const char* name;
  const char* typed;
  const char* unregistered;  // init.txt afterwards
  const char* capacity;      // init.ini afterwards
  bool refused;
};

class CapacityChange : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(CapacityChange, UpdatesBothCountersOrRefusesWithTheNotice) {
  const CapacityCase& c = GetParam();
  TmuxSession session;
  session.writeFile("init.ini", "10");
  session.writeFile("init.txt", "4");
  openCapacityPage(session);
  waitForScreen(session, capacityPage("4"));
  session.sendLiteral(c.typed);
  session.sendKeys({"Enter"});
  if (c.refused) {
    waitForScreen(session, notEnoughRoomsNotice());
    session.sendKeys({"Space"});
  }
  // Accepted or refused, a request ends at the rooms menu. Waiting for it keeps the files from
  // being read while the page is still handling the input.
  waitForScreen(session, roomsMenu());
  EXPECT_EQ(session.readFile("init.txt"), c.unregistered);
  EXPECT_EQ(session.readFile("init.ini"), c.capacity);
}

// The 6 registered rooms stay fixed, so an accepted capacity leaves itself minus 6 unregistered:
// 15 gives 9, 7 gives 1. Asking for exactly 6 is refused, and both files keep 4 and 10.
INSTANTIATE_TEST_SUITE_P(Requests, CapacityChange,
                         ::testing::Values(CapacityCase{"Raise", "15", "9", "15", false},
                                           CapacityCase{"Lower", "7", "1", "7", false},
                                           CapacityCase{"LowerToTheRegistered", "6", "4", "10", true},
                                           CapacityCase{"Same", "10", "4", "10", false}),
                         NamedParam());

// The count's line ends in a line break: its row has no right border, the
// next row's left border is in place, and the frame keeps its colours.
class CapacityPage : public ::testing::TestWithParam<const char*> {};

TEST_P(CapacityPage, HasNoRightBorderOnTheCountsRow) {
  const std::string unregistered = GetParam();
  TmuxSession session;
  session.writeFile("init.ini", "2000000");
  session.writeFile("init.txt", unregistered);
  openCapacityPage(session);
  const ExpectedScreen page = capacityPage(unregistered);
  const Screen screen = waitForScreen(session, page);
  const int row = rowOfLine(9);
  // These indices count from 0, so they are the 79th and 80th characters of the row.
  EXPECT_EQ(characters(screen.row(row)).at(78), " ");
  EXPECT_EQ(characters(screen.row(row)).at(79), " ");
  EXPECT_EQ(screen.row(row + 1).substr(0, 2), "@*");
  EXPECT_EQ(colourMismatches(session.captureCells(), page, paletteOf(kRichTerminal)), "");
  session.waitUntil([&] { return session.cursor() == TmuxSession::Cursor{25, 1}; }, "the cursor at (25,1)");
}

INSTANTIATE_TEST_SUITE_P(Counts, CapacityPage, ::testing::Values("4", "-12", "1234567"), textName);

}  // namespace
}  // namespace hotel::e2e
