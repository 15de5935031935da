/*
 * Drives the program's rooms menu in a terminal session and checks both what it shows and what it
 * leaves on disk. Each test seeds init.ini and init.txt, starts at the rooms menu and sends keys,
 * then waits for the screen an answer leads to before it reads a file, because an earlier read
 * could come before the program has written it. The room file is compared byte for byte with a
 * record built by hand, so its stored layout is tested too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "param_names.h"
#include "screen_checks.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

// Both files are written before the start, so that the session begins with these counts. They are
// passed as text, which lets a test give a value such as -3.
void atRoomsMenuWith(TmuxSession& session, const char* capacity, const char* unregistered) {
  session.writeFile("init.ini", capacity);
  session.writeFile("init.txt", unregistered);
  startAtRoomsMenu(session);
}

// A record is 47 bytes: type from byte 0, number from 20, capacity from 25, price from 27, and NUL
// wherever nothing is put. Each replace takes out as many characters as it puts in, so the length
// stays 47. The type must fit in 20 bytes, or the number overwrites its end.
std::string roomRecord(const std::string& type) {
  std::string record(47, '\0');
  record.replace(0, type.size(), type);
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
  atRoomsMenuWith(session, "5", "3");
  session.sendKeys({"2"});
  waitForScreen(session, roomPrompt(1));
  const std::vector<const char*>& lines = GetParam().lines;
  // Prompt 1 has already been awaited, so the wait starts with the second line. With all answers
  // on one line the loop runs once and waits for no further prompt.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) waitForScreen(session, roomPrompt(static_cast<int>(i) + 1));
    // Nothing is written before the last answer; the room file is made empty
    // at the first prompt.
    if (i == 3) {
      // Only the case of four lines gets here, at the price prompt. An empty string means that the
      // file exists, where nullopt would mean that it does not.
      EXPECT_EQ(session.readFile("chambre.txt"), "");
      EXPECT_EQ(session.readFile("init.txt"), "3");
    }
    session.sendLiteral(lines[i]);
    session.sendKeys({"Enter"});
  }
  waitForScreen(session, roomsMenu());
  EXPECT_EQ(session.readFile("chambre.txt"), roomRecord("suite"));
  EXPECT_EQ(session.readFile("init.txt"), "2");
  EXPECT_EQ(session.readFile("init.ini"), "5");
}

INSTANTIATE_TEST_SUITE_P(Answers, Registration,
                         ::testing::Values(Typing{"OneAnswerAPrompt", {"suite", "101", "2", "80"}},
                                           Typing{"AllOnTheFirstLine", {"suite 101 2 80"}}),
                         NamedParam());

// The count goes from 2 to 1 to 0, and the third try meets the notice instead of the first prompt.
// Both rooms are given number 101, so the second record is an exact copy of the first and must
// still be appended.
TEST(Registration, TwoRoomsMakeTwoRecordsAndUseTheLastUnregisteredRoom) {
  TmuxSession session;
  atRoomsMenuWith(session, "2", "2");
  for (int room = 0; room < 2; ++room) {
    session.sendKeys({"2"});
    waitForScreen(session, roomPrompt(1));
    session.sendLiteral("suite 101 2 80");
    session.sendKeys({"Enter"});
    waitForScreen(session, roomsMenu());
  }
  EXPECT_EQ(session.readFile("chambre.txt"), roomRecord("suite") + roomRecord("suite"));
  EXPECT_EQ(session.readFile("init.txt"), "0");
  session.sendKeys({"2"});
  waitForScreen(session, noRoomLeftNotice());
}

// A word left over from the capacity page's answer waits in the typed line.
// A wrong key's notice throws it away, so the type prompt waits; without
// one it answers the type prompt, which then does not wait.
struct TypedAhead {
  const char* name;
  bool wrongKeyBetween;
  const char* type;  // stored for the room
};

class WordsTypedAhead : public ::testing::TestWithParam<TypedAhead> {};

TEST_P(WordsTypedAhead, AreThrownAwayByAWrongKeyNoticeAndOtherwiseAnswerTheNextPrompt) {
  const TypedAhead& c = GetParam();
  TmuxSession session;
  atRoomsMenuWith(session, "10", "4");
  session.sendKeys({"4"});
  waitForScreen(session, capacityPage("4"));
  session.sendLiteral("15 left");
  session.sendKeys({"Enter"});
  waitForScreen(session, roomsMenu());
  EXPECT_EQ(session.readFile("init.ini"), "15");
  if (c.wrongKeyBetween) {
    session.sendKeys({"z"});
    waitForScreen(session, wrongKeyNotice());
    session.sendKeys({"Space"});
    waitForScreen(session, roomsMenu());
  }
  session.sendKeys({"2"});
  if (c.wrongKeyBetween) {
    waitForScreen(session, roomPrompt(1));
    session.sendLiteral("suite");
    session.sendKeys({"Enter"});
  }
  // Both cases meet here: the type prompt has been answered, either by the word typed above or by
  // the one left over.
  waitForScreen(session, roomPrompt(2));
  session.sendLiteral("101 2 80");
  session.sendKeys({"Enter"});
  waitForScreen(session, roomsMenu());
  EXPECT_EQ(session.readFile("chambre.txt"), roomRecord(c.type));
  // Raising the capacity from 10 to 15 adds 5 to the 4 unregistered rooms, and the room registered
  // here takes one off: 4 + 5 - 1 = 8.
  EXPECT_EQ(session.readFile("init.txt"), "8");
}

INSTANTIATE_TEST_SUITE_P(Notice, WordsTypedAhead,
                         ::testing::Values(TypedAhead{"AfterAWrongKey", true, "suite"},
                                           TypedAhead{"WithoutOne", false, "left"}),
                         NamedParam());

class NoRoomLeft : public ::testing::TestWithParam<const char*> {};

// Zero and a negative count are refused alike, before the type prompt, and the count must stay in
// its file as it was, -3 included.
TEST_P(NoRoomLeft, ShowsTheNoticeAndCreatesNoRoomFile) {
  TmuxSession session;
  atRoomsMenuWith(session, "5", GetParam());
  session.sendKeys({"2"});
  waitForScreen(session, noRoomLeftNotice());
  session.sendKeys({"Space"});
  waitForScreen(session, roomsMenu());
  // The first prompt would have left an empty file, so nullopt also shows that registration never
  // began.
  EXPECT_EQ(session.readFile("chambre.txt"), std::nullopt);
  EXPECT_EQ(session.readFile("init.txt"), GetParam());
  EXPECT_EQ(session.readFile("init.ini"), "5");
}

INSTANTIATE_TEST_SUITE_P(Counts, NoRoomLeft, ::testing::Values("0", "-3"),
                         textName);

}  // namespace
}  // namespace hotel::e2e
