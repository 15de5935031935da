#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client_screens.h"
#include "param_names.h"
#include "screen_checks.h"
#include "stay_screens.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

// A set-up hotel with one room registered, past the title page.
void startWithOneRoom(TmuxSession& session) {
  session.writeFile("init.ini", "5");
  session.writeFile("init.txt", "4");
  session.writeFile("chambre.txt", std::string(47, 'r'));
  startAtMainMenu(session);
}

std::string hotelFiles(const TmuxSession& session) {
  std::string all;
  for (const char* name : {"init.ini", "init.txt", "chambre.txt"}) {
    all += std::string(name) + "=" + session.readFile(name).value_or("(missing)") + "\n";
  }
  return all;
}

struct Step {
  const char* key;  // a tmux key name
  ExpectedScreen (*screen)();
};

ExpectedScreen noStayNotice() { return backToMenuNotice("no-stay notice", 23, "Aucun Séjour n'est enregistré"); }

struct Path {
  const char* name;
  std::vector<Step> steps;
};

// A key that redraws the same menu cannot be told from one not yet read,
// so each such path goes on to a key that shows a different screen: a
// notice or another menu in between would leave the pane elsewhere.
class MenuPath : public ::testing::TestWithParam<Path> {};

TEST_P(MenuPath, ShowsEachScreenInTurnAndLeavesTheFilesAlone) {
  TmuxSession session;
  startWithOneRoom(session);
  const std::string before = hotelFiles(session);
  for (const Step& step : GetParam().steps) {
    SCOPED_TRACE(std::string("key ") + step.key);
    session.sendKeys({step.key});
    waitForScreen(session, step.screen());
  }
  EXPECT_EQ(hotelFiles(session), before);
  EXPECT_FALSE(session.exited());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MenuPath,
    ::testing::Values(
        Path{"ClientsAndBackWithLowerQ", {{"1", clientsMenu}, {"q", mainMenu}}},
        Path{"ClientsAndBackWithUpperQ", {{"1", clientsMenu}, {"Q", mainMenu}}},
        Path{"RoomsAndBackWithLowerQ", {{"2", roomsMenu}, {"q", mainMenu}}},
        Path{"RoomsAndBackWithUpperQ", {{"2", roomsMenu}, {"Q", mainMenu}}},
        // With no stay, the note, an edit and the end of a stay are
        // refused; an arrival is another test's.
        Path{"ClientsKeysTwoToFourFindNoGuest",
             {{"1", clientsMenu}, {"2", noStayNotice}, {"Space", clientsMenu}, {"3", noStayNotice},
              {"q", clientsMenu}, {"4", noStayNotice}, {"1", clientsMenu}, {"q", mainMenu}}},
        // The key that dismisses a notice is not a choice: "q" does not quit,
        // "1" does not open the clients menu.
        Path{"WrongKeysInTheMainMenu",
             {{"x", wrongKeyNotice}, {"q", mainMenu}, {"Escape", wrongKeyNotice}, {"1", mainMenu},
              {"Enter", wrongKeyNotice}, {"Space", mainMenu}, {"3", wrongKeyNotice}, {"a", mainMenu},
              {"F1", wrongKeyNotice}, {"2", mainMenu}, {"1", clientsMenu}}},
        Path{"WrongKeysInTheClientsMenu",
             {{"1", clientsMenu}, {"5", wrongKeyNotice}, {"q", clientsMenu}, {"Escape", wrongKeyNotice},
              {"Space", clientsMenu}, {"Q", mainMenu}}},
        Path{"WrongKeysInTheRoomsMenu",
             {{"2", roomsMenu}, {"z", wrongKeyNotice}, {"2", roomsMenu}, {"Enter", wrongKeyNotice},
              {"q", roomsMenu}, {"0", wrongKeyNotice}, {"4", roomsMenu}, {"q", mainMenu}}}),
    NamedParam());

// Each notice: its two texts on lines 9 and 12 in light red, the rest of the
// page light green, the frame in its colours.
struct NoticeCase {
  const char* name;
  const char* unregistered;  // init.txt, with a capacity of 10
  std::vector<const char*> keys;
  const char* typed;  // an answer typed on the capacity page first, or ""
  ExpectedScreen (*notice)();
  ExpectedScreen (*menu)();  // where the notice goes back to
};

class Notices : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(Notices, ShowTheirTwoLinesInRedAndGoBackToTheMenu) {
  const NoticeCase& c = GetParam();
  TmuxSession session;
  session.writeFile("init.ini", "10");
  session.writeFile("init.txt", c.unregistered);
  session.startProgram();
  waitForTitle(session);
  session.sendKeys({"Space"});
  waitForScreen(session, mainMenu());
  for (const char* key : c.keys) session.sendKeys({key});
  if (*c.typed != '\0') {
    waitForScreen(session, capacityPage(c.unregistered));
    session.sendLiteral(c.typed);
    session.sendKeys({"Enter"});
  }
  const ExpectedScreen notice = c.notice();
  waitForScreen(session, notice);
  EXPECT_EQ(colourMismatches(session.captureCells(), notice, paletteOf(kRichTerminal)), "");
  session.sendKeys({"Space"});
  waitForScreen(session, c.menu());
}

