#include <cstdio>

#include "flow/program.h"

#ifdef _WIN32
#include "console/windows_console.h"
using EndConsole = hotel::WindowsConsole;
#else
#include "console/terminal_console.h"
using EndConsole = hotel::TerminalConsole;
#endif

int main() {
  if (!EndConsole::available()) {
    std::fputs("hotel : ce programme doit être lancé dans un terminal.\n", stderr);
    return 2;
  }
  try {
    EndConsole console;
    hotel::runProgram(console);
  } catch (const hotel::ProgramExit& exit) {
    return exit.status;
  }
}
