#include "console/terminal_console.h"

#include "console/terminfo_sequences.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <clocale>
#include <csignal>
#include <cwchar>
#include <string>
#include <string_view>

namespace hotel {

namespace {

volatile std::sig_atomic_t pendingSignal = 0;
volatile std::sig_atomic_t pendingStop = 0;
int wakePipe[2] = {-1, -1};

// Only notes the signal: the program ends or stops at its next wait for a
// key, so no file write is ever cut short.
void noteSignal(int number) {
  if (number == SIGTSTP) {
    pendingStop = 1;
  } else {
    pendingSignal = number;
  }
  const int saved = errno;
  const char byte = 0;
  [[maybe_unused]] const ssize_t ignored = ::write(wakePipe[1], &byte, 1);
  errno = saved;
}

void catchSignal(int number) {
  struct sigaction action {};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  sigaction(number, &action, nullptr);
}

void catchSignals() {
  if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
  for (const int number : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP}) catchSignal(number);
}

bool fitsScreen() { return LINES >= kRows && COLS >= kColumns; }

void sendBytes(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// A terminal unknown to terminfo, or one that readSequences turns down,
// cannot show the program.
[[noreturn]] void refuseTerminal() {
  std::fputs("hotel : ce terminal ne peut pas afficher le programme (TERM inconnu ou sans adressage du curseur).\n",
             stderr);
  throw ProgramExit{2};
}

ScreenGrid enlargeRequest() {
  ScreenGrid request;
  request.write("Agrandissez la fenêtre à 80 colonnes sur 25 lignes.");
  request.lineFeed();
  request.lineFeed();
  request.write("Q : Quitter le Programme");
  return request;
}

char32_t translate(int status, wint_t code) {
  if (status == KEY_CODE_YES) {
    if (code == KEY_ENTER) return keys::enter;
    if (code == KEY_BACKSPACE) return keys::backspace;
    return keys::special + static_cast<char32_t>(code);
  }
  if (code == L'\r' || code == L'\n') return keys::enter;
  if (code == 0x7F || code == L'\b') return keys::backspace;
  // A character that does not take exactly one cell would shift the frame.
  if (code >= 0x20 && ::wcwidth(static_cast<wchar_t>(code)) != 1) return keys::special;
  return static_cast<char32_t>(code);
}

// Waits until a key may be there, a signal came or the window changed;
// true when the input itself woke us. Throws ProgramExit when the terminal
// is gone.
bool waitForInput() {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
  const int ready = ::poll(fds, wakePipe[0] >= 0 ? 2 : 1, -1);
  if (ready < 0) return false;  // a signal: the caller looks at what it was
  if (fds[1].revents & POLLIN) {
    char drained[16];
    while (::read(wakePipe[0], drained, sizeof drained) > 0) {
    }
  }
  if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) throw ProgramExit{128 + SIGHUP};
  return (fds[0].revents & POLLIN) != 0;
}

}  // namespace

bool TerminalConsole::available() { return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO); }

// Curses sets the terminal's modes and decodes keys; the frames are our
// own, each sent in one write.
TerminalConsole::TerminalConsole() {
  std::setlocale(LC_ALL, "");
  // Before curses starts, so that it leaves these signals to us.
  catchSignals();
  if (newterm(nullptr, stdout, stdin) == nullptr) refuseTerminal();
  std::optional<TerminalSequences> sequences = readSequences();
  if (!sequences) {
    endwin();
    refuseTerminal();
  }
  cbreak();
  noecho();
  nodelay(stdscr, TRUE);
  set_escdelay(25);
  // Sends curses' start-up sequences (alternate screen, keypad mode).
  keypad(stdscr, TRUE);
  // Marks curses' own window as shown, so that reading a key never makes
  // curses draw over our frames.
  wnoutrefresh(stdscr);
  frames_ = std::make_unique<FrameWriter>(std::move(*sequences));
}

TerminalConsole::~TerminalConsole() {
  sendBytes(frames_->resetColours());
  endwin();
}

void TerminalConsole::present(const ScreenGrid& grid) {
  if (fitsScreen()) {
    sendBytes(frames_->frame(grid));
    return;
  }
  frames_->forget();
  sendBytes(frames_->frame(enlargeRequest(), LINES, COLS));
  frames_->forget();
}

// Ctrl-Z: the terminal is given back before the stop and taken again after
// it, and the screen is drawn whole.
void TerminalConsole::suspend() {
  pendingStop = 0;
  sendBytes(frames_->resetColours());
  endwin();
  std::signal(SIGTSTP, SIG_DFL);
  std::raise(SIGTSTP);
  catchSignal(SIGTSTP);
  refresh();
  frames_->forget();
}

char32_t TerminalConsole::readKey(const ScreenGrid& grid) {
  present(grid);
  // Several empty reads in a row on a readable input mean it has ended.
  int emptyReads = 0;
  bool inputReadable = false;
  for (;;) {
    if (pendingSignal != 0) throw ProgramExit{128 + pendingSignal};
    if (pendingStop != 0) {
      suspend();
      present(grid);
      continue;
    }
    wint_t code = 0;
    const int status = wget_wch(stdscr, &code);
    if (status == KEY_CODE_YES && code == KEY_RESIZE) {
      wnoutrefresh(stdscr);
      frames_->forget();
      present(grid);
      continue;
    }
    if (status != ERR) {
      emptyReads = 0;
      if (fitsScreen()) return translate(status, code);
      if (code == L'q' || code == L'Q') throw ProgramExit{1};
      continue;
    }
    if (inputReadable && ++emptyReads > 3) throw ProgramExit{128 + SIGHUP};
    inputReadable = waitForInput();
  }
}

}  // namespace hotel
