/*
 * Drives a program inside a tmux pane by running the tmux command line for each action: keys go in
 * through send-keys, and the screen, cursor and exit state come back as text that is parsed here.
 * Apart from the final kill-server, these commands go through tmux(), which turns a non-zero
 * status into a HarnessError. launch() has to come before anything that types or reads the pane,
 * because it creates the tmux session. The waits poll, and when time runs out they end in fail(),
 * which adds the program's state and screen to the message.
 */
#include "tmux_session.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/types.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "process.h"

namespace hotel::e2e {

namespace {

// One fixed name is enough, since each TmuxSession talks to a server on its own socket.
constexpr const char* kSession = "e2e";
constexpr std::chrono::milliseconds kPollInterval{5};
// A dead pane may still be showing the last output of its program.
constexpr std::chrono::milliseconds kAfterExit{1'000};

// Nothing can be escaped inside single quotes, so a quote in the text closes them, adds an escaped
// quote and opens them again: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string place(const std::source_location& where) {
  return std::string(where.file_name()) + ":" + std::to_string(where.line()) + ": ";
}

// tmux ends its answer with a newline, which would make the size comparison in launch() fail.
std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

TmuxSession::TmuxSession(std::string term) : term_(std::move(term)) {
  std::string pattern = (std::filesystem::temp_directory_path() / "hotel-e2e-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself, so pattern holds the real path only after this
  // call.
  if (::mkdtemp(pattern.data()) == nullptr) throw HarnessError("cannot make a temporary directory");
  base_ = pattern;
  work_ = base_ / "work";
  socket_ = base_ / "tmux.socket";
  std::filesystem::create_directory(work_);
}

// The delegated constructor first gives this session its own base_ and socket. Its still empty
// work directory is then dropped for the owner's. The destructor removes base_ alone, so the
// owner's files stay.
TmuxSession::TmuxSession(SameDirectory shared, std::string term) : TmuxSession(std::move(term)) {
  std::filesystem::remove(work_);
  work_ = shared.owner.work_;
}

TmuxSession::~TmuxSession() {
  // Calls runProcess directly because tmux() throws on failure, which must not happen in a
  // destructor. The server goes first, as its socket lies in the directory removed next.
  if (launched_) runProcess({"tmux", "-S", socket_.string(), "kill-server"});
  std::error_code ignored;
  std::filesystem::remove_all(base_, ignored);
}

std::string TmuxSession::tmux(const std::vector<std::string>& arguments) {
  // -f /dev/null keeps the user's own tmux configuration from changing what the tests see.
  std::vector<std::string> argv = {"tmux", "-u", "-S", socket_.string(), "-f", "/dev/null"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const ProcessResult result = runProcess(argv);
  if (result.status != 0) {
    std::string command;
    for (const std::string& arg : argv) command += arg + " ";
    throw HarnessError("tmux failed (status " + std::to_string(result.status) + "): " + command + "\n" +
                       result.output);
  }
  return result.output;
}

// env takes leading NAME=value arguments as variables, so a command may begin with more of them,
// as startShell() does with PS1 and HISTFILE.
std::vector<std::string> TmuxSession::environmentCommand(std::vector<std::string> command) const {
  const char* path = std::getenv("PATH");
  std::vector<std::string> argv = {"env",
                                   "-i",
                                   "PATH=" + std::string(path != nullptr ? path : "/usr/bin:/bin"),
                                   "HOME=" + base_.string(),
                                   "TERM=" + term_,
                                   "LANG=C.UTF-8",
                                   "ASAN_OPTIONS=detect_leaks=0",
                                   "HOTEL_TEST_CLOCK=" + clock_};
  argv.insert(argv.end(), command.begin(), command.end());
  return argv;
}

void TmuxSession::launch(std::vector<std::string> command) {
  std::vector<std::string> arguments;
  if (!launched_) {
    // Options first, so that even a program that ends at once leaves its
    // pane and exit status behind.
    arguments = {"start-server", ";", "set-option", "-g", "remain-on-exit", "on", ";",
                 "set-option",   "-g", "status",   "off", ";",
                 "new-session",  "-d", "-s",       kSession, "-x", std::to_string(kWidth),
                 "-y",           std::to_string(kHeight), "-c", work_.string(), "--"};
  } else {
    // -k ends whatever still runs in the pane; without it tmux refuses to respawn a live one.
    arguments = {"respawn-pane", "-k", "-t", kSession, "-c", work_.string(), "--"};
  }
  const std::vector<std::string> full = environmentCommand(std::move(command));
  arguments.insert(arguments.end(), full.begin(), full.end());
  // From here on there may be a server to kill, whatever tmux answers.
  launched_ = true;
  tmux(arguments);
  // captureCells() parses with the fixed kWidth and kHeight, so a pane of another size must be
  // caught here.
  const std::string size = trimmed(tmux({"display-message", "-p", "-t", kSession, "#{pane_width}x#{pane_height}"}));
  const std::string wanted = std::to_string(kWidth) + "x" + std::to_string(kHeight);
  if (size != wanted) throw HarnessError("the pane is " + size + ", not " + wanted);
}

void TmuxSession::startProgram(const std::vector<std::string>& wrapper) {
  std::vector<std::string> command = wrapper;
  command.emplace_back(HOTEL_PROGRAM);
  launch(std::move(command));
}

void TmuxSession::startShell() {
  launch({"PS1=" + std::string(kShellPrompt), "HISTFILE=/dev/null", "bash", "--norc", "--noprofile"});
}

std::string TmuxSession::programCommand() const { return shellQuoted(HOTEL_PROGRAM); }

void TmuxSession::typeCommand(std::string_view commandLine) {
  sendLiteral(commandLine);
  sendKeys({"Enter"});
}

void TmuxSession::sendKeys(std::initializer_list<std::string_view> keyNames) {
  std::vector<std::string> arguments = {"send-keys", "-t", kSession};
  for (const std::string_view key : keyNames) arguments.emplace_back(key);
  tmux(arguments);
}

// -l keeps a word such as "Enter" from being read as a key name, and -- lets the text start with a
// dash.
void TmuxSession::sendLiteral(std::string_view text) {
  tmux({"send-keys", "-t", kSession, "-l", "--", std::string(text)});
}

void TmuxSession::sendBytes(std::string_view bytes) {
  std::vector<std::string> arguments = {"send-keys", "-t", kSession, "-H"};
  for (const char byte : bytes) {
    char hex[3];
    // Without the cast, a signed char holding 0xe9 would widen to ffffffe9 and be cut to "ff" in
    // this buffer of two digits and a terminator.
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(byte));
    arguments.emplace_back(hex);
  }
  tmux(arguments);
}

// -e keeps the colours and -N the trailing spaces, so the cells at the end of a row are captured
// too.
CellScreen TmuxSession::captureCells() {
  return parseCapture(tmux({"capture-pane", "-p", "-e", "-N", "-t", kSession}), kHeight, kWidth);
}

Screen TmuxSession::capture() { return captureCells().text(); }

TmuxSession::Cursor TmuxSession::cursor() {
  std::istringstream in(tmux({"display-message", "-p", "-t", kSession, "#{cursor_y} #{cursor_x}"}));
  Cursor at{};
  in >> at.row >> at.column;
  // tmux counts from 0, so its "24 0" becomes row 25, column 1.
  return {at.row + 1, at.column + 1};
}

bool TmuxSession::exited() { return exitStatus().has_value(); }

// Gives nothing while the program runs, and also when the pane is dead but has neither status nor
// signal yet, so callers have to poll.
std::optional<int> TmuxSession::exitStatus() {
  // One field a line: the status or the signal is empty.
  std::istringstream in(tmux({"display-message", "-p", "-t", kSession,
                               "#{pane_dead}\n#{pid}\n#{pane_dead_status}\n#{pane_dead_signal}"}));
  std::string dead;
  std::string serverText;
  std::string status;
  std::string signal;
  // Reading by line keeps an empty field in its place. After SIGTERM the status line is empty and
  // the signal line is 15, which gives 143; reading with >> would take 15 for the status.
  std::getline(in, dead);
  std::getline(in, serverText);
  std::getline(in, status);
  std::getline(in, signal);
  const pid_t server = serverText.empty() ? 0 : static_cast<pid_t>(std::stoi(serverText));
  if (dead != "1") return std::nullopt;
  if (!status.empty()) return std::stoi(status);
  if (!signal.empty()) return 128 + std::stoi(signal);
  // The pane has closed but tmux has not collected the program yet. tmux
  // 3.3 at times misses the SIGCHLD and leaves it a zombie for good; one
  // more makes it look again.
  if (server > 0) ::kill(server, SIGCHLD);
  return std::nullopt;
}

void TmuxSession::fail(std::string_view message, std::source_location where) {
  std::string text = place(where) + std::string(message);
  try {
    const std::optional<int> status = exitStatus();
    text += status ? "\n(the program has ended, status " + std::to_string(*status) + ")"
                   : "\n(the program is still running)";
    text += "\nscreen:\n" + capture().printed();
  } catch (const HarnessError& error) {
    // The query itself may fail, for instance when the server is gone; the message about the
    // original failure is kept and still thrown.
    text += std::string("\n(no screen: ") + error.what() + ")";
  }
  throw HarnessError(text);
}

Screen TmuxSession::waitFor(const std::function<bool(const Screen&)>& holds, std::string_view what,
                            std::source_location where) {
  using Clock = std::chrono::steady_clock;
  auto deadline = Clock::now() + kTimeout;
  bool sawExit = false;
  for (;;) {
    const Screen screen = capture();
    if (holds(screen)) return screen;
    const auto now = Clock::now();
    if (!sawExit && exited()) {
      sawExit = true;
      // An exit seen after 2 seconds moves the deadline from 10 to about 3; one seen after 9.5
      // leaves it at 10, because the earlier time wins.
      deadline = std::min(deadline, now + kAfterExit);
    }
    if (now > deadline) fail("timed out waiting for " + std::string(what), where);
    std::this_thread::sleep_for(kPollInterval);
  }
}

Screen TmuxSession::waitForText(std::string_view text, std::source_location where) {
  return waitFor([text](const Screen& screen) { return screen.contains(text); },
                 "\"" + std::string(text) + "\"", where);
}

// Unlike waitFor(), this does not look for the program's exit, so a condition that can no longer
// come true takes the full kTimeout to fail.
void TmuxSession::waitUntil(const std::function<bool()>& condition, std::string_view what,
                            std::source_location where) {
  const auto deadline = std::chrono::steady_clock::now() + kTimeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) fail("timed out waiting for " + std::string(what), where);
    std::this_thread::sleep_for(kPollInterval);
  }
}

int TmuxSession::waitForExit(std::source_location where) {
  std::optional<int> status;
  // The status is stored by the very poll that ends the wait. waitUntil() throws otherwise, so the
  // value is present below.
  waitUntil([&] { return (status = exitStatus()).has_value(); }, "the program to end", where);
  return *status;
}

void TmuxSession::writeFile(const std::string& name, const std::string& bytes) const {
  std::ofstream out(work_ / name, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw HarnessError("cannot write " + (work_ / name).string());
}

// A file that exists but is empty gives an empty string, which differs from nothing.
std::optional<std::string> TmuxSession::readFile(const std::string& name) const {
  std::ifstream in(work_ / name, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void TmuxSession::removeFile(const std::string& name) const { std::filesystem::remove(work_ / name); }

void TmuxSession::startOutputLog() {
  // tmux hands this command to a shell, hence the quoting. The log lies in base_, outside the
  // program's working directory.
  tmux({"pipe-pane", "-t", kSession, "cat >> " + shellQuoted((base_ / "output.log").string())});
}

// Gives an empty string when the log does not exist yet.
std::string TmuxSession::outputLog() const {
  std::ifstream in(base_ / "output.log", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace hotel::e2e
