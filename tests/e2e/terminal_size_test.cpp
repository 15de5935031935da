#include <gtest/gtest.h>

#include <string>

#include "pane_process.h"
#include "param_names.h"
#include "same_screen.h"
#include "screen_checks.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

struct Size {
  int width;
  int height;
};

void resize(TmuxSession& session, Size size) {
  session.tmux({"resize-window", "-x", std::to_string(size.width), "-y", std::to_string(size.height)});
}

CellScreen captureAt(TmuxSession& session, Size size) {
  return parseCapture(session.tmux({"capture-pane", "-p", "-e", "-N"}), size.height, size.width);
}

void waitForCorner(TmuxSession& session, Size size, const CellScreen& expected, const std::string& what) {
  session.waitUntil([&] { return showsInCorner(captureAt(session, size), expected); }, what);
}

constexpr Size kNormal{TmuxSession::kWidth, TmuxSession::kHeight};
constexpr Size kLarger{100, 30};
constexpr Size kSmaller{70, 20};

bool showsEnlargeRequest(const Screen& screen) {
  const auto padded = [](std::string text) {
    return text + std::string(static_cast<std::size_t>(kSmaller.width - characterCount(text)), ' ');
  };
  for (int row = 1; row <= screen.height(); ++row) {
    const std::string wanted = row == 1   ? padded("Agrandissez la fenêtre à 80 colonnes sur 25 lignes.")
                               : row == 3 ? padded("Q : Quitter le Programme")
                                          : padded("");
    if (screen.row(row) != wanted) return false;
  }
  return true;
}

void waitForEnlargeRequest(TmuxSession& session) {
  session.waitUntil([&] { return showsEnlargeRequest(captureAt(session, kSmaller).text()); },
                    "the request to enlarge the window");
}

// At the capacity page with "12" typed: the screen that must come back
// whole, the typed answer with it.
CellScreen startTypingACapacity(TmuxSession& session) {
  session.writeFile("init.ini", "10");
  session.writeFile("init.txt", "4");
  startAtRoomsMenu(session);
  session.sendKeys({"4"});
  waitForScreen(session, capacityPage("4"));
  session.sendLiteral("12");
  session.waitFor([](const Screen& s) { return s.row(25).starts_with("12@"); }, "the echo of 12");
  return session.captureCells();
}

TEST(TerminalSize, ALargerWindowShowsTheScreenInTheTopLeftCornerAndNothingBeyond) {
  TmuxSession session;
  const CellScreen page = startTypingACapacity(session);
  const TmuxSession::Cursor cursor = session.cursor();
  resize(session, kLarger);
  waitForCorner(session, kLarger, page, "the capacity page alone in the corner of 100x30");
  session.waitUntil([&] { return session.cursor() == cursor; }, "the cursor where it was");
  resize(session, kNormal);
  waitForCorner(session, kNormal, page, "the capacity page at 80x25 again");
  session.waitUntil([&] { return session.cursor() == cursor; }, "the cursor where it was");
  // The answer was kept through both: 123 it is.
  session.sendLiteral("3");
  session.sendKeys({"Enter"});
  waitForScreen(session, roomsMenu());
  EXPECT_EQ(session.readFile("init.ini"), "123");
}

TEST(TerminalSize, ASmallerWindowAsksForMoreRoomAndIgnoresEveryKeyButQuit) {
  TmuxSession session;
  const CellScreen page = startTypingACapacity(session);
  resize(session, kSmaller);
  waitForEnlargeRequest(session);
  // Keys that the page would take as typing, as the end of the answer, or
  // that a menu would act on.
  session.sendLiteral("9x2");
  // Escape goes last: a key right behind it would stay in curses' own
  // queue, out of sight of the count of unread input.
  session.sendKeys({"BSpace", "Enter", "Up", "Escape"});
  session.waitUntil([&] { return unreadInput(session) == 0; }, "the program to read the keys");
  waitForEnlargeRequest(session);
  resize(session, kNormal);
  waitForCorner(session, kNormal, page, "the capacity page as it was, cell by cell");
  EXPECT_EQ(session.readFile("init.ini"), "10");
  EXPECT_EQ(session.readFile("init.txt"), "4");
  session.sendLiteral("3");
  session.sendKeys({"Enter"});
  waitForScreen(session, roomsMenu());
  EXPECT_EQ(session.readFile("init.ini"), "123");
  EXPECT_EQ(session.readFile("init.txt"), "117");
}

class QuitFromTheEnlargeRequest : public ::testing::TestWithParam<const char*> {};

// In the rooms menu "q" would go back to the main menu; at the request it
// ends the program.
TEST_P(QuitFromTheEnlargeRequest, EndsTheProgramWithStatusOne) {
  TmuxSession session;
  startTypingACapacity(session);
  session.sendKeys({"Enter"});
  waitForScreen(session, roomsMenu());
  resize(session, kSmaller);
  waitForEnlargeRequest(session);
  session.sendKeys({GetParam()});
  EXPECT_EQ(session.waitForExit(), 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, QuitFromTheEnlargeRequest, ::testing::Values("q", "Q"), textName);

}  // namespace
}  // namespace hotel::e2e
