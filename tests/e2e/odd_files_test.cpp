#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "hotel_register.h"
#include "support/room_fixture.h"
#include "support/stay_fixture.h"
#include "stay_screens.h"
#include "param_names.h"
#include "process.h"
#include "screen_checks.h"
#include "step_driver.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kRoom = roomRecord("suite", "101", "2", "80");
std::string rooms(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += kRoom;
  return bytes;
}

const HotelFiles kHotel = hotelFiles({{"init.ini", "10"}, {"init.txt", "4"}, {"chambre.txt", rooms(6)}});

const std::vector<Step> kRegistration = {{"2", roomPrompt(1)}, {"suite 101 2 80\r", roomsMenu()}};
const std::vector<Step> kCapacityChange = {{"4", capacityPage("4")}, {"15\r", roomsMenu()}};
const HotelFiles kRegistered = hotelFiles({{"init.ini", "10"}, {"init.txt", "3"}, {"chambre.txt", rooms(7)}});
const HotelFiles kChanged = hotelFiles({{"init.ini", "15"}, {"init.txt", "9"}, {"chambre.txt", rooms(6)}});

void linkElsewhere(const fs::path& directory, const std::string& name) {
  fs::create_symlink(directory.parent_path() / "autre.txt", directory / name);
}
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

void PrintTo(const OddCase& c, std::ostream* out) { *out << c.name; }

class OddFiles : public ::testing::TestWithParam<OddCase> {};

TEST_P(OddFiles, AreNeverWrittenThroughAndAStepTheyStopIsShown) {
  const OddCase& c = GetParam();
  TmuxSession session;
  const fs::path directory = session.directory();
  const fs::path elsewhere = directory.parent_path() / "autre.txt";
  std::ofstream(elsewhere) << "autre";
  writeHotelFiles(directory, kHotel);
  if (!c.whileRunning) c.plant(directory, c.file);
  session.startProgram();
  waitForTitle(session);
  ASSERT_EQ(drive(session, {{" ", mainMenu()}, {"2", roomsMenu()}}).kind, Outcome::completed);
  if (c.whileRunning) c.plant(directory, c.file);
  const Outcome outcome = drive(session, c.operation);

  std::ifstream other(elsewhere);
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
      if (fs::is_regular_file(directory / counter)) {
        EXPECT_EQ(session.readFile(counter), kHotel.data.at(counter));
      }
    }
  }
}

const char* const kNotRegular = "fichier non ordinaire";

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

// A small tmpfs mounted on the hotel's directory, where the machine lets
// the tests mount one; unmounted at the end.
class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& at) : at_(at) {
    mounted_ = runProcess({"mount", "-t", "tmpfs", "-o", "size=64k,nr_inodes=64", "tmpfs", at_.string()}).status == 0;
  }
  ~SmallDisk() {
    if (mounted_) runProcess({"umount", "-l", at_.string()});
  }
  bool mounted() const { return mounted_; }

  // Fills it up to the last block; gives it back.
  void fill() {
    std::ofstream out(at_ / "plein", std::ios::binary);
    const std::string block(512, 'p');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
    }
  }
  void empty() { fs::remove(at_ / "plein"); }
  // Gives back that many of its last pages.
  void freePages(int pages) {
    const std::uintmax_t size = fs::file_size(at_ / "plein");
    const std::uintmax_t freed = static_cast<std::uintmax_t>(pages) * 4096;
    fs::resize_file(at_ / "plein", size > freed ? size - freed : 0);
  }

 private:
  fs::path at_;
  bool mounted_ = false;
};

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
  files.strays.erase(std::remove(files.strays.begin(), files.strays.end(), "plein"), files.strays.end());
  EXPECT_EQ(files, kHotel) << files.described();
  EXPECT_EQ(files.strays, std::vector<std::string>{});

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

// A hotel with Martin in the house since yesterday.
HotelFiles martinInTheHouse() {
  const std::string stay = test::stayBytes({.stay = "1", .surname = "Martin", .room = "101",
                                            .arrival = dayText(-1), .nights = "1", .guests = "1", .rate = "8000"});
  return hotelFiles({{"init.ini", "5"},
                     {"init.txt", "4"},
                     {"chambre.txt", test::roomBytes("suite", "101", "2", "80")},
                     {"sejour.txt", stay},
                     {"sejour.num", "1"}});
}

// What a step's end says of it.
constexpr const char* kDone = "Note enregistrée dans notes/";
constexpr const char* kDecided = "Enregistré ; à terminer dès que le disque le permettra";
constexpr const char* kNotMade = "Le registre n'a pas pu être écrit";

