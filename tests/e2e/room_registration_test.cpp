#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "param_names.h"
#include "screen_checks.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

void startAtRoomsMenu(TmuxSession& session, const char* capacity, const char* unregistered) {
  session.writeFile("init.ini", capacity);
  session.writeFile("init.txt", unregistered);
  session.startProgram();
  waitForTitle(session);
  session.sendKeys({"Space"});
  waitForScreen(session, mainMenu());
  session.sendKeys({"2"});
  waitForScreen(session, roomsMenu());
}

std::string suiteRecord() {
  std::string record(47, '\0');
  record.replace(0, 5, "suite");
  record.replace(20, 3, "101");
  record.replace(25, 1, "2");
  record.replace(27, 2, "80");
  return record;
}

// The same four answers, typed one a prompt or all on the first line.
struct Typing {
  const char* name;
  std::vector<const char*> lines;  // each ended with Enter
};

class Registration : public ::testing::TestWithParam<Typing> {};

TEST_P(Registration, AppendsTheRecordAndLowersTheUnregisteredCount) {
  TmuxSession session;
  startAtRoomsMenu(session, "5", "3");
  session.sendKeys({"2"});
  waitForScreen(session, roomPrompt(1));
  const std::vector<const char*>& lines = GetParam().lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) waitForScreen(session, roomPrompt(static_cast<int>(i) + 1));
    // Nothing is written before the last answer; the room file is made empty
    // at the first prompt.
    if (i == 3) {
      EXPECT_EQ(session.readFile("chambre.txt"), "");
      EXPECT_EQ(session.readFile("init.txt"), "3");
    }
    session.sendLiteral(lines[i]);
    session.sendKeys({"Enter"});
  }
  waitForScreen(session, roomsMenu());
  EXPECT_EQ(session.readFile("chambre.txt"), suiteRecord());
  EXPECT_EQ(session.readFile("init.txt"), "2");
  EXPECT_EQ(session.readFile("init.ini"), "5");
}

INSTANTIATE_TEST_SUITE_P(Answers, Registration,
                         ::testing::Values(Typing{"OneAnswerAPrompt", {"suite", "101", "2", "80"}},
                                           Typing{"AllOnTheFirstLine", {"suite 101 2 80"}}),
                         NamedParam());

TEST(Registration, TwoRoomsMakeTwoRecordsAndUseTheLastUnregisteredRoom) {
  TmuxSession session;
  startAtRoomsMenu(session, "2", "2");
  for (int room = 0; room < 2; ++room) {
    session.sendKeys({"2"});
    waitForScreen(session, roomPrompt(1));
    session.sendLiteral("suite 101 2 80");
    session.sendKeys({"Enter"});
    waitForScreen(session, roomsMenu());
  }
  EXPECT_EQ(session.readFile("chambre.txt"), suiteRecord() + suiteRecord());
  EXPECT_EQ(session.readFile("init.txt"), "0");
  session.sendKeys({"2"});
  waitForScreen(session, noRoomLeftNotice());
}

class NoRoomLeft : public ::testing::TestWithParam<const char*> {};

TEST_P(NoRoomLeft, ShowsTheNoticeAndCreatesNoRoomFile) {
  TmuxSession session;
  startAtRoomsMenu(session, "5", GetParam());
  session.sendKeys({"2"});
  waitForScreen(session, noRoomLeftNotice());
  session.sendKeys({"Space"});
  waitForScreen(session, roomsMenu());
  EXPECT_EQ(session.readFile("chambre.txt"), std::nullopt);
  EXPECT_EQ(session.readFile("init.txt"), GetParam());
  EXPECT_EQ(session.readFile("init.ini"), "5");
}

INSTANTIATE_TEST_SUITE_P(Counts, NoRoomLeft, ::testing::Values("0", "-3"),
                         textName);

}  // namespace
}  // namespace hotel::e2e
