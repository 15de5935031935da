#pragma once

#include <memory>

#include "console/console.h"
#include "console/frame_writer.h"

namespace hotel {

// The console on a real terminal, through ncursesw. It only copies the grid
// out and reads key presses; everything shown is drawn in the grid first.
// Quitting, a dead input and every signal that would end the program but a
// fault (SIGINT, SIGTERM, SIGHUP, SIGXFSZ, SIGALRM...) all end in
// ProgramExit at the next wait for a key, never in the middle of a write;
// the destructor gives the terminal back as it was. A fault gives it back
// before the process ends.
class TerminalConsole : public Console {
 public:
  // Throws ProgramExit{2}, with a message, when the terminal cannot show the
  // screens.
  TerminalConsole();
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // Standard input and output are both a terminal.
  static bool available();

 protected:
  char32_t readKey(const ScreenGrid& grid) override;

 private:
  void present(const ScreenGrid& grid);
  void suspend();
  char32_t keyFrom(int code);
  int nextCode();
  int followingCode();
  char32_t character(int lead);
  char32_t afterEscape();

  std::unique_ptr<FrameWriter> frames_;
  // A code read ahead that belongs to the next key, or -1 (curses' ERR).
  int heldBack_ = -1;
};

}  // namespace hotel
