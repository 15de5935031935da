#include <cstdio>

#include "console/terminal_console.h"
#include "flow/program.h"

int main() {
  if (!hotel::TerminalConsole::available()) {
    std::fputs("hotel : ce programme doit être lancé dans un terminal.\n", stderr);
    return 2;
  }
  try {
    hotel::TerminalConsole console;
    hotel::runProgram(console);
  } catch (const hotel::ProgramExit& exit) {
    return exit.status;
  }
}
