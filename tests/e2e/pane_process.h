#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

#include "tmux_session.h"

namespace hotel::e2e {

// The process that the pane runs: the program after startProgram(), the
// shell after startShell().
pid_t panePid(TmuxSession& session);
// The program, run from the pane's shell (directly or through setsid):
// the first descendant of the pane's process that is HOTEL_PROGRAM.
// Throws when there is none yet.
pid_t programPid(TmuxSession& session);
// The process is gone or a zombie: it has run its last instruction.
bool processEnded(pid_t pid);

// Bytes typed into the pane that its program has not read yet. Zero after
// a send-keys means the program has taken every key sent so far.
std::size_t unreadInput(TmuxSession& session);

// A tmux format (display-message -p) for the pane, without the line end.
std::string paneFormat(TmuxSession& session, const std::string& format);

}  // namespace hotel::e2e
