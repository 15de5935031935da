#include <gtest/gtest.h>

#include <string>

#include "pane_process.h"
#include "param_names.h"
#include "screen_checks.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

std::string hotelFiles(const TmuxSession& session) {
  std::string all;
  for (const char* name : {"init.ini", "init.txt", "chambre.txt", "init.ini.tmp", "init.txt.tmp"}) {
    all += std::string(name) + "=" + session.readFile(name).value_or("(missing)") + "\n";
  }
  return all;
}

enum class Start { program, shellThroughSetsid };
enum class Stop { killPane, killServer };

struct HangUp {
  const char* name;
  Start start;
  bool typing;  // halfway through a room's answers, or at the main menu
  Stop stop;
};

class TerminalGoingAway : public ::testing::TestWithParam<HangUp> {};

// The terminal closes under the program: it ends by itself and leaves the
// files as they were, whether the hang-up comes with a SIGHUP or, for a
// program in a session of its own, only as the end of its input.
TEST_P(TerminalGoingAway, EndsTheProgramAndLeavesTheFilesAsTheyWere) {
  const HangUp& c = GetParam();
  TmuxSession session;
  session.writeFile("init.ini", "5");
  session.writeFile("init.txt", "4");
  session.writeFile("chambre.txt", std::string(47, 'r'));
  if (c.start == Start::program) {
    session.startProgram();
  } else {
    session.startShell();
    session.waitForText(TmuxSession::kShellPrompt);
    session.typeCommand("setsid -w " + session.programCommand());
  }
  waitForTitle(session);
  session.sendKeys({"Space"});
  waitForScreen(session, mainMenu());
  if (c.typing) {
    session.sendKeys({"2"});
    waitForScreen(session, roomsMenu());
    session.sendKeys({"2"});
    waitForScreen(session, roomPrompt(1));
    session.sendLiteral("suite 101 2");
    session.waitFor([](const Screen& s) { return s.row(25).starts_with("suite 101 2@"); }, "the typed answers");
  }
  const std::string before = hotelFiles(session);
  const pid_t program = programPid(session);

  if (c.stop == Stop::killPane) {
    // A second window keeps the server, so only the pane's terminal goes.
    session.tmux({"new-window", "-d"});
    session.tmux({"kill-pane"});
  } else {
    session.tmux({"kill-server"});
  }
  session.waitUntil([&] { return processEnded(program); }, "the program to end");
  EXPECT_EQ(hotelFiles(session), before);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TerminalGoingAway,
    ::testing::Values(HangUp{"KillPaneAtTheMainMenu", Start::program, false, Stop::killPane},
                      HangUp{"KillPaneWhileTyping", Start::program, true, Stop::killPane},
                      HangUp{"KillServerAtTheMainMenu", Start::program, false, Stop::killServer},
                      HangUp{"KillServerWhileTyping", Start::program, true, Stop::killServer},
                      HangUp{"NoSighupAtTheMainMenu", Start::shellThroughSetsid, false, Stop::killPane},
                      HangUp{"NoSighupWhileTyping", Start::shellThroughSetsid, true, Stop::killServer}),
    NamedParam{});

}  // namespace
}  // namespace hotel::e2e
