/*
 * Checks how the program's arguments become an action, a list of directories and an error text. A
 * table holds one row per case and one parameterised test compares the three results for each row.
 * Arguments are read from left to right, and the first help, version or error decides the outcome.
 * A last test checks the layout of the usage text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/command_line.h"

namespace hotel::test {
namespace {

using Action = CommandLine::Action;

struct Case {
  // Becomes part of the test's name, so it must be unique and hold letters, digits or underscores
  // only.
  const char* name;
  std::vector<std::string> arguments;
  Action action;
  std::vector<std::string> directories;
  // The whole message with its line break, or empty unless the action is Refuse.
  std::string error;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of Case; failures then
// show the name.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class ReadCommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(ReadCommandLine, GivesTheActionTheDirectoriesAndTheRefusal) {
  const Case& c = GetParam();
  const CommandLine command = readCommandLine(c.arguments);
  EXPECT_EQ(command.action, c.action);
  EXPECT_EQ(command.directories, c.directories);
  EXPECT_EQ(command.error, c.error);
}

// Directories are kept in the order given, but dropped when the action is not Run: "-C d
// --version" gives an empty list. The argument after -C is taken as it stands, even with a leading
// dash, and an empty value counts as a missing one.
const Case kCases[] = {
    {"Nothing", {}, Action::Run, {}, ""},
    {"Help", {"--help"}, Action::ShowHelp, {}, ""},
    {"Version", {"--version"}, Action::ShowVersion, {}, ""},
    {"HelpBeforeAnythingElseWins", {"--help", "--bogus", "extra"}, Action::ShowHelp, {}, ""},
    {"VersionAfterADirectory", {"-C", "d", "--version"}, Action::ShowVersion, {}, ""},
    {"ShortDirectory", {"-C", "/srv/hotel"}, Action::Run, {"/srv/hotel"}, ""},
    {"ShortDirectoryJoined", {"-C/srv/hotel"}, Action::Run, {"/srv/hotel"}, ""},
    {"LongDirectoryWithEquals", {"--directory=/srv/hotel"}, Action::Run, {"/srv/hotel"}, ""},
    {"LongDirectoryApart", {"--directory", "/srv/hotel"}, Action::Run, {"/srv/hotel"}, ""},
    {"DirectoryWithSpacesAndDash", {"-C", "-mon hôtel"}, Action::Run, {"-mon hôtel"}, ""},
    {"DirectoriesInTurn", {"-C", "/srv", "--directory=hotel"}, Action::Run, {"/srv", "hotel"}, ""},
    {"ShortDirectoryMissing", {"-C"}, Action::Refuse, {}, "hotel : l'option -C demande un répertoire.\n"},
    {"LongDirectoryMissing",
     {"--directory"},
     Action::Refuse,
     {},
     "hotel : l'option --directory demande un répertoire.\n"},
    {"LongDirectoryEmpty",
     {"--directory="},
     Action::Refuse,
     {},
     "hotel : l'option --directory demande un répertoire.\n"},
    {"ShortDirectoryEmpty", {"-C", ""}, Action::Refuse, {}, "hotel : l'option -C demande un répertoire.\n"},
    {"UnknownLongOption", {"--bogus"}, Action::Refuse, {}, "hotel : option inconnue : --bogus\n"},
    {"UnknownShortOption", {"-x"}, Action::Refuse, {}, "hotel : option inconnue : -x\n"},
    {"LongDirectoryPrefixIsNoOption",
     {"--directoryx=d"},
     Action::Refuse,
     {},
     "hotel : option inconnue : --directoryx=d\n"},
    {"HelpWithAValueIsNoOption", {"--help=x"}, Action::Refuse, {}, "hotel : option inconnue : --help=x\n"},
    {"ExtraArgument", {"chambre.txt"}, Action::Refuse, {}, "hotel : argument en trop : chambre.txt\n"},
    {"ExtraArgumentAfterADirectory",
     {"-C", "d", "e"},
     Action::Refuse,
     {},
     "hotel : argument en trop : e\n"},
    {"LoneDashIsAnArgument", {"-"}, Action::Refuse, {}, "hotel : argument en trop : -\n"},
    {"ErrorBeforeHelpWins", {"--bogus", "--help"}, Action::Refuse, {}, "hotel : option inconnue : --bogus\n"},
};

INSTANTIATE_TEST_SUITE_P(Arguments, ReadCommandLine, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Usage, ListsEachOptionOnALineOfItsOwn) {
  const std::string text(usage());
  // The line break and two spaces in each text prove that the option starts its own line.
  for (const char* option : {"\n  -C RÉP, --directory=RÉP ", "\n  --help ", "\n  --version "}) {
    EXPECT_NE(text.find(option), std::string::npos) << option;
  }
  EXPECT_TRUE(text.starts_with("Usage : hotel"));
  EXPECT_TRUE(text.ends_with("\n"));
}

}  // namespace
}  // namespace hotel::test
