#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hotel {

// What the program's arguments ask for, read before anything else is done.
struct CommandLine {
  enum class Action { Run, ShowHelp, ShowVersion, Refuse };
  Action action = Action::Run;
  // Entered in turn before the terminal is taken, a relative one from the
  // one before, as make and git do with theirs.
  std::vector<std::string> directories;
  // When refused: the line that says why, before the usage.
  std::string error;
};

// The arguments after the program's name. --help and --version act at once,
// as with the GNU tools: what follows them is not read.
CommandLine readCommandLine(const std::vector<std::string>& arguments);

// The options one a line, for --help and after a refusal.
std::string_view usage();

}  // namespace hotel
