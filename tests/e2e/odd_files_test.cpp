/*
 * Drives the hotel program in a tmux session against directories that hold something unexpected,
 * then against a full disk. Both suites write the same starting register, go through the title
 * page and main menu to the rooms menu, and run a scripted registration or capacity change there.
 * They then compare the files on disk with a precomputed register and the notice on screen with an
 * expected reason. The first suite also watches a file outside the hotel directory, to see that no
 * planted link led a write to it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "hotel_register.h"
#include "small_disk.h"
#include "param_names.h"
#include "process.h"
#include "screen_checks.h"
#include "step_driver.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

namespace fs = std::filesystem;

// Must stay above kHotel: rooms() reads it while kHotel is being initialised, and constants in one
// file are initialised in order.
const std::string kRoom = roomRecord("suite", "101", "2", "80");
std::string rooms(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += kRoom;
  return bytes;
}

// The count in init.txt is the capacity less the registered rooms: 10 - 6 = 4. The two expected
// registers below keep that rule.
const HotelFiles kHotel = hotelFiles({{"init.ini", "10"}, {"init.txt", "4"}, {"chambre.txt", rooms(6)}});

// Both scripts start and end at the rooms menu, so either can be run again in the same session.
// The room typed here has the same fields as kRoom, which is why the result is simply rooms(7).
const std::vector<Step> kRegistration = {{"2", roomPrompt(1)}, {"suite 101 2 80\r", roomsMenu()}};
const std::vector<Step> kCapacityChange = {{"4", capacityPage("4")}, {"15\r", roomsMenu()}};
const HotelFiles kRegistered = hotelFiles({{"init.ini", "10"}, {"init.txt", "3"}, {"chambre.txt", rooms(7)}});
// Raising the capacity from 10 to 15 moves the count by the same 5, from 4 to 9, and leaves the
// six rooms alone.
const HotelFiles kChanged = hotelFiles({{"init.ini", "15"}, {"init.txt", "9"}, {"chambre.txt", rooms(6)}});

// Nothing is removed first, and create_symlink throws when the name exists, so use this only for
// names the starting register lacks. The target must be the same path as `elsewhere` in the test.
void linkElsewhere(const fs::path& directory, const std::string& name) {
  fs::create_symlink(directory.parent_path() / "autre.txt", directory / name);
}
// The name has to be freed first because mkfifo does not replace an existing file.
void makeFifo(const fs::path& directory, const std::string& name) {
  fs::remove(directory / name);
  ::mkfifo((directory / name).c_str(), 0666);
}
void makeDirectory(const fs::path& directory, const std::string& name) {
  fs::remove(directory / name);
  fs::create_directory(directory / name);
}
void removeFile(const fs::path& directory, const std::string& name) { fs::remove(directory / name); }

// Something odd in the directory, from the start or once the rooms menu is
// shown; the operation then does as it should (done: the files after it)
// or shows why it wrote nothing and leaves the counters as they were.
struct OddCase {
  const char* name;
  void (*plant)(const fs::path&, const std::string&);
  const char* file;
  bool whileRunning;
  std::vector<Step> operation;
  std::optional<HotelFiles> done;  // nothing: refused with `reason`
  const char* reason;
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const OddCase& c, std::ostream* out) { *out << c.name; }

class OddFiles : public ::testing::TestWithParam<OddCase> {};

TEST_P(OddFiles, AreNeverWrittenThroughAndAStepTheyStopIsShown) {
  const OddCase& c = GetParam();
  TmuxSession session;
  const fs::path directory = session.directory();
  const fs::path elsewhere = directory.parent_path() / "autre.txt";
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // program starts.
  std::ofstream(elsewhere) << "autre";
  writeHotelFiles(directory, kHotel);
  // Has to follow writeHotelFiles, since some plants replace or remove a file of the register.
  if (!c.whileRunning) c.plant(directory, c.file);
  session.startProgram();
  waitForTitle(session);
  ASSERT_EQ(drive(session, {{" ", mainMenu()}, {"2", roomsMenu()}}).kind, Outcome::completed);
  // The program has already started and reached the rooms menu with an intact directory, so only
  // the operation itself meets the plant.
  if (c.whileRunning) c.plant(directory, c.file);
  const Outcome outcome = drive(session, c.operation);

  std::ifstream other(elsewhere);
  // Comparing the whole content catches truncation and appending as well as overwriting.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(other), {}), "autre");
  if (c.done) {
    EXPECT_EQ(outcome.kind, Outcome::completed) << outcome.reason;
    const HotelFiles files = readHotelFiles(directory);
    EXPECT_EQ(files, *c.done) << files.described();
    EXPECT_EQ(registerFaults(files), "");
  } else {
    EXPECT_EQ(outcome.kind, Outcome::failureShown);
    EXPECT_EQ(outcome.reason, c.reason);
    // Back to the rooms menu, which goes on working.
    dismissNotice(session);
    EXPECT_EQ(drive(session, {{"q", mainMenu()}}).kind, Outcome::completed);
    for (const char* counter : {"init.ini", "init.txt"}) {
      // Skips the counter the case itself replaced or removed; reading a FIFO with no writer would
      // block. With FifoCountOnceRunning, only init.ini is compared, with "10".
      if (fs::is_regular_file(directory / counter)) {
        EXPECT_EQ(session.readFile(counter), kHotel.data.at(counter));
      }
    }
  }
}

const char* const kNotRegular = "fichier non ordinaire";

// Cases with an expected register leave the reason empty, as it is only compared for refusals.
INSTANTIATE_TEST_SUITE_P(
    Directory, OddFiles,
    ::testing::Values(
        OddCase{"LinkedCapacityTemporary", linkElsewhere, "init.ini.tmp", false, kCapacityChange, kChanged, ""},
        OddCase{"LinkedCountTemporaryOnceRunning", linkElsewhere, "init.txt.tmp", true, kCapacityChange, kChanged,
                ""},
        OddCase{"LinkedJournalOnceRunning", linkElsewhere, "hotel.journal", true, kRegistration, kRegistered, ""},
        OddCase{"FifoRoomFile", makeFifo, "chambre.txt", false, kRegistration, std::nullopt, kNotRegular},
        OddCase{"FifoCountOnceRunning", makeFifo, "init.txt", true, kCapacityChange, std::nullopt, kNotRegular},
        OddCase{"DirectoryAsCapacity", makeDirectory, "init.ini", true, kCapacityChange, std::nullopt,
                kNotRegular},
        OddCase{"CapacityRemovedOnceRunning", removeFile, "init.ini", true, kCapacityChange, std::nullopt,
                "fichier manquant"},
        OddCase{"CountRemovedOnceRunning", removeFile, "init.txt", true, kRegistration, std::nullopt,
                "fichier manquant"}),
    NamedParam());

struct FullDiskCase {
  const char* name;
  std::vector<Step> operation;
  HotelFiles after;
};

void PrintTo(const FullDiskCase& c, std::ostream* out) { *out << c.name; }

class FullDisk : public ::testing::TestWithParam<FullDiskCase> {};

// A disk with no block left: the step shows "disque plein" and the files
// stay as they were; with room again the same operation is done.
TEST_P(FullDisk, ShowsTheNoticeAndWritesNothingThenWorksWithRoomAgain) {
  TmuxSession session;
  // Comes before the register is written, so that the files land on the small disk. Being declared
  // after the session, it is also destroyed before it.
  SmallDisk disk(session.directory());
  if (!disk.mounted()) {
    GTEST_SKIP() << "no tmpfs may be mounted here; each write failing with ENOSPC under strace stands in for it";
  }
  writeHotelFiles(session.directory(), kHotel);
  disk.fill();
  session.startProgram();
  waitForTitle(session);
  ASSERT_EQ(drive(session, {{" ", mainMenu()}, {"2", roomsMenu()}}).kind, Outcome::completed);
  const Outcome full = drive(session, GetParam().operation);
  EXPECT_EQ(full.kind, Outcome::failureShown);
  EXPECT_EQ(full.reason, "disque plein");
  HotelFiles files = readHotelFiles(session.directory());
  // Only the name "plein" is tolerated; another stray, such as a leftover temporary, still fails
  // the comparison.
  files.strays.erase(std::remove(files.strays.begin(), files.strays.end(), "plein"), files.strays.end());
  EXPECT_EQ(files, kHotel) << files.described();
  EXPECT_EQ(files.strays, std::vector<std::string>{});

  // Room is made before the notice is dismissed, so the repeated operation starts from the rooms
  // menu with space to write.
  disk.empty();
  dismissNotice(session);
  EXPECT_EQ(drive(session, GetParam().operation).kind, Outcome::completed);
  files = readHotelFiles(session.directory());
  EXPECT_EQ(files, GetParam().after) << files.described();
  EXPECT_EQ(registerFaults(files), "");
}

INSTANTIATE_TEST_SUITE_P(Operations, FullDisk,
                         ::testing::Values(FullDiskCase{"Registration", kRegistration, kRegistered},
                                           FullDiskCase{"CapacityChange", kCapacityChange, kChanged}),
                         NamedParam());

}  // namespace
}  // namespace hotel::e2e
