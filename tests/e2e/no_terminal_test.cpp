/*
 * Runs the program directly, without tmux, and checks its answers when standard input or output is
 * not a terminal, when the terminal type cannot be used, and when the command line alone settles
 * the run. runProgram spawns it on chosen descriptors with a three-variable environment, then
 * gathers its exit status and standard error in an Outcome. NoTerminal gives each test a new
 * pseudo-terminal and an empty working directory, and the fixture derived from it puts a pipe on
 * standard output to read the answer too.
 */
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
#include <vector>

namespace hotel::e2e {
namespace {

namespace fs = std::filesystem;

// A pseudo-terminal, for the one standard stream that is a terminal.
struct Pty {
  int master = -1;
  int slave = -1;
  Pty() {
    // O_NOCTTY keeps the pair from becoming the test process's controlling terminal. A failure
    // here or below leaves slave at -1, which SetUp checks.
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
    slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
  }
  ~Pty() {
    if (slave >= 0) ::close(slave);
    if (master >= 0) ::close(master);
  }
  // What is written to the slave becomes readable on the master; the zero timeout makes this a
  // look at the present moment, so call it once the program has ended.
  bool hasOutput() const {
    pollfd fd{master, POLLIN, 0};
    return ::poll(&fd, 1, 0) == 1 && (fd.revents & POLLIN) != 0;
  }
};

struct Outcome {
  // Stays -1 when the pipe or the spawn fails or a signal ends the program, so it matches none of
  // the expected statuses.
  int status = -1;
  std::string error;  // standard error
};

std::string readAll(int descriptor) {
  std::string text;
  char buffer[512];
  ssize_t got;
  // Zero is the end of the stream and ends the loop; a read interrupted by a signal is tried again
  // and appends nothing.
  while ((got = ::read(descriptor, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
    if (got > 0) text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

// The program in `directory`, its input and output on the given descriptors,
// in an environment where a terminal library would start if it were tried.
Outcome runProgram(const fs::path& directory, int input, int output, const std::string& termName = "tmux-256color",
                   std::vector<std::string> arguments = {}) {
  Outcome run;
  int errors[2];
  if (::pipe2(errors, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copies made by dup2 lose the close-on-exec flag, so the program gets just these three
  // streams while the original descriptors close at exec.
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
  // The child changes directory before the exec, so a relative HOTEL_PROGRAM would be looked up
  // from there.
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  char program[] = HOTEL_PROGRAM;
  std::vector<char*> argv = {program};
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::string term = "TERM=" + termName;
  char lang[] = "LANG=C.UTF-8";
  // Curses keeps memory to the end, as in the tmux sessions.
  char leaks[] = "ASAN_OPTIONS=detect_leaks=0";
  char* env[] = {term.data(), lang, leaks, nullptr};
  pid_t pid = -1;
  const int spawned = ::posix_spawn(&pid, program, &actions, nullptr, argv.data(), env);
  posix_spawn_file_actions_destroy(&actions);
  ::close(errors[1]);
  if (spawned == 0) {
    // Read to the end before waiting: a full pipe would otherwise block the program for good. The
    // end comes only because the parent has closed its own write end above.
    run.error = readAll(errors[0]);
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
    // mkdtemp replaces the six X's in place, so the string then holds the real path.
    std::string pattern = (fs::temp_directory_path() / "hotel-no-terminal-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    base_ = pattern;
    // The program runs one level below base_, so a test can put its own files in base_ and still
    // expect work_ to stay empty.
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
  // Output is a real terminal here, so the input alone causes the refusal; the next test swaps the
  // two.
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
  // Both streams are terminals, so only TERM can cause the refusal: "dumb" is a known type without
  // cursor addressing, the other has no description at all.
  for (const char* termName : {"dumb", "no-such-terminal"}) {
    const Outcome run = runProgram(work_, pty_.slave, pty_.slave, termName);
    EXPECT_EQ(run.status, 2) << termName;
    EXPECT_EQ(run.error,
              "hotel : ce terminal ne peut pas afficher le programme (TERM inconnu ou sans adressage du curseur).\n")
        << termName;
    EXPECT_TRUE(workIsEmpty()) << termName;
  }
}

// --help and --version answer on standard output whether or not there is a
// terminal, and a wrong command line is refused before the terminal is
// looked at.
class CommandLineWithoutTerminal : public NoTerminal {
 protected:
  struct Answer {
    Outcome run;
    std::string output;
  };
  Answer run(std::vector<std::string> arguments) {
    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0) return {};
    const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    // The pipe holds the few lines of the answer until the program ends.
    Answer answer{runProgram(work_, null, output[1], "tmux-256color", std::move(arguments)), ""};
    ::close(null);
    ::close(output[1]);
    // The write end is closed first, or this read would wait for ever on the test's own copy.
    answer.output = readAll(output[0]);
    ::close(output[0]);
    return answer;
  }
};

TEST_F(CommandLineWithoutTerminal, HelpPrintsTheUsageOnStandardOutputWithStatusZero) {
  const Answer answer = run({"--help"});
  EXPECT_EQ(answer.run.status, 0);
  EXPECT_TRUE(answer.output.starts_with("Usage : hotel")) << answer.output;
  EXPECT_NE(answer.output.find("\n  -C RÉP, --directory=RÉP "), std::string::npos) << answer.output;
  EXPECT_EQ(answer.run.error, "");
  EXPECT_TRUE(workIsEmpty());
}

TEST_F(CommandLineWithoutTerminal, VersionPrintsTheProjectsVersionWithStatusZero) {
  const Answer answer = run({"--version"});
  EXPECT_EQ(answer.run.status, 0);
  EXPECT_EQ(answer.output, "hotel " HOTEL_VERSION "\n");
  EXPECT_EQ(answer.run.error, "");
}

TEST_F(CommandLineWithoutTerminal, AnUnknownOptionPrintsTheUsageOnStandardErrorWithStatusTwo) {
  // The expected usage comes from --help itself, so this test follows any rewording and holds the
  // two texts equal.
  const std::string usage = run({"--help"}).output;
  const Answer answer = run({"--bogus"});
  EXPECT_EQ(answer.run.status, 2);
  EXPECT_EQ(answer.output, "");
  EXPECT_EQ(answer.run.error, "hotel : option inconnue : --bogus\n" + usage);
}

TEST_F(CommandLineWithoutTerminal, ADirectoryThatCannotBeEnteredIsNamedWithStatusTwoBeforeTheTerminal) {
  // The path is relative to the empty work_, so it cannot exist. Neither stream is a terminal
  // here, so getting this message instead of kMessage shows which check comes first.
  const Answer answer = run({"-C", "absent"});
  EXPECT_EQ(answer.run.status, 2);
  EXPECT_EQ(answer.output, "");
  EXPECT_EQ(answer.run.error, "hotel : impossible d'entrer dans « absent » : il n'existe pas.\n");
  EXPECT_TRUE(workIsEmpty());
}

}  // namespace
}  // namespace hotel::e2e
