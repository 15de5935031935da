#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "captured_screen.h"
#include "test_day.h"

namespace hotel::e2e {

// Thrown when a session cannot go on: tmux failed, the pane is not 80x25,
// or a wait ran out. GoogleTest reports it as the failure of the test, with
// the place of the call and the screen in the message.
struct HarnessError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A terminal with 16 and 256 colours, and one with 8 (bright colours are
// then bold ones).
inline constexpr const char* kRichTerminal = "tmux-256color";
inline constexpr const char* kEightColourTerminal = "screen";

// The built program in a private tmux server with one 80x25 pane. Each
// session has its own server, socket and fresh working directory, so tests
// run side by side; the server is killed when the session ends.
class TmuxSession {
 public:
  static constexpr int kWidth = 80;
  static constexpr int kHeight = 25;
  static constexpr std::chrono::milliseconds kTimeout{10'000};
  static constexpr const char* kShellPrompt = "e2e$ ";

  struct Cursor {
    int row;     // from 1
    int column;  // from 1
    bool operator==(const Cursor&) const = default;
  };

  // `term` is the TERM that the pane's program sees.
  explicit TmuxSession(std::string term = kRichTerminal);
  // Another desk of `owner`'s hotel: a session of its own whose program
  // works in owner's directory. `owner` must outlive it.
  struct SameDirectory {
    const TmuxSession& owner;
  };
  explicit TmuxSession(SameDirectory shared, std::string term = kRichTerminal);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // The program's working directory, where its three data files are.
  const std::filesystem::path& directory() const { return work_; }

  // Runs the program in the pane, in directory(); a later call starts it
  // again there (the pane is respawned). The environment is only PATH,
  // HOME (the session's own directory, above directory()), TERM,
  // LANG=C.UTF-8, ASAN_OPTIONS=detect_leaks=0 and the program's clock
  // (setClock). A `wrapper` (such as strace and its options) runs the
  // program as the rest of its command.
  void startProgram(const std::vector<std::string>& wrapper = {});
  // The time the program's clock starts at from its next start on, local
  // time "AAAA-MM-JJ HH:MM:SS"; kTestClock (test_day.h) unless told.
  void setClock(std::string testTime) { clock_ = std::move(testTime); }
  // An interactive bash (no start-up files, prompt kShellPrompt, the same
  // environment) in directory(), in place of the program.
  void startShell();
  // The command line that starts the program from that shell.
  std::string programCommand() const;
  // Types a command line into the shell and presses Enter.
  void typeCommand(std::string_view commandLine);

  // tmux key names, one key each: "Enter", "Escape", "Up", "F1", "C-c",
  // "BSpace", or a single character such as "q".
  void sendKeys(std::initializer_list<std::string_view> keyNames);
  // Text typed as it is (send-keys -l), one key per character.
  void sendLiteral(std::string_view text);
  // Bytes as a terminal would send them, whether UTF-8 or not (send-keys -H).
  void sendBytes(std::string_view bytes);

  Screen capture();
  CellScreen captureCells();
  Cursor cursor();

  // Captures until `holds` is true of the screen and returns that screen.
  // Throws when it is still false after kTimeout, or when the program has
  // ended and the screen can no longer change.
  Screen waitFor(const std::function<bool(const Screen&)>& holds, std::string_view what,
                 std::source_location where = std::source_location::current());
  Screen waitForText(std::string_view text, std::source_location where = std::source_location::current());
  // Polls any condition (the cursor, a file, the output log) the same way.
  void waitUntil(const std::function<bool()>& condition, std::string_view what,
                 std::source_location where = std::source_location::current());

  // Whether the pane's program has ended, and its exit status when it has:
  // 128 + the signal's number when a signal ended it.
  bool exited();
  std::optional<int> exitStatus();
  // Waits for the program to end; its exit status.
  int waitForExit(std::source_location where = std::source_location::current());

  // The data files, byte for byte, in directory(); nothing when missing.
  void writeFile(const std::string& name, const std::string& bytes) const;
  std::optional<std::string> readFile(const std::string& name) const;
  void removeFile(const std::string& name) const;

  // Keeps every byte that the pane's program writes from now on; outputLog()
  // is what has arrived so far (it arrives through a pipe, so wait for the
  // last expected bytes before counting).
  void startOutputLog();
  std::string outputLog() const;

  // Any tmux command on this session's server; its output. Throws when
  // tmux fails.
  std::string tmux(const std::vector<std::string>& arguments);

 private:
  std::vector<std::string> environmentCommand(std::vector<std::string> command) const;
  void launch(std::vector<std::string> command);
  [[noreturn]] void fail(std::string_view message, std::source_location where);

  std::string term_;
  std::string clock_ = kTestClock;
  std::filesystem::path base_;
  std::filesystem::path work_;
  std::filesystem::path socket_;
  bool launched_ = false;
};

}  // namespace hotel::e2e
