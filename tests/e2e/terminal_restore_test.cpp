#include <gtest/gtest.h>

#include <signal.h>

#include <functional>
#include <string>

#include "pane_process.h"
#include "param_names.h"
#include "same_screen.h"
#include "screen_checks.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

// The row that starts with `start`, from 1; 0 when there is none.
int rowStartingWith(const Screen& screen, const std::string& start) {
  for (int row = 1; row <= screen.height(); ++row) {
    if (screen.row(row).starts_with(start)) return row;
  }
  return 0;
}

std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Runs printf in the pane's shell with one argument and gives back what it
// printed. The printed row starts with a mark that the typed command line
// does not hold, so the command's echo is never taken for its output.
std::string shellValue(TmuxSession& session, const std::string& argument, int& row) {
  static int calls = 0;
  const std::string mark = "=>" + std::to_string(++calls) + " ";
  session.typeCommand("printf '=>%s %s\\n' " + std::to_string(calls) + " " + argument);
  const Screen screen = session.waitFor(
      [&](const Screen& s) { return rowStartingWith(s, mark) != 0 && s.contains(TmuxSession::kShellPrompt); },
      "the output of printf " + argument);
  row = rowStartingWith(screen, mark);
  return trimmed(screen.row(row).substr(mark.size()));
}

std::string shellValue(TmuxSession& session, const std::string& argument) {
  int row = 0;
  return shellValue(session, argument, row);
}

int rowsHolding(const Screen& screen, const std::string& text) {
  int count = 0;
  for (const std::string& row : screen.rows()) count += trimmed(row) == text ? 1 : 0;
  return count;
}

std::string plainnessOf(const CellScreen& cells, int row) {
  for (int column = 1; column <= cells.width(); ++column) {
    const Cell& cell = cells.at(row, column);
    if (cell.fg != kDefaultColour || cell.bg != kDefaultColour || cell.bold) {
      return "column " + std::to_string(column) + " has fg " + std::to_string(cell.fg) + " bg " +
             std::to_string(cell.bg) + (cell.bold ? " bold" : "");
    }
  }
  return "plain";
}

// What the program changes and must give back: the alternate screen, the
// cursor's visibility and the keypad modes, as tmux keeps them for the pane.
constexpr const char* kScreenModes = "#{alternate_on} #{cursor_flag} #{keypad_cursor_flag} #{keypad_flag}";
constexpr const char* kShellScreenModes = "0 1 0 0";

void waitForShellScreenModes(TmuxSession& session) {
  session.waitUntil([&] { return paneFormat(session, kScreenModes) == kShellScreenModes; },
                    "the alternate screen off, the cursor shown and the keypad modes off");
}

// The terminal after the program has ended, as the shell's next commands
// find it: the same modes as before it started, echo and line editing on,
// output in the terminal's own colours.
void expectTerminalAsBefore(TmuxSession& session, pid_t program, int status) {
  session.waitUntil([&] { return processEnded(program); }, "the program to end");
  // The program's last bytes may still be on their way to tmux.
  waitForShellScreenModes(session);
  int row = 0;
  EXPECT_EQ(shellValue(session, "\"$?\"", row), std::to_string(status));
  EXPECT_EQ(plainnessOf(session.captureCells(), row), "plain");

  EXPECT_EQ(shellValue(session, "\"$(stty -g | cmp -s - ../modes.before && echo same)\""), "same");
  EXPECT_EQ(shellValue(session, "\"$(stty -a | tr ' ;' '\\n\\n' | grep -x -E -e '-?icanon' -e '-?echo' | sort | "
                                "tr '\\n' ' ')\""),
            "echo icanon");

  // The terminal's own echo and line editing: cat gets the line only at
  // Enter, with the mistyped letter already rubbed out.
  session.typeCommand("cat");
  // Keys typed while the shell still edits its own line would reach cat
  // raw; wait until cat has the terminal.
  session.waitUntil([&session] { return session.tmux({"display", "-p", "#{pane_current_command}"}) == "cat\n"; },
                    "cat in the foreground");
  session.sendLiteral("visiblx");
  session.sendKeys({"BSpace"});
  session.sendLiteral("e");
  session.waitFor([](const Screen& s) { return rowsHolding(s, "visible") == 1; }, "the echo of \"visible\"");
  session.sendKeys({"Enter"});
  session.waitFor([](const Screen& s) { return rowsHolding(s, "visible") == 2; }, "cat giving the line back");
  session.sendKeys({"C-d"});
}

// `before` comes first on the program's command line (a limit to set).
void startFromShell(TmuxSession& session, const std::string& before = "") {
  session.startShell();
  session.waitForText(TmuxSession::kShellPrompt);
  session.typeCommand("stty -g > ../modes.before");
  session.typeCommand(before + session.programCommand());
  waitForTitle(session);
}

void toMainMenu(TmuxSession& session) {
  session.sendKeys({"Space"});
  waitForScreen(session, mainMenu());
}

struct WayOut {
  const char* name;
  bool setUp;  // the hotel's files are there, so the main menu is reached
  std::function<void(TmuxSession&, pid_t)> leave;
  int status;
  std::string before = "";
};

class LeavingTheProgram : public ::testing::TestWithParam<WayOut> {};

TEST_P(LeavingTheProgram, GivesTheTerminalBackAsItWas) {
  const WayOut& way = GetParam();
  TmuxSession session;
  if (way.setUp) {
    session.writeFile("init.ini", "5");
    session.writeFile("init.txt", "5");
  }
  startFromShell(session, way.before);
  const pid_t program = programPid(session);
  EXPECT_NE(paneFormat(session, kScreenModes), kShellScreenModes);
  way.leave(session, program);
  expectTerminalAsBefore(session, program, way.status);
}

