#include <gtest/gtest.h>

#include "desks.h"
#include "param_names.h"
#include "screen_checks.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

void writeCounters(const TmuxSession& session, const std::string& count) {
  session.writeFile("init.ini", count);
  session.writeFile("init.txt", count);
  session.writeFile("chambre.txt", "");
}

TEST(Wine, FirstRunStoresTheAnswerAndEndsWithStatusOne) {
  TmuxSession session;
  answerFirstRun(session, "12");
  session.sendKeys({"x"});
  EXPECT_EQ(session.waitForExit(), 1);
  EXPECT_EQ(session.readFile("init.txt"), "12");
  EXPECT_EQ(session.readFile("init.ini"), "12");
  EXPECT_EQ(session.readFile("chambre.txt"), "");
}

TEST(Wine, TheMainMenuIsDrawnCellByCellInItsColoursAndAnArrowIsAWrongKey) {
  TmuxSession session;
  writeCounters(session, "5");
  session.startProgram();
  waitForTitle(session);
  session.sendKeys({"Space"});
  const ExpectedScreen menu = mainMenu();
  waitForScreen(session, menu);
  EXPECT_EQ(colourMismatches(session.captureCells(), menu, paletteOf(kRichTerminal)), "");
  session.sendKeys({"Up"});
  const ExpectedScreen notice = wrongKeyNotice();
  waitForScreen(session, notice);
  EXPECT_EQ(colourMismatches(session.captureCells(), notice, paletteOf(kRichTerminal)), "");
  session.sendKeys({"Escape"});
  waitForScreen(session, menu);
  session.sendKeys({"q"});
  EXPECT_EQ(session.waitForExit(), 1);
}

// In code page 850 "ã" is 0xC6 and "é" 0x82, one byte each: the type field
// holds them as a program reading that console's input would have, and its
// 20 bytes take 20 of these characters.
TEST(Wine, ATypedWordIsStoredInTheConsoleCodePage) {
  TmuxSession session;
  writeCounters(session, "5");
  session.startShell();
  session.typeCommand(HOTEL_PROGRAM_CP850);
  waitForTitle(session);
  session.sendKeys({"Space"});
  waitForScreen(session, mainMenu());
  session.sendKeys({"2"});
  waitForScreen(session, roomsMenu());
  session.sendKeys({"2"});
  waitForScreen(session, roomPrompt(1));
  std::string type = "ã";
  for (int i = 0; i < 20; ++i) type += "é";
  session.sendLiteral(type + " 12 3 450");
  session.sendKeys({"Enter"});
  waitForScreen(session, roomsMenu());
  std::string record(47, '\0');
  record.replace(0, 20, "\xC6" + std::string(19, '\x82'));
  record.replace(20, 2, "12");
  record.replace(25, 1, "3");
  record.replace(27, 3, "450");
  EXPECT_EQ(session.readFile("chambre.txt"), record);
  EXPECT_EQ(session.readFile("init.txt"), "4");
  session.sendKeys({"q"});
  waitForScreen(session, mainMenu());
  session.sendKeys({"q"});
  session.waitForText(TmuxSession::kShellPrompt);
}

// Ctrl-C ends the program at its wait for a key with the status of an
// interrupt; the shell then has its terminal as it was.
TEST(Wine, CtrlCEndsTheProgramAndGivesTheConsoleBack) {
  TmuxSession session;
  writeCounters(session, "5");
  session.startShell();
  session.typeCommand("stty -g > modes-before");
  session.typeCommand(session.programCommand() + "; echo \"status $?\"");
  waitForTitle(session);
  session.sendKeys({"Space"});
  waitForScreen(session, mainMenu());
  session.sendKeys({"C-c"});
  session.waitForText("status 130");
  session.typeCommand("stty -g > modes-after; echo written");
  session.waitUntil([&] { return session.readFile("modes-after").has_value(); }, "the modes after");
  session.waitForText("written");
  EXPECT_EQ(session.readFile("modes-after"), session.readFile("modes-before"));
  EXPECT_EQ(session.readFile("init.ini"), "5");
  EXPECT_EQ(session.readFile("init.txt"), "5");
}

// Copies of hotel.exe in one directory, each its own wine process: the
// lock on the room file that they share keeps the register whole. One of
// them killed now and then leaves its step to the others' recovery.
class WineDesks : public ::testing::TestWithParam<Desks> {};

TEST_P(WineDesks, KeepEveryOperationTheyShowedAsDoneAndTheRegisterWhole) { runDesksAtOnce(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Directory, WineDesks,
                         ::testing::Values(Desks{"Two", 2, 120, false}, Desks{"ThreeOneKilledNowAndThen", 3, 50, true}),
                         NamedParam());

}  // namespace
}  // namespace hotel::e2e
