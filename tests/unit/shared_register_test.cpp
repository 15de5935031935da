#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "files/client_record.h"
#include "files/occupancy.h"
#include "files/register_step.h"
#include "files/step_plan.h"
#include "support/directory_snapshot.h"
#include "support/failing_file_layer.h"
#include "support/forwarding_file_layer.h"
#include "support/guest_fixture.h"
#include "support/room_fixture.h"
#include "support/scripted_console.h"
#include "support/screens.h"
#include "support/stay_fixture.h"
#include "support/temp_directory.h"
#include "support/whole_journal.h"

namespace hotel::test {
namespace {

// Several desks, and several clerks' accounts, on one register: what one
// leaves behind is never turned against another.
class SharedRegister : public InRegisterFolder {
 protected:
  void SetUp() override {
    InRegisterFolder::SetUp();
    writeFile("init.ini", "5");
    writeFile("init.txt", "3");
    writeFile("chambre.txt", roomBytes("suite", "12", "2", "80") + roomBytes("double", "7", "1", "50"));
  }
};

StepPlan overwriting(const std::string& name, const std::string& bytes) {
  return {{{name, true, 0, bytes.size(), 0664, {{0, bytes, 0, 0}}}}, {}};
}

TEST_F(SharedRegister, AJournalOfOursIsAppliedAtStart) {
  writeFile("hotel.journal", wholeJournal(overwriting("init.txt", "2")));
  EXPECT_EQ(recoverRegister().kind, StepOutcome::committed);
  EXPECT_EQ(readFile("init.txt"), "2");
  EXPECT_FALSE(std::filesystem::exists("hotel.journal"));
}

// A kill while a later journal was written leaves its temporary beside a
// journal a power cut brought back: the journal is applied, the temporary
// goes.
TEST_F(SharedRegister, AJournalsTemporaryLeftBesideAJournalGoesAndTheJournalIsApplied) {
  writeFile("hotel.journal", wholeJournal(overwriting("init.txt", "2")));
  writeFile("hotel.journal.tmp", "hotel journal 2\n");
  writeFile("init.txt.tmp", "9");
  EXPECT_EQ(recoverRegister().kind, StepOutcome::committed);
  EXPECT_EQ(readFile("init.txt"), "2");
  for (const char* name : {"hotel.journal", "hotel.journal.tmp", "init.txt.tmp"}) {
    EXPECT_FALSE(std::filesystem::exists(name)) << name;
  }
}

// Its checksum is no defence: anyone can compute it. Only the names are.
TEST_F(SharedRegister, AJournalNamingAnyOtherFileIsNeverActedOnAndKept) {
  std::filesystem::create_directory("sub");
  writeFile("sub/init.txt", "mine");
  writeFile("../outside.txt", "mine");
  const std::filesystem::path absolute = std::filesystem::absolute("../absolute.txt");
  writeFile(absolute.string(), "mine");
  const std::string copyOfOther = "init.txt.2026-12-18-193000";
  const std::vector<StepPlan> plans = {
      overwriting("../outside.txt", "theirs"),
      overwriting(absolute.string(), "theirs"),
      overwriting("sub/init.txt", "theirs"),
      overwriting("./init.txt", "9"),
      overwriting("notes.txt", "theirs"),
      overwriting("", "theirs"),
      // A kept copy may only be a record file's, under its own name.
      {{}, {{"init.txt", copyOfOther}}},
      {{}, {{"init.txt", "chambre.txt.2026-12-18-193000"}}},
      {{}, {{"chambre.txt", "client.txt.2026-12-18-193000"}}},
      {{}, {{"chambre.txt", "../outside.txt"}}},
  };
  for (const StepPlan& plan : plans) {
    const std::string journal = wholeJournal(plan);
    writeFile("hotel.journal", journal);
    const std::string before = directorySnapshot();
    const StepOutcome outcome = recoverRegister();
    EXPECT_EQ(outcome.kind, StepOutcome::failed);
    EXPECT_EQ(outcome.failure, StepFailure::foreignJournal);
    EXPECT_EQ(directorySnapshot(), before);
    EXPECT_EQ(readFile("hotel.journal"), journal);
    // Every step meets it, and writes nothing either.
    EXPECT_EQ(commitStep([](RegisterStep& s) {
                s.setCapacity(6);
                return true;
              }).failure,
              StepFailure::foreignJournal);
    EXPECT_EQ(directorySnapshot(), before);
  }
  EXPECT_EQ(readFile("../outside.txt"), "mine");
  EXPECT_EQ(readFile(absolute.string()), "mine");
  EXPECT_EQ(readFile("sub/init.txt"), "mine");
}

TEST_F(SharedRegister, AStartWithAForeignJournalSaysSoAndGoesOn) {
  writeFile("hotel.journal", wholeJournal(overwriting("../outside.txt", "theirs")));
  ScriptedConsole console;
  console.press(U' ').press(U' ').press(U'q');
  EXPECT_EQ(runProgramOn(console), 1);
  ASSERT_GE(console.screens().size(), 3u);
  EXPECT_EQ(screenName(console.screens()[1]), "not-written");
  EXPECT_NE(pageLine(console.screens()[1], 9).find("hotel.journal est à examiner"), std::string::npos);
  EXPECT_EQ(screenName(console.screens()[2]), "main");
  EXPECT_FALSE(std::filesystem::exists("../outside.txt"));
}

// A journal this desk cannot open may hold a decided step: it stays, for a
// desk that can, and the failure is shown.
TEST_F(SharedRegister, AJournalThatCannotBeOpenedIsKeptUnread) {
  const std::string journal = wholeJournal(overwriting("init.txt", "2"));
  for (const int error : {EACCES, EMFILE, EIO}) {
    writeFile("hotel.journal", journal);
    int journalOpen = 0;
    {
      FailingFileLayer counting;
      // A step, so that the journal is opened under the lock.
      commitStep([](RegisterStep&) { return true; });
      const auto& log = counting.log();
      journalOpen = static_cast<int>(std::find(log.begin(), log.end(), "open hotel.journal") - log.begin()) + 1;
    }
    writeFile("init.txt", "3");
    writeFile("hotel.journal", journal);
    {
      FailingFileLayer failing;
      failing.failAt(journalOpen, error, FailingFileLayer::Way::once);
      EXPECT_EQ(commitStep([](RegisterStep&) { return true; }).kind, StepOutcome::failed) << error;
    }
    EXPECT_EQ(readFile("hotel.journal"), journal) << error;
    EXPECT_EQ(readFile("init.txt"), "3") << error;
    EXPECT_EQ(recoverRegister().kind, StepOutcome::committed);
    EXPECT_EQ(readFile("init.txt"), "2") << error;
  }
}

// A piece shorter than a record at a file's end (a file cut short, a hand
// edit) stays at the end: a new record goes before it, where every lookup
// finds it.
TEST_F(SharedRegister, AnAppendAfterATrailingPieceGoesBeforeIt) {
  const std::string room = roomBytes("classique", "3", "2", "60");
  const std::string stay = stayBytes({.stay = "7", .surname = "Durand"});
  const struct {
    const RecordFile& file;
    std::string before, piece, record;
  } cases[] = {
      {kRoomRecords, roomBytes("suite", "12", "2", "80"), "abc", room},
      {kStayRecords, "", "TRAILPIECE", stay},
      {kStayRecords, stayBytes({.stay = "6"}), "TRAILPIECE", stay},
  };
  for (const auto& c : cases) {
    writeFile(c.file.name, c.before + c.piece);
    ASSERT_EQ(commitStep([&](RegisterStep& s) {
                s.append(c.file, c.record);
                return true;
              }).kind,
              StepOutcome::committed);
    EXPECT_EQ(readFile(c.file.name), c.before + c.record + c.piece) << c.file.name;
    std::optional<std::size_t> found;
    readRegister([&](RegisterView& view) {
      found = &c.file == &kRoomRecords ? Occupancy::roomNumbered(view, "3") : Occupancy::stayNumbered(view, "7");
    });
    EXPECT_EQ(found, c.before.size() / c.file.recordSize) << c.file.name;
  }
}

// Two desks showed the setup prompt; the first answered, and its clerks
// registered rooms since. The second answer empties nothing.
TEST_F(SharedRegister, ASetupAnsweredAfterAnotherDesksSetupWritesNothing) {
  for (const char* name : {"init.ini", "init.txt", "chambre.txt"}) std::filesystem::remove(name);
  MeddlingConsole console;
  console.atScreen = "setup";
  std::string setUpMeanwhile;
  console.meddle = [&] {
    writeFile("init.ini", "5");
    writeFile("init.txt", "4");
    writeFile("chambre.txt", roomBytes("suite", "12", "2", "80"));
    setUpMeanwhile = directorySnapshot();
  };
  console.press(U' ').type("8\n").press(U' ');
  EXPECT_EQ(runProgramOn(console), 1);
  EXPECT_EQ(screenName(console.screen()), "set-up-meanwhile");
  EXPECT_EQ(directorySnapshot(), setUpMeanwhile);
}

// A desk that opened the room file just before another desk's setup gave
// its name to a new file takes the lock of the old one: it lets go and
// takes the new file's, so that its step is on the register as it is now.
TEST_F(SharedRegister, ALockTakenOnARoomFileReplacedMeanwhileIsTakenAgainOnTheNewOne) {
  class ReplacedBeforeTheLock final : public ForwardingFileLayer {
   public:
    int tryLock(FileHandle handle) override {
      if (!replaced_) {
        replaced_ = true;
        std::filesystem::rename("chambre.txt", "chambre.txt.2026-12-18-193000");
        writeFile("chambre.txt", "");
      }
      return system_.tryLock(handle);
    }

   private:
    bool replaced_ = false;
  };
  const std::string before = *readFile("chambre.txt");
  const std::string room = roomBytes("classique", "3", "2", "60");
  {
    ReplacedBeforeTheLock layer;
    ASSERT_EQ(commitStep([&](RegisterStep& s) {
                s.append(kRoomRecords, room);
                return true;
              }).kind,
              StepOutcome::committed);
  }
  EXPECT_EQ(readFile("chambre.txt"), room);
  EXPECT_EQ(readFile("chambre.txt.2026-12-18-193000"), before);
}

TEST_F(SharedRegister, ARecordFileOfMoreThanTheMostRecordsIsRefused) {
  // A sparse file: no disk spent on it.
  writeFile("client.txt", "");
  std::filesystem::resize_file("client.txt", (kMostRecords + 1) * kClientRecords.recordSize);
  const StepOutcome outcome = commitStep([](RegisterStep& s) {
    s.append(kClientRecords, guestBytes("Durand", "Marie", "0607", "7", "18/12/2026", "2", "1"));
    return true;
  });
  EXPECT_EQ(outcome.kind, StepOutcome::failed);
  EXPECT_EQ(outcome.failure, StepFailure::tooLarge);
  EXPECT_EQ(std::filesystem::file_size("client.txt"), (kMostRecords + 1) * kClientRecords.recordSize);
}

#ifndef _WIN32
// Whoever creates a file, with whatever umask, makes it with the
// register's mode: the other clerks work on it too. Guests' details are
// never for other users.
TEST_F(SharedRegister, FilesMadeByAStepTakeTheRegistersModeWhateverTheUmask) {
  std::filesystem::permissions("chambre.txt", std::filesystem::perms(0664));
  std::filesystem::permissions("init.txt", std::filesystem::perms(0620));
  const mode_t mask = ::umask(077);
  ASSERT_EQ(commitStep([](RegisterStep& s) {
              s.append(kClientRecords, guestBytes("Durand", "Marie", "0607", "7", "18/12/2026", "2", "1"));
              s.setUnregistered(2);
              return true;
            }).kind,
            StepOutcome::committed);
  ::umask(mask);
  const auto modeOf = [](const char* name) -> unsigned {
    return static_cast<unsigned>(std::filesystem::status(name).permissions()) & 0777u;
  };
  EXPECT_EQ(modeOf("client.txt"), 0660u);
  // Written in place: the counter keeps the mode it had.
  EXPECT_EQ(modeOf("init.txt"), 0620u);
}

// Killed at any call of a setup that makes the counters and the guests'
// file, a clerk of umask 077 never leaves one of them under its name with
// a mode that keeps the other clerks out.
TEST_F(SharedRegister, AKillNeverLeavesAFileTheStepMakesWithTheClerksUmask) {
  const auto setUp = [] {
    for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(entry.path());
    writeFile("chambre.txt", "");
    std::filesystem::permissions("chambre.txt", std::filesystem::perms(0664));
  };
  const auto firstRun = [](RegisterStep& s) {
    s.setInitialCounters("12");
    s.empty(kRoomRecords, kTestMoment);
    s.empty(kClientRecords, kTestMoment);
    return true;
  };
  const mode_t mask = ::umask(077);
  for (int call = 1;; ++call) {
    SCOPED_TRACE("killed at call " + std::to_string(call));
    setUp();
    const int calls = runKilledAt(call, [&] { commitStep(firstRun); });
    const struct {
      const char* name;
      unsigned mode;
    } made[] = {{"init.txt", 0664}, {"init.ini", 0664}, {"client.txt", 0660}};
    for (const auto& file : made) {
      if (!std::filesystem::exists(file.name)) continue;
      EXPECT_EQ(static_cast<unsigned>(std::filesystem::status(file.name).permissions()) & 0777u, file.mode)
          << file.name;
    }
    if (calls < call || ::testing::Test::HasFailure()) break;
  }
  ::umask(mask);
}

TEST_F(SharedRegister, AGuestsFileOpenToOthersLosesItWhenAStepWritesIt) {
  writeFile("client.txt", guestBytes("Martin", "Paul", "0102", "12", "01/12/2026", "3", "2"));
  std::filesystem::permissions("client.txt", std::filesystem::perms(0664));
  ASSERT_EQ(commitStep([](RegisterStep& s) {
              s.remove(kClientRecords, 0);
              return true;
            }).kind,
            StepOutcome::committed);
  EXPECT_EQ(static_cast<unsigned>(std::filesystem::status("client.txt").permissions()) & 0777u, 0660u);
}

TEST_F(SharedRegister, ALinkInADataFilesPlaceIsRefusedNeverFollowed) {
  writeFile("../elsewhere.txt", "");
  for (const char* name : {"client.txt", "init.txt", "chambre.txt"}) {
    const std::string saved = *readFile(name == std::string("client.txt") ? "init.ini" : name);
    std::filesystem::remove(name);
    std::filesystem::create_symlink("../elsewhere.txt", name);
    const StepOutcome outcome = commitStep([](RegisterStep& s) {
      s.append(kClientRecords, guestBytes("Durand", "Marie", "0607", "7", "18/12/2026", "2", "1"));
      s.setUnregistered(s.unregistered() - 1);
      return true;
    });
    EXPECT_EQ(outcome.kind, StepOutcome::failed) << name;
    EXPECT_EQ(outcome.failure, StepFailure::notRegularFile) << name;
    EXPECT_EQ(std::filesystem::file_size("../elsewhere.txt"), 0u) << name;
    std::filesystem::remove(name);
    if (name != std::string("client.txt")) writeFile(name, saved);
  }
}
#endif

}  // namespace
}  // namespace hotel::test
