/*
 * Drives the setup that runs when a counter file is absent, and checks that the answered number
 * goes into both init files and that chambre.txt is left empty. The files are read before the key
 * that makes the program end with status 1, so they must be complete while it still runs. The next
 * start then goes from the title page to the main menu.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "param_names.h"
#include "screen_checks.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

TEST(FirstRun, InAnEmptyDirectoryStoresTheAnswerEndsWithStatusOneAndTheNextStartReachesTheMainMenu) {
  TmuxSession session;
  answerFirstRun(session, "12");
  EXPECT_EQ(session.readFile("init.txt"), "12");
  EXPECT_EQ(session.readFile("init.ini"), "12");
  EXPECT_EQ(session.readFile("chambre.txt"), "");
  session.sendKeys({"x"});
  EXPECT_EQ(session.waitForExit(), 1);

  session.startProgram();
  waitForTitle(session);
  session.sendKeys({"Space"});
  waitForScreen(session, mainMenu());
}

// As from a launcher: started elsewhere, told the hotel's directory.
TEST(FirstRun, StartedFromAnotherDirectoryWithItsDirectoryNamedWritesItsFilesThere) {
  TmuxSession session;
  const std::filesystem::path elsewhere = session.directory().parent_path();
  session.startShell();
  session.waitForText(TmuxSession::kShellPrompt);
  // The name after -C is relative, and the shell has just moved to the parent, so the program has
  // to resolve it from there.
  session.typeCommand("cd .. && " + session.programCommand() + " -C " + session.directory().filename().string());
  answerSetup(session, "12");
  EXPECT_EQ(session.readFile("init.txt"), "12");
  EXPECT_EQ(session.readFile("init.ini"), "12");
  EXPECT_EQ(session.readFile("chambre.txt"), "");
  for (const char* name : {"init.txt", "init.ini", "chambre.txt"}) {
    // A program that ignored -C would have created them here, in its working directory.
    EXPECT_FALSE(std::filesystem::exists(elsewhere / name)) << name;
  }
}

class MissingCounter : public ::testing::TestWithParam<const char*> {};

TEST_P(MissingCounter, RunsTheSetupAgainAndEmptiesTheRoomFile) {
  TmuxSession session;
  session.writeFile("init.ini", "5");
  session.writeFile("init.txt", "3");
  // Two records of 47 bytes, for 5 - 3 = 2 registered rooms: the register agrees with itself until
  // one counter is removed.
  session.writeFile("chambre.txt", std::string(94, 'r'));
  session.removeFile(GetParam());
  session.startProgram();
  waitForTitle(session);
  session.sendKeys({"Enter"});
  waitForScreen(session, setupPrompt());
  session.sendLiteral("7");
  session.sendKeys({"Enter"});
  waitForScreen(session, restartPage());
  EXPECT_EQ(session.readFile("init.txt"), "7");
  EXPECT_EQ(session.readFile("init.ini"), "7");
  EXPECT_EQ(session.readFile("chambre.txt"), "");
  session.sendKeys({"Space"});
  EXPECT_EQ(session.waitForExit(), 1);
}

INSTANTIATE_TEST_SUITE_P(Counters, MissingCounter, ::testing::Values("init.ini", "init.txt"),
                         textName);

}  // namespace
}  // namespace hotel::e2e