std::function<void(TmuxSession&, pid_t)> atMainMenuSending(int number) {
  return [number](TmuxSession& s, pid_t pid) {
    toMainMenu(s);
    ::kill(pid, number);
  };
}

// A fault dumps no core into the session's directory.
constexpr const char* kNoCore = "ulimit -c 0; ";

void toRoomPrompt(TmuxSession& session) {
  toMainMenu(session);
  session.sendKeys({"2"});
  waitForScreen(session, roomsMenu());
  session.sendKeys({"2"});
  waitForScreen(session, roomPrompt(1));
}

void atRoomPromptTyping(TmuxSession& session) {
  toRoomPrompt(session);
  session.sendLiteral("sui");
  session.waitFor([](const Screen& s) { return s.row(25).starts_with("sui@"); }, "the echo of sui");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTheProgram,
    ::testing::Values(WayOut{"QuitKey", true,
                             [](TmuxSession& s, pid_t) {
                               toMainMenu(s);
                               s.sendKeys({"q"});
                             },
                             1},
                      WayOut{"EndOfTheFirstRun", false,
                             [](TmuxSession& s, pid_t) {
                               s.sendKeys({"Space"});
                               waitForScreen(s, setupPrompt());
                               s.sendLiteral("12");
                               s.sendKeys({"Enter"});
                               waitForScreen(s, restartPage());
                               s.sendKeys({"Space"});
                             },
                             1},
                      WayOut{"CtrlC", true,
                             [](TmuxSession& s, pid_t) {
                               toMainMenu(s);
                               s.sendKeys({"C-c"});
                             },
                             130},
                      WayOut{"CtrlCWhileTypingAnAnswer", true,
                             [](TmuxSession& s, pid_t) {
                               atRoomPromptTyping(s);
                               s.sendKeys({"C-c"});
                             },
                             130},
                      WayOut{"CtrlBackslash", true,
                             [](TmuxSession& s, pid_t) {
                               toMainMenu(s);
                               s.sendKeys({"C-\\"});
                             },
                             131},
                      WayOut{"Sigterm", true, atMainMenuSending(SIGTERM), 143},
                      WayOut{"SigtermWhileTypingAnAnswer", true,
                             [](TmuxSession& s, pid_t pid) {
                               atRoomPromptTyping(s);
                               ::kill(pid, SIGTERM);
                             },
                             143},
                      WayOut{"Sighup", true, atMainMenuSending(SIGHUP), 129},
                      // The room's record is the first write past a file
                      // size limit of nothing: it fails, and counts no room.
                      WayOut{"FileSizeLimitReached", true,
                             [](TmuxSession& s, pid_t pid) {
                               toRoomPrompt(s);
                               s.sendLiteral("suite 101 2 80");
                               s.sendKeys({"Enter"});
                               s.waitUntil([&] { return processEnded(pid); }, "the program to end");
                               EXPECT_EQ(s.readFile("chambre.txt").value_or(""), "");
                               EXPECT_EQ(s.readFile("init.txt"), "5");
                             },
                             128 + SIGXFSZ, "ulimit -f 0; "},
                      WayOut{"Sigalrm", true, atMainMenuSending(SIGALRM), 128 + SIGALRM},
                      WayOut{"Sigusr1", true, atMainMenuSending(SIGUSR1), 128 + SIGUSR1},
                      WayOut{"Sigxcpu", true, atMainMenuSending(SIGXCPU), 128 + SIGXCPU},
                      WayOut{"FirstRealTimeSignal", true, atMainMenuSending(SIGRTMIN), 128 + SIGRTMIN},
                      WayOut{"Sigabrt", true, atMainMenuSending(SIGABRT), 128 + SIGABRT, kNoCore},
                      WayOut{"Sigill", true, atMainMenuSending(SIGILL), 128 + SIGILL, kNoCore}),
    NamedParam{});

TEST(Suspending, GivesTheShellAUsableTerminalAndFgRedrawsTheSameScreen) {
  TmuxSession session;
  session.writeFile("init.ini", "10");
  session.writeFile("init.txt", "4");
  startFromShell(session);
  const pid_t program = programPid(session);
  toMainMenu(session);
  session.sendKeys({"2"});
  waitForScreen(session, roomsMenu());
  session.sendKeys({"4"});
  waitForScreen(session, capacityPage("4"));
  session.sendLiteral("12");
  session.waitFor([](const Screen& s) { return s.row(25).starts_with("12@"); }, "the echo of 12");
  const CellScreen before = session.captureCells();
  const TmuxSession::Cursor cursorBefore = session.cursor();

  session.sendKeys({"C-z"});
  session.waitForText("Stopped");
  waitForShellScreenModes(session);
  EXPECT_EQ(shellValue(session, "us\"\"able"), "usable");

  session.typeCommand("fg");
  // Wait for the whole repaint, colours included, then compare every cell.
  session.waitUntil([&] { return showsInCorner(session.captureCells(), before); }, "the same screen, cell by cell");
  session.waitUntil([&] { return session.cursor() == cursorBefore; }, "the cursor where it was");

  // The answer typed before the suspension is still there: 123 it is.
  session.sendLiteral("3");
  session.sendKeys({"Enter"});
  waitForScreen(session, roomsMenu());
  EXPECT_EQ(session.readFile("init.ini"), "123");
  EXPECT_EQ(session.readFile("init.txt"), "117");
  session.sendKeys({"q"});
  waitForScreen(session, mainMenu());
  session.sendKeys({"q"});
  expectTerminalAsBefore(session, program, 1);
}

}  // namespace
}  // namespace hotel::e2e
