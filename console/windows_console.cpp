#include "console/windows_console.h"

#include <windows.h>

#include <algorithm>
#include <optional>

#include "text/utf8.h"

namespace hotel {

namespace {

// The statuses of the same ends on a terminal: interrupted, and hung up.
constexpr int kInterrupted = 128 + 2;
constexpr int kHungUp = 128 + 1;

// Set by the control handler, which runs on a thread of its own: the
// status to end with, and an event that wakes the wait for a key.
volatile LONG pendingExit = 0;
HANDLE wake = nullptr;
// Set once the console is given back, for a handler that must not return
// before that (the process ends when it does).
HANDLE givenBack = nullptr;

BOOL WINAPI noteControl(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      ::InterlockedCompareExchange(&pendingExit, kInterrupted, 0);
      ::SetEvent(wake);
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      ::InterlockedCompareExchange(&pendingExit, kHungUp, 0);
      ::SetEvent(wake);
      // Within the few seconds Windows grants before it ends the process.
      ::WaitForSingleObject(givenBack, 4000);
      return TRUE;
    default: return FALSE;
  }
}

// The window must always fit inside its buffer: it is shrunk first, the
// buffer sized, then the window opened as far as the screen allows.
void fitToGrid(HANDLE screen) {
  const SMALL_RECT corner{0, 0, 0, 0};
  ::SetConsoleWindowInfo(screen, TRUE, &corner);
  ::SetConsoleScreenBufferSize(screen, COORD{kColumns, kRows});
  const COORD largest = ::GetLargestConsoleWindowSize(screen);
  const SHORT width = largest.X > 0 && largest.X < kColumns ? largest.X : SHORT{kColumns};
  const SHORT height = largest.Y > 0 && largest.Y < kRows ? largest.Y : SHORT{kRows};
  const SMALL_RECT window{0, 0, static_cast<SHORT>(width - 1), static_cast<SHORT>(height - 1)};
  ::SetConsoleWindowInfo(screen, TRUE, &window);
}

WORD attributeOf(Colour colour, WORD original) {
  if (colour == Colour::normal) return original;
  return static_cast<WORD>((original & 0xF0) | static_cast<WORD>(colour));
}

bool isModifier(WORD key) {
  switch (key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_LMENU:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL: return true;
    default: return false;
  }
}

// A dead key only changes the character of the key after it.
bool isDeadKey(WORD key) { return (::MapVirtualKeyW(key, MAPVK_VK_TO_CHAR) & 0x80000000u) != 0; }

// The key that a key event stands for, if any. A character outside the
// first plane comes as two events, the first of which is kept aside.
std::optional<char32_t> keyOf(const KEY_EVENT_RECORD& event, wchar_t& highSurrogate) {
  const wchar_t ch = event.uChar.UnicodeChar;
  const WORD key = event.wVirtualKeyCode;
  // A character typed as Alt and digits comes when Alt is let go.
  const bool altCode = !event.bKeyDown && key == VK_MENU && ch != 0;
  if (!event.bKeyDown && !altCode) return std::nullopt;
  if (ch == 0) {
    if (isModifier(key) || isDeadKey(key)) return std::nullopt;
    return keys::special + key;
  }
  if (key == VK_RETURN || ch == L'\r' || ch == L'\n') return keys::enter;
  if (key == VK_BACK || ch == L'\b' || ch == 0x7F) return keys::backspace;
  if (ch >= 0xD800 && ch <= 0xDBFF) {
    highSurrogate = ch;
    return std::nullopt;
  }
  // Whole or not, it could not be shown in one cell of the console.
  if (ch >= 0xDC00 && ch <= 0xDFFF) {
    const bool whole = highSurrogate != 0;
    highSurrogate = 0;
    return whole ? std::optional<char32_t>(keys::special) : std::nullopt;
  }
  highSurrogate = 0;
  if (!utf8::takesOneCell(ch)) return keys::special;
  return static_cast<char32_t>(ch);
}

}  // namespace

bool WindowsConsole::available() {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode) &&
         ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode);
}

