#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tmux_session.h"

namespace hotel::e2e {

// The group of the desks that share a register.
inline constexpr gid_t kDesksGroup = 61000;

// A clerk's account: a uid and a primary group of its own, the desks'
// group beside it, and the umask its shell gives it. No such account need
// exist on the machine: the test, run as root, switches to these ids.
struct Clerk {
  const char* name;
  uid_t uid;
  gid_t ownGroup;
  unsigned umask;
};

// Whether the tests may switch to the clerks' ids.
bool mayActAsClerks();

// What the pane runs before the program so that it runs as that clerk:
// setpriv to its ids, then a shell for its umask, which execs the program.
std::vector<std::string> asClerk(const Clerk& clerk);

// The session's directory made a register the desks share, as the README
// sets one up: group kDesksGroup, setgid, mode 2775. The directory above
// it may be crossed by anyone.
void shareWithTheDesks(const TmuxSession& session);

// Hands a file to a clerk, in the desks' group, with that mode.
void giveTo(const std::filesystem::path& file, const Clerk& clerk, unsigned mode);

// The files of the directory whose group or mode is not what the shared
// register gives them (empty when none): each in the desks' group, with
// the register's mode, 0664 as the first clerk's setup made it, or 0660
// for guests' details (client.txt, sejour.txt, historique.txt, their kept
// copies, the journal).
std::string modeFaults(const std::filesystem::path& directory);

}  // namespace hotel::e2e