INSTANTIATE_TEST_SUITE_P(
    All, Notices,
    ::testing::Values(NoticeCase{"WrongKey", "4", {"w"}, "", wrongKeyNotice, mainMenu},
                      NoticeCase{"NoRoomLeft", "0", {"2", "2"}, "", noRoomLeftNotice, roomsMenu},
                      NoticeCase{"NotEnoughRooms", "4", {"2", "4"}, "6", notEnoughRoomsNotice, roomsMenu}),
    NamedParam());

// An arrow or function key sends several bytes; read one by one they would
// give a notice each. Screens alone cannot count notices (two wrong keys
// leave the same screen as none), so the program's output is counted.
class KeyWithoutCharacter : public ::testing::TestWithParam<const char*> {};

TEST_P(KeyWithoutCharacter, GivesExactlyOneWrongKeyNotice) {
  TmuxSession session;
  startWithOneRoom(session);
  session.startOutputLog();
  session.sendKeys({GetParam()});
  waitForScreen(session, wrongKeyNotice());
  session.sendKeys({"Space"});
  waitForScreen(session, mainMenu());
  auto lastNotice = [&] { return session.outputLog().rfind("incorrect"); };
  session.waitUntil(
      [&] {
        const std::size_t notice = lastNotice();
        return notice != std::string::npos && session.outputLog().find("Quitter", notice) != std::string::npos;
      },
      "the main menu drawn after the notice");
  const std::string log = session.outputLog();
  int notices = 0;
  for (std::size_t at = log.find("incorrect"); at != std::string::npos; at = log.find("incorrect", at + 1)) ++notices;
  EXPECT_EQ(notices, 1);
  session.sendKeys({"1"});
  waitForScreen(session, clientsMenu());
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyWithoutCharacter, ::testing::Values("Up", "Left", "F1", "Home", "PageDown"),
                         textName);

class Quit : public ::testing::TestWithParam<const char*> {};

TEST_P(Quit, EndsTheProgramWithStatusOne) {
  TmuxSession session;
  startWithOneRoom(session);
  session.sendKeys({GetParam()});
  EXPECT_EQ(session.waitForExit(), 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, Quit, ::testing::Values("q", "Q"), textName);

class ShellAfterQuitting : public ::testing::TestWithParam<const char*> {};

TEST_P(ShellAfterQuitting, ShowsTheNextCommandsOutputInTheTerminalsOwnColours) {
  TmuxSession session(GetParam());
  session.writeFile("init.ini", "5");
  session.writeFile("init.txt", "5");
  session.startShell();
  session.waitForText(TmuxSession::kShellPrompt);
  session.typeCommand(session.programCommand());
  waitForTitle(session);
  session.sendKeys({"Space"});
  waitForScreen(session, mainMenu());
  session.sendKeys({"q"});
  session.waitFor([](const Screen& s) { return !s.contains("@@@@"); }, "the shell's screen back");

  session.typeCommand("echo \"status $?\"");
  int row = 0;
  session.waitFor(
      [&row](const Screen& s) {
        for (row = 1; row < s.height(); ++row) {
          if (s.row(row).starts_with("status 1") && s.row(row + 1).starts_with(TmuxSession::kShellPrompt)) return true;
        }
        return false;
      },
      "the command's output and the next prompt");
  const CellScreen cells = session.captureCells();
  for (int column = 1; column <= 8; ++column) {
    const Cell& cell = cells.at(row, column);
    EXPECT_EQ(cell.fg, kDefaultColour) << "column " << column;
    EXPECT_EQ(cell.bg, kDefaultColour) << "column " << column;
    EXPECT_FALSE(cell.bold) << "column " << column;
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, ShellAfterQuitting, ::testing::Values(kRichTerminal, kEightColourTerminal),
                         terminalName);

TEST(MenuRoundTrips, HundredsOfTripsToTheSubmenusStillWork) {
  TmuxSession session;
  startWithOneRoom(session);
  std::string trips;
  for (int i = 0; i < 49; ++i) trips += "2q1Q";
  for (int batch = 0; batch < 3; ++batch) {
    SCOPED_TRACE("batch " + std::to_string(batch));
    session.sendLiteral(trips + "2");
    waitForScreen(session, roomsMenu());
    session.sendKeys({"q"});
    waitForScreen(session, mainMenu());
    session.sendKeys({"1"});
    waitForScreen(session, clientsMenu());
    session.sendKeys({"Q"});
    waitForScreen(session, mainMenu());
  }
  session.sendKeys({"q"});
  EXPECT_EQ(session.waitForExit(), 1);
}

}  // namespace
}  // namespace hotel::e2e
