#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_console.h"
#include "support/screens.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

class FirstRun : public InTempDirectory {};

TEST_F(FirstRun, InAnEmptyDirectoryStoresTheAnswerEmptiesTheRoomFileAndStops) {
  ScriptedConsole console;
  console.press(U' ').type("12\n").press(U' ');
  EXPECT_EQ(runProgramOn(console), 1);
  EXPECT_EQ(readFile("init.txt"), "12");
  EXPECT_EQ(readFile("init.ini"), "12");
  EXPECT_EQ(readFile("chambre.txt"), "");
  const auto names = screenNames(console.screens());
  EXPECT_EQ(names.front(), "title");
  EXPECT_EQ(names.back(), "restart");
}

TEST_F(FirstRun, RunsAgainWhenACounterIsMissingAndEmptiesTheRoomFile) {
  for (const char* missing : {"init.ini", "init.txt"}) {
    writeFile("init.ini", "5");
    writeFile("init.txt", "3");
    writeFile("chambre.txt", std::string(94, 'r'));
    std::remove(missing);
    ScriptedConsole console;
    console.press(U' ').type("douze\n").press(U' ');
    EXPECT_EQ(runProgramOn(console), 1) << missing;
    EXPECT_EQ(snapshot(), "init.ini=[douze]\ninit.txt=[douze]\nchambre.txt=[]\n") << missing;
  }
}

TEST_F(FirstRun, TouchesNothingUntilTheAnswerIsTyped) {
  writeFile("init.txt", "7");
  writeFile("chambre.txt", std::string(47, 'r'));
  const std::string before = snapshot();
  ScriptedConsole console;
  console.press(U' ').type("4");  // the line is never ended
  EXPECT_EQ(runProgramOn(console), std::nullopt);
  EXPECT_EQ(screenName(console.screen()), "setup");
  EXPECT_EQ(snapshot(), before);
}

TEST_F(FirstRun, ASetUpHotelGoesFromTheTitleStraightToTheMainMenu) {
  writeFile("init.ini", "8");
  writeFile("init.txt", "8");
  ScriptedConsole console;
  console.press(U' ');
  EXPECT_EQ(runProgramOn(console), std::nullopt);
  EXPECT_EQ(screenNames(console.screens()), (std::vector<std::string>{"title", "main"}));
}

}  // namespace
}  // namespace hotel::test
