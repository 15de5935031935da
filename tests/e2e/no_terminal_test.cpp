#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace hotel::e2e {
namespace {

namespace fs = std::filesystem;

// A pseudo-terminal, for the one standard stream that is a terminal.
struct Pty {
  int master = -1;
  int slave = -1;
  Pty() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
    slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
  }
  ~Pty() {
    if (slave >= 0) ::close(slave);
    if (master >= 0) ::close(master);
  }
  bool hasOutput() const {
    pollfd fd{master, POLLIN, 0};
    return ::poll(&fd, 1, 0) == 1 && (fd.revents & POLLIN) != 0;
  }
};

struct Outcome {
  int status = -1;
  std::string error;  // standard error
};

// The program in `directory`, its input and output on the given descriptors,
// in an environment where a terminal library would start if it were tried.
Outcome runProgram(const fs::path& directory, int input, int output, const std::string& termName = "tmux-256color") {
  Outcome run;
  int errors[2];
  if (::pipe2(errors, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  char program[] = HOTEL_PROGRAM;
  char* argv[] = {program, nullptr};
  std::string term = "TERM=" + termName;
  char lang[] = "LANG=C.UTF-8";
  // Curses keeps memory to the end, as in the tmux sessions.
  char leaks[] = "ASAN_OPTIONS=detect_leaks=0";
  char* env[] = {term.data(), lang, leaks, nullptr};
  pid_t pid = -1;
  const int spawned = ::posix_spawn(&pid, program, &actions, nullptr, argv, env);
  posix_spawn_file_actions_destroy(&actions);
  ::close(errors[1]);
  if (spawned == 0) {
    char buffer[512];
    ssize_t got;
    while ((got = ::read(errors[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
      if (got > 0) run.error.append(buffer, static_cast<std::size_t>(got));
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  }
  ::close(errors[0]);
  return run;
}

class NoTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "hotel-no-terminal-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    base_ = pattern;
    work_ = base_ / "work";
    fs::create_directory(work_);
    ASSERT_GE(pty_.slave, 0);
  }
  void TearDown() override { fs::remove_all(base_); }

  bool workIsEmpty() const { return fs::is_empty(work_); }

  fs::path base_;
  fs::path work_;
  Pty pty_;
};

constexpr const char* kMessage = "hotel : ce programme doit être lancé dans un terminal.\n";

TEST_F(NoTerminal, InputFromDevNullIsRefusedWithAFrenchMessageAndStatusTwo) {
  const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const Outcome run = runProgram(work_, null, pty_.slave);
  ::close(null);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.error, kMessage);
  EXPECT_TRUE(workIsEmpty());
  EXPECT_FALSE(pty_.hasOutput());
}

TEST_F(NoTerminal, OutputToAFileIsRefusedWithAFrenchMessageAndStatusTwo) {
  const fs::path file = base_ / "output";
  const int out = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const Outcome run = runProgram(work_, pty_.slave, out);
  ::close(out);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.error, kMessage);
  EXPECT_TRUE(workIsEmpty());
  EXPECT_EQ(fs::file_size(file), 0u);
}

TEST_F(NoTerminal, ATerminalThatCannotPlaceTheCursorIsRefusedAndLeftAlone) {
  for (const char* termName : {"dumb", "no-such-terminal"}) {
    const Outcome run = runProgram(work_, pty_.slave, pty_.slave, termName);
    EXPECT_EQ(run.status, 2) << termName;
    EXPECT_EQ(run.error,
              "hotel : ce terminal ne peut pas afficher le programme (TERM inconnu ou sans adressage du curseur).\n")
        << termName;
    EXPECT_TRUE(workIsEmpty()) << termName;
  }
}

}  // namespace
}  // namespace hotel::e2e
