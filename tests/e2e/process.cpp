/*
 * Runs one command to its end and collects what it prints. runProcess spawns the child with both
 * outputs on one pipe and its input from /dev/null, reads the pipe until it ends, then reaps the
 * child. A pipe or spawn failure is reported in the output, with status left at -1.
 */
#include "process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace hotel::e2e {

namespace {

// Our environment without TMUX, so that a test started from inside tmux
// never talks to the developer's own server.
std::vector<char*> childEnvironment() {
  std::vector<char*> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    // The "=" in each prefix keeps variables such as TMUX_TMPDIR; the entries kept point into
    // environ and are not copied.
    if (std::strncmp(*entry, "TMUX=", 5) != 0 && std::strncmp(*entry, "TMUX_PANE=", 10) != 0) {
      env.push_back(*entry);
    }
  }
  env.push_back(nullptr);
  return env;
}

}  // namespace

ProcessResult runProcess(const std::vector<std::string>& argv) {
  ProcessResult result;
  int fds[2];
  // Both ends close when the child executes its program; the duplicates made on its outputs do not
  // inherit the flag and stay open.
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    result.output = std::string("pipe: ") + std::strerror(errno);
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  std::vector<char*> env = childEnvironment();

  pid_t pid = -1;
  const int spawned = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  // posix_spawnp returns its error number, so errno is not consulted.
  if (spawned != 0) {
    ::close(fds[0]);
    result.output = argv[0] + ": " + std::strerror(spawned);
    return result;
  }
  char buffer[4096];
  for (;;) {
    // Reading comes before waitpid because a child blocked on a full pipe would never exit. The
    // end is seen only once all write ends are closed, hence the parent closing its own first.
    const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
    if (got > 0) {
      result.output.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child killed by a signal keeps status -1.
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

}  // namespace hotel::e2e
