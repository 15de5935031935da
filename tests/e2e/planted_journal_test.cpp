#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "clerks.h"
#include "files/step_plan.h"
#include "support/whole_journal.h"
#include "hotel_register.h"
#include "param_names.h"
#include "screen_checks.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

namespace fs = std::filesystem;

// The clerk whose start meets the journal, and the one who left it.
const Clerk kStarting{"umask 002", 61001, 61001, 002};
const Clerk kAuthor{"umask 077", 61003, 61003, 077};

const std::string kRoom = roomRecord("suite", "101", "2", "80");
const HotelFiles kRegister =
    hotelFiles({{"init.ini", "5"}, {"init.txt", "4"}, {"chambre.txt", kRoom}, {"client.txt", ""}});

// A step on the register's own files, as a registration would journal it:
// a room appended and its count.
StepPlan registration() {
  StepPlan plan;
  plan.files.push_back(
      {"chambre.txt", true, kRecordSize, 2 * kRecordSize, 0664, {{kRecordSize, roomRecord("double", "12", "4", "120"), 0, 0}}});
  plan.files.push_back({"init.txt", true, 1, 1, 0664, {{0, "3", 0, 0}}});
  return plan;
}

// Bytes that would overwrite the start of a file and cut it short.
PlannedFile overwriting(const std::string& name) { return {name, true, 5, 6, 0666, {{0, "PLANTE", 0, 0}}}; }

// Files of the starting clerk's own beside the register, which the author
// may neither read nor write: a file above it, and another hotel's
// register with a kept copy of its guests.
void plantTheClerksFiles(const fs::path& base) {
  const fs::path other = base / "voisin";
  fs::create_directory(other);
  giveTo(other, kStarting, 0700);
  const std::map<std::string, std::string> files = {
      {"x", "les notes du réceptionniste\n"},
      {"abs", "un fichier nommé par son chemin absolu\n"},
      {"voisin/init.txt", "7"},
      {"voisin/chambre.txt", kRoom + kRoom},
      {"voisin/client.txt", guestRecord("Martin", "Paul", "0102030405", "101", "01/02/2026", "3", "1")},
      {"voisin/client.txt.2026-01-01-000000",
       guestRecord("Durand", "Marie", "0607080910", "101", "28/02/2028", "2", "2")},
  };
  for (const auto& [name, bytes] : files) {
    std::ofstream(base / name, std::ios::binary) << bytes;
    giveTo(base / name, kStarting, 0600);
  }
}

// Every regular file under a directory: its bytes, mode, owner and group.
std::map<std::string, std::string> regularFiles(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    struct stat status {};
    if (::lstat(entry.path().c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[fs::relative(entry.path(), root).string()] =
        std::to_string(status.st_mode & 07777) + " " + std::to_string(status.st_uid) + ":" +
        std::to_string(status.st_gid) + " " + std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// The names whose entries differ between two listings.
std::string changes(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after) {
  std::string names;
  for (const auto& [name, entry] : before) {
    const auto found = after.find(name);
    if (found == after.end()) {
      names += name + " removed; ";
    } else if (found->second != entry) {
      names += name + " changed; ";
    }
  }
  for (const auto& [name, entry] : after) {
    if (!before.contains(name)) names += name + " created; ";
  }
  return names;
}

// A page with a text on line 9 that is none of the start's own pages.
bool showsNotice(const Screen& screen) {
  return !showsTitle(screen) && !shows(screen, mainMenu()) && !shows(screen, setupPrompt()) &&
         screen.row(rowOfLine(9)).find_first_not_of(" *@") != std::string::npos;
}

struct PlantedCase {
  const char* name;
  void (*plant)(StepPlan&, const fs::path& base);
  unsigned journalMode;
};

void PrintTo(const PlantedCase& c, std::ostream* out) { *out << c.name; }

class PlantedJournal : public ::testing::TestWithParam<PlantedCase> {};

// A journal one clerk left, whole and decided, naming a file of another
// clerk's beside the register (or one the next clerk cannot read): the next
// clerk's start shows a notice and writes nothing anywhere, keeping the
// journal for whoever looks into it.
TEST_P(PlantedJournal, IsKeptWithANoticeAndTheStartWritesNothing) {
  // The clerks' ids are only reached from root, as CI runs the tests;
  // elsewhere this one alone cannot run, and says why.
  if (!mayActAsClerks()) GTEST_SKIP() << "switching to the clerks' uids and gids takes root";
  TmuxSession session;
  shareWithTheDesks(session);
  const fs::path directory = session.directory();
  const fs::path base = directory.parent_path();
  plantTheClerksFiles(base);
  writeHotelFiles(directory, kRegister);
  for (const auto& [name, bytes] : kRegister.data) {
    giveTo(directory / name, kStarting, name == "client.txt" ? 0660 : 0664);
  }
  StepPlan plan = registration();
  GetParam().plant(plan, base);
  session.writeFile("hotel.journal", test::wholeJournal(plan));
  giveTo(directory / "hotel.journal", kAuthor, GetParam().journalMode);
  const std::map<std::string, std::string> before = regularFiles(base);

  session.startProgram(asClerk(kStarting));
  waitForTitle(session);
  session.sendLiteral(" ");
  const Screen shown =
      session.waitFor([](const Screen& s) { return shows(s, mainMenu()) || shows(s, setupPrompt()) || showsNotice(s); },
                      "a notice or a menu");
  EXPECT_TRUE(showsNotice(shown)) << shown.printed();
  EXPECT_EQ(changes(before, regularFiles(base)), "");
  if (showsNotice(shown)) session.sendLiteral(" ");
  session.waitFor([&](const Screen& s) { return shows(s, mainMenu()) || session.exited(); },
                  "the main menu or the end");
  if (!session.exited()) session.sendLiteral("q");
  session.waitForExit();
  EXPECT_EQ(changes(before, regularFiles(base)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Names, PlantedJournal,
    ::testing::Values(
        PlantedCase{"RecordsOfAFileAboveTheRegister",
                    [](StepPlan& plan, const fs::path&) { plan.files.push_back(overwriting("../x")); }, 0660},
        PlantedCase{
            "RecordsByAnAbsolutePath",
            [](StepPlan& plan, const fs::path& base) { plan.files.push_back(overwriting((base / "abs").string())); },
            0660},
        PlantedCase{
            "AnotherRegistersRooms",
            [](StepPlan& plan, const fs::path&) { plan.files.push_back(overwriting("../voisin/chambre.txt")); },
            0660},
        PlantedCase{"AnotherRegistersCount",
                    [](StepPlan& plan, const fs::path&) {
                      plan.files.push_back({"../voisin/init.txt", true, 1, 3, 0664, {{0, "999", 0, 0}}});
                    },
                    0660},
        PlantedCase{"ACopyOverAnotherRegistersKeptGuests",
                    [](StepPlan& plan, const fs::path&) {
                      plan.copies.push_back({"client.txt", "../voisin/client.txt.2026-01-01-000000"});
                    },
                    0660},
        PlantedCase{"ACopyOfAnotherRegistersGuests",
                    [](StepPlan& plan, const fs::path&) {
                      plan.copies.push_back({"../voisin/client.txt", "client.txt.2026-01-01-000000"});
                    },
                    0660},
        // Of the register's own files, but the next clerk may not open it.
        PlantedCase{"UnreadableByTheNextClerk", [](StepPlan&, const fs::path&) {}, 0600}),
    NamedParam());

}  // namespace
}  // namespace hotel::e2e
