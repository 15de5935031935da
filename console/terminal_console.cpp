#include "console/terminal_console.h"

#include "console/terminfo_sequences.h"

#include <curses.h>
#include <fcntl.h>
#include <termios.h>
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

#include "console/fault_give_back.h"
#include "text/utf8.h"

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

// Any other signal that would end the program is noted too, unless it is
// ignored or has a handler of its own; the faults are not. A write past the
// file size limit then fails (EFBIG) instead of ending the program.
void catchIfDefault(int number) {
  struct sigaction current {};
  if (sigaction(number, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
      current.sa_handler == SIG_DFL) {
    catchSignal(number);
  }
}

void catchSignals() {
  if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
  for (const int number : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP}) catchSignal(number);
  for (const int number : {SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ,
#ifdef SIGPOLL
                           SIGPOLL,
#endif
#ifdef SIGSTKFLT
                           SIGSTKFLT,
#endif
#ifdef SIGPWR
                           SIGPWR,
#endif
                          }) {
    catchIfDefault(number);
  }
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) catchIfDefault(number);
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
  request.write("Échap : Quitter le Programme");
  return request;
}

// A key that curses decoded, or a byte below 0x80.
char32_t translate(int code) {
  if (code == KEY_ENTER || code == '\r' || code == '\n') return keys::enter;
  if (code == KEY_BACKSPACE || code == 0x7F || code == '\b') return keys::backspace;
  if (code >= KEY_MIN) return keys::special + static_cast<char32_t>(code);
  return static_cast<char32_t>(code);
}

// A character that does not take exactly one cell would shift the frame.
char32_t oneCell(char32_t ch) { return ::wcwidth(static_cast<wchar_t>(ch)) == 1 ? ch : keys::special; }

// Whether more input comes within the escape delay: the bytes of one
// character are sent together, but may reach us a little apart.
bool moreInputSoon() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return ::poll(&input, 1, get_escdelay()) > 0;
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
  termios shellModes{};
  ::tcgetattr(STDOUT_FILENO, &shellModes);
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
  giveBackOnFault(givingBackSequence(), shellModes);
}

TerminalConsole::~TerminalConsole() {
  sendBytes(frames_->resetColours());
  endwin();
  stopGivingBackOnFault();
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
    const int code = nextCode();
    if (code == KEY_RESIZE) {
      wnoutrefresh(stdscr);
      frames_->forget();
      present(grid);
      continue;
    }
    if (code != ERR) {
      emptyReads = 0;
      const char32_t k = keyFrom(code);
      if (fitsScreen()) return k;
      // Only a key that no typed word holds quits from the request: an
      // Escape with nothing behind it.
      if (k == keys::escape && heldBack_ == ERR) throw ProgramExit{1};
      continue;
    }
    if (inputReadable && ++emptyReads > 3) throw ProgramExit{128 + SIGHUP};
    inputReadable = waitForInput();
  }
}

// Curses decodes the keys that the terminal's entry names; every other byte
// comes as it is, and characters and unknown sequences are decoded here, so
// that a malformed one costs only itself.
char32_t TerminalConsole::keyFrom(int code) {
  if (code == keys::escape) return afterEscape();
  if (code >= 0x80 && code <= 0xFF) return character(code);
  return translate(code);
}

int TerminalConsole::nextCode() {
  const int code = heldBack_;
  heldBack_ = ERR;
  return code != ERR ? code : wgetch(stdscr);
}

// The code after one just read. The bytes of a character, or of a key's
// sequence, are sent together but may reach us a little apart.
int TerminalConsole::followingCode() {
  const int code = nextCode();
  return code != ERR || !moreInputSoon() ? code : wgetch(stdscr);
}

// The character that starts with this byte. A byte that does not continue
// it is kept for the next key; a malformed or cut character is one
// replacement, which no answer keeps.
char32_t TerminalConsole::character(int lead) {
  std::string bytes(1, static_cast<char>(lead));
  while (bytes.size() < utf8::sequenceLength(static_cast<unsigned char>(lead))) {
    const int code = followingCode();
    if (code == ERR) break;
    if (code > 0xFF || !utf8::isContinuation(static_cast<unsigned char>(code))) {
      heldBack_ = code;
      break;
    }
    bytes += static_cast<char>(code);
  }
  std::size_t pos = 0;
  const char32_t ch = utf8::next(bytes, pos);
  return pos == bytes.size() ? oneCell(ch) : utf8::kReplacement;
}

// An Escape that began no key curses knows: the bytes after it that begin
// a key of the terminal's entry, cut short, make with it one key with no
// character; the first byte that begins none is read as it is, so the
// characters typed after a cut sequence are kept.
char32_t TerminalConsole::afterEscape() {
  std::string sequence(1, static_cast<char>(keys::escape));
  for (;;) {
    const int code = followingCode();
    if (code <= 0 || code > 0xFF) {
      heldBack_ = code;
      break;
    }
    sequence += static_cast<char>(code);
    const int known = key_defined(sequence.c_str());
    // Whole after all, only slower than curses waits for.
    if (known > 0) return translate(known);
    if (known == 0) {
      heldBack_ = code;
      sequence.pop_back();
      break;
    }
  }
  return sequence.size() == 1 ? keys::escape : keys::special;
}

}  // namespace hotel