WindowsConsole::WindowsConsole()
    : input_(::GetStdHandle(STD_INPUT_HANDLE)), original_(::GetStdHandle(STD_OUTPUT_HANDLE)) {
  DWORD mode = 0;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!::GetConsoleMode(input_, &mode) || !::GetConsoleScreenBufferInfo(original_, &info)) {
    throw ProgramExit{2};
  }
  if (wake == nullptr) wake = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (givenBack == nullptr) givenBack = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // A buffer of its own: the console's, with its text, colours, size and
  // cursor, is left alone and shown again at the end.
  screen_ = ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (screen_ == INVALID_HANDLE_VALUE || wake == nullptr || givenBack == nullptr) throw ProgramExit{2};
  inputMode_ = mode;
  attributes_ = static_cast<WORD>(info.wAttributes & 0xFF);

  fitToGrid(screen_);
  ::SetConsoleTextAttribute(screen_, attributes_);
  CONSOLE_SCREEN_BUFFER_INFO ours{};
  ::GetConsoleScreenBufferInfo(screen_, &ours);
  DWORD filled = 0;
  ::FillConsoleOutputAttribute(screen_, attributes_, static_cast<DWORD>(ours.dwSize.X) * ours.dwSize.Y,
                               COORD{0, 0}, &filled);
  ::SetConsoleCtrlHandler(noteControl, TRUE);
  // Keys one at a time, without echo; Ctrl-C still goes to the handler.
  ::SetConsoleMode(input_, ENABLE_PROCESSED_INPUT | ENABLE_EXTENDED_FLAGS | (mode & ENABLE_QUICK_EDIT_MODE));
  ::SetConsoleActiveScreenBuffer(screen_);
}

WindowsConsole::~WindowsConsole() {
  ::SetConsoleActiveScreenBuffer(original_);
  ::CloseHandle(screen_);
  ::SetConsoleMode(input_, inputMode_);
  ::SetConsoleCtrlHandler(noteControl, FALSE);
  ::SetEvent(givenBack);
}

std::string WindowsConsole::storedText(std::string_view word, std::size_t maxBytes) const {
  const UINT page = ::GetConsoleCP();
  std::string stored;
  for (std::size_t pos = 0; pos < word.size();) {
    const char32_t cp = utf8::next(word, pos);
    // Only characters of the first plane are ever typed here.
    const wchar_t unit = cp <= 0xFFFF ? static_cast<wchar_t>(cp) : L'?';
    char bytes[8];
    int size = ::WideCharToMultiByte(page, 0, &unit, 1, bytes, sizeof bytes, nullptr, nullptr);
    if (size <= 0) bytes[0] = '?', size = 1;
    if (stored.size() + static_cast<std::size_t>(size) > maxBytes) break;
    stored.append(bytes, static_cast<std::size_t>(size));
  }
  return stored;
}

std::string WindowsConsole::decodedText(std::string_view stored) const {
  const UINT page = ::GetConsoleCP();
  const int size = static_cast<int>(stored.size());
  const int length = ::MultiByteToWideChar(page, 0, stored.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(page, 0, stored.data(), size, wide.data(), length);
  std::string shown;
  for (const wchar_t unit : wide) utf8::append(shown, unit);
  return shown;
}

void WindowsConsole::present(const ScreenGrid& grid) {
  CHAR_INFO cells[kRows][kColumns];
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const Cell& cell = grid.at(r, c);
      cells[r][c].Char.UnicodeChar = cell.ch <= 0xFFFF ? static_cast<wchar_t>(cell.ch) : L'?';
      cells[r][c].Attributes = attributeOf(cell.colour, attributes_);
    }
  }
  // The bottom-right cell is never written, as on the old console where
  // that would have scrolled the screen.
  const COORD size{kColumns, kRows};
  SMALL_RECT top{0, 0, kColumns - 1, kRows - 2};
  ::WriteConsoleOutputW(screen_, &cells[0][0], size, COORD{0, 0}, &top);
  SMALL_RECT bottom{0, kRows - 1, kColumns - 2, kRows - 1};
  ::WriteConsoleOutputW(screen_, &cells[0][0], size, COORD{0, kRows - 1}, &bottom);
  ::SetConsoleCursorPosition(screen_, COORD{static_cast<SHORT>(grid.col()), static_cast<SHORT>(grid.row())});
}

void WindowsConsole::readInput() {
  const HANDLE waits[2] = {wake, input_};
  const DWORD woke = ::WaitForMultipleObjects(2, waits, FALSE, INFINITE);
  if (woke == WAIT_OBJECT_0) return;  // the caller sees why
  if (woke != WAIT_OBJECT_0 + 1) throw ProgramExit{kHungUp};
  INPUT_RECORD records[64];
  DWORD count = 0;
  if (!::ReadConsoleInputW(input_, records, 64, &count)) throw ProgramExit{kHungUp};
  for (DWORD i = 0; i < count; ++i) {
    if (records[i].EventType != KEY_EVENT) continue;
    const KEY_EVENT_RECORD& event = records[i].Event.KeyEvent;
    const std::optional<char32_t> k = keyOf(event, highSurrogate_);
    // A key held down comes as one event for several presses.
    if (k) keys_.insert(keys_.end(), event.bKeyDown ? std::max<WORD>(event.wRepeatCount, 1) : 1, *k);
  }
}

char32_t WindowsConsole::readKey(const ScreenGrid& grid) {
  present(grid);
  for (;;) {
    if (pendingExit != 0) throw ProgramExit{static_cast<int>(pendingExit)};
    if (!keys_.empty()) {
      const char32_t k = keys_.front();
      keys_.pop_front();
      return k;
    }
    readInput();
  }
}

}  // namespace hotel
