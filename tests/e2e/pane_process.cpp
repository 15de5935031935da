/*
 * Finds the processes behind a tmux pane and the input its terminal still holds. paneFormat asks
 * tmux for the pane's pid or tty; from that pid programPid walks down the process tree, with
 * childrenOf listing each level and runsProgram testing each process. readStat serves both that
 * walk and processEnded. Nothing is cached, so each answer holds only for the moment of the call.
 */
#include "pane_process.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <vector>

namespace hotel::e2e {

namespace {

// Field 3 of /proc/<pid>/stat is the state, field 4 the parent; the name
// before them is in parentheses and may hold spaces. Read with plain calls:
// the process may end while it is read.
bool readStat(pid_t pid, char& state, pid_t& parent) {
  const int fd = ::open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[1024];
  const ssize_t got = ::read(fd, buffer, sizeof buffer - 1);
  ::close(fd);
  if (got <= 0) return false;
  const std::string text(buffer, static_cast<std::size_t>(got));
  // The name may itself hold a parenthesis, so the last one ends it: "42 (a) b) S 7" leaves " S
  // 7", state S and parent 7.
  const std::size_t nameEnd = text.rfind(')');
  if (nameEnd == std::string::npos) return false;
  std::istringstream rest(text.substr(nameEnd + 1));
  return static_cast<bool>(rest >> state >> parent);
}

std::vector<pid_t> childrenOf(pid_t parent) {
  std::vector<pid_t> children;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    // Entries such as "self" are not pids, and std::stoi would throw on them.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = std::stoi(name);
    char state = 0;
    pid_t ppid = 0;
    // A process that ended since the listing fails readStat and is skipped.
    if (readStat(pid, state, ppid) && ppid == parent) children.push_back(pid);
  }
  return children;
}

bool runsProgram(pid_t pid) {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
  // Compares the files themselves, not their paths, so another spelling of HOTEL_PROGRAM's path
  // still matches.
  return !error && std::filesystem::equivalent(exe, HOTEL_PROGRAM, error);
}

}  // namespace

std::string paneFormat(TmuxSession& session, const std::string& format) {
  std::string text = session.tmux({"display-message", "-p", format});
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

pid_t panePid(TmuxSession& session) { return std::stoi(paneFormat(session, "#{pane_pid}")); }

pid_t programPid(TmuxSession& session) {
  // The pane's own process is tested first, which covers a program started without a shell.
  std::vector<pid_t> pending = {panePid(session)};
  while (!pending.empty()) {
    const pid_t pid = pending.back();
    pending.pop_back();
    if (runsProgram(pid)) return pid;
    for (const pid_t child : childrenOf(pid)) pending.push_back(child);
  }
  throw HarnessError("the program is not running in the pane");
}

bool processEnded(pid_t pid) {
  char state = 0;
  pid_t parent = 0;
  return !readStat(pid, state, parent) || state == 'Z' || state == 'X';
}

std::size_t unreadInput(TmuxSession& session) {
  const std::string tty = paneFormat(session, "#{pane_tty}");
  // O_NOCTTY keeps the pane's terminal from becoming the test's controlling terminal.
  const int fd = ::open(tty.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw HarnessError("cannot open " + tty);
  int waiting = 0;
  // FIONREAD counts the waiting bytes without taking them from the program.
  const int status = ::ioctl(fd, FIONREAD, &waiting);
  ::close(fd);
  if (status != 0) throw HarnessError("cannot count the input waiting on " + tty);
  return static_cast<std::size_t>(waiting);
}

}  // namespace hotel::e2e
