#include <gtest/gtest.h>

#include <string>

#include "pane_process.h"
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
                               : row == 3 ? padded("Échap : Quitter le Programme")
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
  // that a menu would act on; a word that holds the main menu's quit key;
  // an Escape with a key right behind it, as Alt sends it.
  session.sendLiteral("9x2 classique Q");
  session.sendKeys({"BSpace", "Enter", "Up", "F1", "M-q"});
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

// In the rooms menu "q" goes back to the main menu and Escape is a wrong
// key; at the request "q" is ignored and Escape ends the program.
TEST(TerminalSize, EscapeAloneQuitsFromTheEnlargeRequestWithStatusOne) {
  TmuxSession session;
  startTypingACapacity(session);
  session.sendKeys({"Enter"});
  waitForScreen(session, roomsMenu());
  resize(session, kSmaller);
  waitForEnlargeRequest(session);
  session.sendKeys({"q", "Q"});
  session.waitUntil([&] { return unreadInput(session) == 0; }, "the program to read the keys");
  waitForEnlargeRequest(session);
  EXPECT_FALSE(session.exited());
  session.sendKeys({"Escape"});
  EXPECT_EQ(session.waitForExit(), 1);
}

}  // namespace
}  // namespace hotel::e2e
