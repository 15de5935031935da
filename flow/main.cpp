/*
 * Turns the command line into a process status. Help and version print to standard output and give
 * 0; a refused argument, a directory that cannot be entered or the lack of a terminal gives 2,
 * with the reason on standard error. Otherwise the program runs until a ProgramExit brings its
 * status back here.
 */
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/command_line.h"
#include "flow/enter_directory.h"
#include "flow/program.h"

#ifdef _WIN32
#include "console/windows_console.h"
using EndConsole = hotel::WindowsConsole;
#else
#include "console/terminal_console.h"
using EndConsole = hotel::TerminalConsole;
#endif

namespace {

void print(std::string_view text, std::FILE* stream) { std::fwrite(text.data(), 1, text.size(), stream); }

}  // namespace

int main(int argc, char** argv) {
  const hotel::CommandLine command = hotel::readCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (command.action) {
    case hotel::CommandLine::Action::ShowHelp:
      print(hotel::usage(), stdout);
      return 0;
    case hotel::CommandLine::Action::ShowVersion:
      print("hotel " HOTEL_VERSION "\n", stdout);
      return 0;
    case hotel::CommandLine::Action::Refuse:
      print(command.error, stderr);
      print(hotel::usage(), stderr);
      return 2;
    case hotel::CommandLine::Action::Run:
      break;
  }
  // Done before the console is made, so that a refusal still prints as a plain line; the first one
  // ends the program.
  for (const std::string& directory : command.directories) {
    if (const std::optional<std::string> refusal = hotel::enterDirectory(directory)) {
      print(*refusal, stderr);
      return 2;
    }
  }
  if (!EndConsole::available()) {
    std::fputs("hotel : ce programme doit être lancé dans un terminal.\n", stderr);
    return 2;
  }
  try {
    // Declared inside the try block: unwinding destroys the console before the handler returns the
    // status.
    EndConsole console;
    const hotel::DeskClock clock(std::getenv(hotel::kTestClockSetting));
    hotel::runProgram(console, clock);
  } catch (const hotel::ProgramExit& exit) {
    return exit.status;
  }
}
