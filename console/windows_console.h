#pragma once

#include <deque>

#include "console/console.h"

namespace hotel {

// The console on a Windows console, through the Win32 console API. Like the
// terminal end it only copies the grid out and reads key presses. It draws
// on a screen buffer of its own, so the console's buffer, colours and cursor
// are there as they were once it is gone. Ctrl-C, Ctrl-Break and closing
// the window end the program in ProgramExit at the next wait for a key,
// never in the middle of a write; the destructor gives the console back.
class WindowsConsole : public Console {
 public:
  // Throws ProgramExit{2} when there is no usable console.
  WindowsConsole();
  ~WindowsConsole() override;
  WindowsConsole(const WindowsConsole&) = delete;
  WindowsConsole& operator=(const WindowsConsole&) = delete;

  // Standard input and output are both the console.
  static bool available();

  // Typed words are stored in the console's input code page, as a program
  // reading its standard input there would have them.
  std::string storedText(std::string_view word, std::size_t maxBytes) const override;
  std::string decodedText(std::string_view stored) const override;

 protected:
  char32_t readKey(const ScreenGrid& grid) override;

 private:
  void present(const ScreenGrid& grid);
  void readInput();

  void* input_;
  void* original_;
  void* screen_ = nullptr;
  unsigned long inputMode_ = 0;
  unsigned short attributes_ = 0;
  wchar_t highSurrogate_ = 0;
  std::deque<char32_t> keys_;
};

}  // namespace hotel
