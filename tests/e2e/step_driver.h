#pragma once

#include <optional>
#include <string>
#include <vector>

#include "expected_screens.h"
#include "tmux_session.h"

namespace hotel::e2e {

// Keys typed, then the screen they lead to; nothing when the program is to
// end.
struct Step {
  std::string keys;
  std::optional<ExpectedScreen> screen;
};

struct Outcome {
  // decidedShown: the notice of a step decided but not all written.
  enum { completed, failureShown, decidedShown, ended } kind;
  std::string reason;  // failureShown: the notice's reason
  int status = 0;      // completed by ending, or ended: the exit status
};

// Types each step's keys once the screen before it is shown, until the
// last step, a step failure's notice or the end of the program.
Outcome drive(TmuxSession& session, const std::vector<Step>& steps);

// Any key on a notice, and the rooms menu it goes back to. (drive() would
// take the notice still shown for the outcome of its first step.)
void dismissNotice(TmuxSession& session);

// From the title page to the rooms menu, the operation's steps, then back
// to the main menu and quit.
std::vector<Step> fromRoomsMenu(std::vector<Step> operation);
// The same through the clients menu.
std::vector<Step> fromClientsMenu(std::vector<Step> operation);

}  // namespace hotel::e2e
