/*
 * Runs the room registration alone, fed by a typed script, and checks the two files it changes:
 * chambre.txt, which gains one record of fixed length, and init.txt, which counts the rooms still
 * to register. Each test writes its files first, since the count in init.txt decides whether any
 * question is asked. The script then drives the prompts, and the test compares bytes, counts and
 * screen names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "rooms/register_room.h"
#include "support/scripted_console.h"
#include "support/screens.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

class RegisterRoomTest : public InTempDirectory {
 protected:
  // Runs the operation alone; true when it returned to its caller.
  static bool registerWith(ScriptedConsole& console) {
    // A script that runs out ends in ScriptEnded, so false means the operation was still waiting
    // for a key.
    try {
      RegisterRoom::run(console, kTestMoment);
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }
};

// One record of 47 bytes, each field filled up with zero bytes: 5 + 15 for the type, 3 + 2 for the
// number, 1 + 1 for the capacity, 2 + 18 for the price.
const std::string kSuite101 = std::string("suite") + std::string(15, '\0') + "101" + std::string(2, '\0') + "2" +
                              std::string(1, '\0') + "80" + std::string(18, '\0');

TEST_F(RegisterRoomTest, FourPromptsGiveOneRecordAndLowerTheCount) {
  writeFile("init.txt", "1");
  ScriptedConsole console;
  console.type("suite\n101\n2\n80\n");
  ASSERT_TRUE(registerWith(console));
  EXPECT_EQ(readFile("chambre.txt"), kSuite101);
  EXPECT_EQ(readFile("init.txt"), "0");

  // None left now: the notice comes at once and nothing is written.
  ScriptedConsole again;
  again.press(U' ');
  ASSERT_TRUE(registerWith(again));
  EXPECT_EQ(screenNames(again.screens()), std::vector<std::string>{"no-room-left"});
  EXPECT_EQ(readFile("chambre.txt"), kSuite101);
  EXPECT_EQ(readFile("init.txt"), "0");
}

TEST_F(RegisterRoomTest, EveryPromptWaitsAtTheStartOfTheBottomRow) {
  writeFile("init.txt", "3");
  ScriptedConsole console;
  console.type("a\nb\nc\nd\n");
  ASSERT_TRUE(registerWith(console));
  std::vector<std::string> prompts;
  for (const ScreenGrid& grid : console.screens()) {
    const std::string name = screenName(grid);
    // Several waits show the same prompt; only the first is checked, before typing moves the
    // cursor along the row.
    if (prompts.empty() || prompts.back() != name) {
      prompts.push_back(name);
      EXPECT_EQ(grid.row(), kRows - 1) << name;
      EXPECT_EQ(grid.col(), 0) << name;
      EXPECT_FALSE(grid.overflowed()) << name;
    }
  }
  EXPECT_EQ(prompts, (std::vector<std::string>{"type", "number", "capacity", "price"}));
}

TEST_F(RegisterRoomTest, AnswersTypedOnTheFirstLinePassTheOtherPrompts) {
  writeFile("init.txt", "2");
  ScriptedConsole console;
  console.type("suite 101 2 80\n");
  ASSERT_TRUE(registerWith(console));
  // Fifteen characters, fifteen waits: a prompt already answered on the line asks for no further
  // key.
  EXPECT_EQ(console.waits(), static_cast<int>(std::string("suite 101 2 80\n").size()));
  EXPECT_EQ(readFile("chambre.txt"), kSuite101);
  EXPECT_EQ(readFile("init.txt"), "1");
}

TEST_F(RegisterRoomTest, NoRoomLeftTouchesNothing) {
  // A negative count is handled like zero.
  for (const char* count : {"0", "-3"}) {
    writeFile("init.txt", count);
    ScriptedConsole console;
    console.press(U' ');
    ASSERT_TRUE(registerWith(console));
    EXPECT_EQ(screenNames(console.screens()), std::vector<std::string>{"no-room-left"}) << count;
    EXPECT_FALSE(std::filesystem::exists("chambre.txt")) << count;
    EXPECT_EQ(readFile("init.txt"), count);
  }
}

TEST_F(RegisterRoomTest, NothingIsWrittenBeforeTheFourthAnswer) {
  writeFile("init.txt", "5");
  writeFile("chambre.txt", std::string(47, 'r'));
  const std::string before = snapshot();
  ScriptedConsole console;
  // Three answers only, so the script runs out at the price.
  console.type("suite\n101\n2\n");
  EXPECT_FALSE(registerWith(console));
  EXPECT_EQ(snapshot(), before);
}

TEST_F(RegisterRoomTest, AFailedAppendLeavesTheCountAsItWas) {
  writeFile("init.txt", "5");
  // A directory where the room file should be: it cannot be appended to.
  std::filesystem::create_directory("chambre.txt");
  ScriptedConsole console;
  console.type("suite 101 2 80\n");
  ASSERT_TRUE(registerWith(console));
  EXPECT_EQ(readFile("init.txt"), "5");
}

TEST_F(RegisterRoomTest, ThreeRoomsAfterTheFirstRunMake141Bytes) {
  writeFile("init.txt", "12");
  writeFile("init.ini", "12");
  writeFile("chambre.txt", "");
  for (const char* answers : {"suite 1 2 80\n", "classique 2 1 50\n", "double 999999 22 120\n"}) {
    ScriptedConsole console;
    console.type(answers);
    ASSERT_TRUE(registerWith(console));
  }
  EXPECT_EQ(readFile("chambre.txt")->size(), 141u);
  EXPECT_EQ(readFile("init.txt"), "9");
  // The third record starts at 2 * 47 = 94 and its number 20 bytes further on: 999999 is cut to
  // five digits, directly followed by the capacity 22.
  EXPECT_EQ(readFile("chambre.txt")->substr(94 + 20, 7), "9999922");
}

}  // namespace
}  // namespace hotel::test