// What the screen shows of these texts, the first found; empty for none.
std::string shownOf(const Screen& screen, std::initializer_list<const char*> texts) {
  for (const char* text : texts) {
    for (int row = 1; row <= 25; ++row) {
      if (screen.row(row).find(text) != std::string::npos) return text;
    }
  }
  return {};
}

// From the program's start, Martin's departure today: what it said, or
// nothing when the program ended first. A page that could not read the
// register says so before any step: not made either.
std::string departAndSay(TmuxSession& session) {
  try {
    waitForTitle(session);
  } catch (const HarnessError&) {
    if (session.exited()) return {};
    throw;
  }
  const std::pair<std::string, const char*> pages[] = {
      {" 1", "Saisie d'un nouveau Client"},
      {"4", "Veuillez saisir le numéro du Séjour du Client qui part ou annule"},
      {"1\r", "Veuillez saisir la date de départ du Client"},
      {"J\r", "Tapez O pour confirmer le départ du Client"},
  };
  std::string said;
  for (const auto& [keys, page] : pages) {
    session.sendLiteral(keys);
    session.waitFor([&](const Screen& screen) { return !shownOf(screen, {page, kNotMade}).empty(); }, page);
    if (!shownOf(session.capture(), {kNotMade}).empty()) return kNotMade;
  }
  session.sendLiteral("O");
  session.waitFor(
      [&](const Screen& screen) {
        said = shownOf(screen, {kDone, kDecided, kNotMade});
        return !said.empty();
      },
      "what the departure says");
  return said;
}

// Done is every file in place at once: the note kept, the stay gone.
void expectDoneAtOnce(const TmuxSession& session, const std::string& said) {
  if (said != kDone) return;
  const HotelFiles now = readHotelFiles(session.directory());
  EXPECT_EQ(now.notes.size(), 1u) << now.described();
  EXPECT_EQ(now.data.at("sejour.txt"), "") << now.described();
}

// The register as the next start finds it, the fault gone: as before when
// the step was not made (or the program ended before it), closed with its
// note when it was decided or done.
void expectAtNextStartAsSaid(TmuxSession& session, const std::string& said, const HotelFiles& before) {
  session.startProgram();
  waitForTitle(session);
  session.sendLiteral(" ");
  waitForScreen(session, mainMenu());
  const HotelFiles files = readHotelFiles(session.directory());
  EXPECT_EQ(registerFaults(files), "") << said;
  if (said.empty() || said == kNotMade) {
    EXPECT_EQ(files, before) << files.described();
  } else {
    EXPECT_EQ(files.data.count("sejour.txt") ? files.data.at("sejour.txt") : "", "") << said;
    EXPECT_EQ(files.notes.size(), 1u) << said << "; " << files.described();
  }
}

// A departure on a disk filled but for its last few pages, one more each
// time: whatever page it runs out at, it is not made, decided (the next
// start, with room again, finishes it) or done, as the screen says; never
// shown done with a file missing.
TEST(AlmostFullDisk, ADepartureIsNotMadeDecidedOrDoneAsTheScreenSays) {
  const HotelFiles before = martinInTheHouse();
  std::string said;
  for (int pages = 0; pages <= 16 && said != kDone; ++pages) {
    SCOPED_TRACE(std::to_string(pages) + " pages free");
    TmuxSession session;
    SmallDisk disk(session.directory());
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs may be mounted here";
    writeHotelFiles(session.directory(), before);
    disk.fill();
    disk.freePages(pages);
    session.startProgram();
    said = departAndSay(session);
    expectDoneAtOnce(session, said);
    disk.empty();
    expectAtNextStartAsSaid(session, said, before);
  }
  EXPECT_EQ(said, kDone) << "the departure never had room enough";
}

// The same with a process that may hold few descriptors, a few more each
// time: one it runs out of on any call is not made, decided or done, as
// the screen says.
TEST(FewDescriptors, ADepartureIsNotMadeDecidedOrDoneAsTheScreenSays) {
  const HotelFiles before = martinInTheHouse();
  std::string said;
  for (int descriptors = 4; descriptors <= 24 && said != kDone; ++descriptors) {
    SCOPED_TRACE(std::to_string(descriptors) + " descriptors");
    TmuxSession session;
    writeHotelFiles(session.directory(), before);
    const std::string limit = std::to_string(descriptors);
    session.startProgram({"prlimit", "--nofile=" + limit + ":" + limit, "--"});
    said = departAndSay(session);
    expectDoneAtOnce(session, said);
    expectAtNextStartAsSaid(session, said, before);
  }
  EXPECT_EQ(said, kDone) << "the departure never had descriptors enough";
}

}  // namespace
}  // namespace hotel::e2e
