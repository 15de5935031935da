/*
 * Reads the arguments from left to right into a CommandLine, touching neither the disk nor the
 * terminal. The first help, version or bad argument settles the result and drops the directories
 * gathered so far; otherwise the action stays Run, with the directories in the order given.
 */
#include "flow/command_line.h"

namespace hotel {

namespace {

constexpr std::string_view kLongDirectory = "--directory";

CommandLine refused(std::string why) {
  CommandLine refusal;
  refusal.action = CommandLine::Action::Refuse;
  refusal.error = "hotel : " + why + "\n";
  return refusal;
}

CommandLine missingDirectory(std::string_view option) {
  return refused("l'option " + std::string(option) + " demande un répertoire.");
}

}  // namespace

CommandLine readCommandLine(const std::vector<std::string>& arguments) {
  CommandLine command;
  // A separate name is consumed by the ++at below, so "-C --help" names a directory called
  // "--help".
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const std::string_view argument = arguments[at];
    if (argument == "--help") return {CommandLine::Action::ShowHelp, {}, {}};
    if (argument == "--version") return {CommandLine::Action::ShowVersion, {}, {}};
    std::string_view option;
    std::string directory;
    // The exact spellings must come first: past them, an argument starting with the long name has
    // at least one more character, so the '=' test reads inside it.
    if (argument == "-C" || argument == kLongDirectory) {
      option = argument;
      // As the last argument the option leaves the name empty, which is refused below, as
      // "--directory=" is.
      if (at + 1 < arguments.size()) directory = arguments[++at];
    } else if (argument.starts_with("-C")) {
      option = "-C";
      // "-C/srv" gives "/srv", and "-C=x" gives "=x".
      directory = argument.substr(2);
    } else if (argument.starts_with(kLongDirectory) && argument[kLongDirectory.size()] == '=') {
      option = kLongDirectory;
      directory = argument.substr(kLongDirectory.size() + 1);
    } else if (argument.size() > 1 && argument.starts_with('-')) {
      return refused("option inconnue : " + std::string(argument));
    } else {
      // A lone "-" and an empty argument end here too.
      return refused("argument en trop : " + std::string(argument));
    }
    // An empty name would leave the program where it is without a word.
    if (directory.empty()) return missingDirectory(option);
    command.directories.push_back(std::move(directory));
  }
  return command;
}

std::string_view usage() {
  return "Usage : hotel [-C RÉP]\n"
         "Tient le registre d'un petit hôtel, en plein écran dans le terminal : ses\n"
         "chambres, les séjours de ses clients et leurs notes, avec les fichiers du\n"
         "répertoire courant ou de RÉP.\n"
         "\n"
         "  -C RÉP, --directory=RÉP  travaille dans le répertoire RÉP\n"
         "  --help                   affiche cette aide et quitte\n"
         "  --version                affiche la version et quitte\n";
}

}  // namespace hotel
