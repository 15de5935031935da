#include "console/terminal_console.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <clocale>
#include <csignal>
#include <cwchar>

namespace hotel {

namespace {

volatile std::sig_atomic_t pendingSignal = 0;
int wakePipe[2] = {-1, -1};

// Only notes the signal: the program ends at its next wait for a key, so
// no file write is ever cut short.
void noteSignal(int number) {
  pendingSignal = number;
  const int saved = errno;
  const char byte = 0;
  [[maybe_unused]] const ssize_t ignored = ::write(wakePipe[1], &byte, 1);
  errno = saved;
}

void catchEndingSignals() {
  if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
  struct sigaction action {};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  for (const int number : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaction(number, &action, nullptr);
}

struct Style {
  short pair;
  attr_t attributes;
};

// Colour pairs 1 to 3: light green, light red, yellow on the terminal's own
// background. With 16 colours they are xterm's bright 10, 9 and 11; with 8,
// bold green, red and yellow (a pair over 7 would draw black on black).
Style styles[4] = {};

void setUpColours() {
  if (!has_colors()) return;
  start_color();
  use_default_colors();
  const bool bright = COLORS >= 16;
  init_pair(1, bright ? 10 : COLOR_GREEN, -1);
  init_pair(2, bright ? 9 : COLOR_RED, -1);
  init_pair(3, bright ? 11 : COLOR_YELLOW, -1);
  const attr_t extra = bright ? A_NORMAL : A_BOLD;
  styles[1] = {1, extra};
  styles[2] = {2, extra};
  styles[3] = {3, extra};
}

bool fitsScreen() { return LINES >= kRows && COLS >= kColumns; }

// The grid as curses was last given it: a frame hands curses only the cells
// that differ from it.
Cell drawn[kRows][kColumns];
bool drawnKnown = false;

std::uint8_t styleIndex(Colour colour) {
  switch (colour) {
    case Colour::lightGreen: return 1;
    case Colour::lightRed: return 2;
    case Colour::yellow: return 3;
    case Colour::normal: break;
  }
  return 0;
}

// Cells are built once per character and style: setcchar costs more than
// all the rest of a frame.
cchar_t glyph(char32_t ch, std::uint8_t style) {
  static cchar_t ascii[4][128];
  static bool built[4][128] = {};
  const wchar_t text[2] = {static_cast<wchar_t>(ch), L'\0'};
  if (ch >= 128) {
    cchar_t cell;
    setcchar(&cell, text, styles[style].attributes, styles[style].pair, nullptr);
    return cell;
  }
  if (!built[style][ch]) {
    setcchar(&ascii[style][ch], text, styles[style].attributes, styles[style].pair, nullptr);
    built[style][ch] = true;
  }
  return ascii[style][ch];
}

void showEnlargeRequest() {
  drawnKnown = false;
  erase();
  mvaddstr(0, 0, "Agrandissez la fenêtre à 80 colonnes sur 25 lignes.");
  mvaddstr(2, 0, "Q : Quitter le Programme");
  move(0, 0);
}

void drawRow(const ScreenGrid& grid, int r) {
  // The bottom-right cell is never written: that would scroll a terminal.
  const int end = r == kRows - 1 ? kColumns - 1 : kColumns;
  int first = 0;
  int last = end - 1;
  if (drawnKnown) {
    while (first < end && grid.at(r, first) == drawn[r][first]) ++first;
    while (last >= first && grid.at(r, last) == drawn[r][last]) --last;
  }
  if (first > last) return;
  cchar_t row[kColumns];
  for (int c = first; c <= last; ++c) {
    const Cell& cell = grid.at(r, c);
    row[c] = glyph(cell.ch, styleIndex(cell.colour));
    drawn[r][c] = cell;
  }
  mvadd_wchnstr(r, first, row + first, last - first + 1);
}

void drawGrid(const ScreenGrid& grid) {
  for (int r = 0; r < kRows; ++r) drawRow(grid, r);
  drawnKnown = true;
  move(grid.row(), grid.col());
}

void present(const ScreenGrid& grid) {
  if (fitsScreen()) {
    drawGrid(grid);
  } else {
    showEnlargeRequest();
  }
  refresh();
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

TerminalConsole::TerminalConsole() {
  std::setlocale(LC_ALL, "");
  // Before curses starts, so that it leaves these signals to us.
  catchEndingSignals();
  if (newterm(nullptr, stdout, stdin) == nullptr) throw ProgramExit{2};
  setUpColours();
  cbreak();
  noecho();
  nodelay(stdscr, TRUE);
  keypad(stdscr, TRUE);
  set_escdelay(25);
  leaveok(stdscr, FALSE);
  // Every frame is sent whole, even with keys already waiting.
  typeahead(-1);
  // Until its first endwin, curses sends its output after every cursor
  // jump; from the next refresh on, once per frame.
  endwin();
}

TerminalConsole::~TerminalConsole() { endwin(); }

char32_t TerminalConsole::readKey(const ScreenGrid& grid) {
  present(grid);
  // Several empty reads in a row on a readable input mean it has ended.
  int emptyReads = 0;
  bool inputReadable = false;
  for (;;) {
    if (pendingSignal != 0) throw ProgramExit{128 + pendingSignal};
    wint_t code = 0;
    const int status = wget_wch(stdscr, &code);
    if (status == KEY_CODE_YES && code == KEY_RESIZE) {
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
