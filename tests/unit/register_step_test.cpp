/*
 * Exercises the steps that change the hotel's files, from bare commitStep and recoverRegister
 * calls up to whole operations driven by a scripted console. A step's body stages changes and
 * returns true to have them written or false to drop them; the tests then compare the files to see
 * that all the changes landed or none did. Failures come from a FailingFileLayer, kills from
 * runKilledAt, and rival desks from a second thread or from a change made while a key is awaited.
 * The last tests need symbolic links and FIFOs, so they are built only outside Windows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "files/register_step.h"
#include "files/step_plan.h"
#include "rooms/change_capacity.h"
#include "rooms/register_room.h"
#include "support/days.h"
#include "support/directory_snapshot.h"
#include "support/failing_file_layer.h"
#include "support/scripted_console.h"
#include "support/screens.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

// Small records in the guests' file, so that the bytes read plainly.
constexpr RecordFile kNotes{"client.txt", 4, true};

class RegisterStepTest : public InTempDirectory {};

// Keeps only the kind of the outcome; tests that need the reason of a failure call commitStep
// themselves.
StepOutcome::Kind commit(const std::function<bool(RegisterStep&)>& body) { return commitStep(body).kind; }

// Three records and a trailing piece shorter than a record.
void writeNotes() {
  // 3 * 4 + 2 = 14 bytes, so xy is never counted as a record.
  std::ofstream("client.txt", std::ios::binary) << "aaaabbbbccccxy";
}

TEST_F(RegisterStepTest, StagedRecordChangesLandWhereTheySay) {
  const struct {
    const char* what;
    std::function<void(RegisterStep&)> change;
    // A std::string and not a plain literal, because one case expects zero bytes and has to give
    // its length.
    std::string bytes;
  } cases[] = {
      {"append before the trailing piece", [](RegisterStep& s) { s.append(kNotes, "dddd"); }, "aaaabbbbccccddddxy"},
      {"replace in place", [](RegisterStep& s) { s.replace(kNotes, 1, "BBBB"); }, "aaaaBBBBccccxy"},
      {"remove moves the rest up", [](RegisterStep& s) { s.remove(kNotes, 0); }, "bbbbccccxy"},
      {"remove the last whole record", [](RegisterStep& s) { s.remove(kNotes, 2); }, "aaaabbbbxy"},
      {"append then replace the new one", [](RegisterStep& s) {
         // Each index counts in the file as already changed by the calls before it: the append
         // gives aaaabbbbccccddddxy, the replacement turns record 1 into BBBB, and the removal of
         // record 0 leaves BBBBccccddddxy.
         s.append(kNotes, "dddd");
         s.replace(kNotes, 1, "BBBB");
         s.remove(kNotes, 0);
       }, "BBBBccccddddxy"},
      {"a short replacement is filled with zeros", [](RegisterStep& s) { s.replace(kNotes, 2, "C"); },
       std::string("aaaabbbbC\0\0\0xy", 14)},
      {"empty", [](RegisterStep& s) { s.empty(kNotes, kTestMoment); }, ""},
  };
  for (const auto& c : cases) {
    writeNotes();
    EXPECT_EQ(commit([&](RegisterStep& s) {
                c.change(s);
                return true;
              }),
              StepOutcome::committed)
        << c.what;
    EXPECT_EQ(readFile("client.txt"), c.bytes) << c.what;
    std::filesystem::remove("client.txt");
    // Files named after client.txt with a further suffix go too, so that nothing one case leaves
    // behind reaches the next.
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      if (entry.path().filename().string().rfind("client.txt.", 0) == 0) std::filesystem::remove(entry.path());
    }
  }
}

TEST_F(RegisterStepTest, TheStepReadsItsOwnStagedChanges) {
  writeNotes();
  writeFile("init.ini", "10");
  commit([](RegisterStep& s) {
    EXPECT_EQ(s.recordCount(kNotes), 3u);
    s.remove(kNotes, 0);
    s.append(kNotes, "dddd");
    // The trailing piece and the new record now make a whole record at 2.
    EXPECT_EQ(s.recordCount(kNotes), 3u);
    EXPECT_EQ(s.record(kNotes, 0), "bbbb");
    // Without aaaa two records are left, and dddd goes in before the trailing xy, which makes it
    // record 2.
    EXPECT_EQ(s.record(kNotes, 2), "dddd");
    s.setCapacity(12);
    EXPECT_EQ(s.capacity(), 12);
    // False drops everything staged above, the record changes and the capacity alike.
    return false;
  });
  EXPECT_EQ(readFile("client.txt"), "aaaabbbbccccxy") << "a refused step writes nothing";
  EXPECT_EQ(readFile("init.ini"), "10");
}

// A file that is not there reads as zero records rather than as a failure, and the first append
// creates it.
TEST_F(RegisterStepTest, AMissingRecordFileHoldsNoneAndIsMadeByItsFirstRecord) {
  commit([](RegisterStep& s) {
    EXPECT_EQ(s.recordCount(kNotes), 0u);
    s.append(kNotes, "abcd");
    return true;
  });
  EXPECT_EQ(readFile("client.txt"), "abcd");
}

// A step that changes a record file in three ways and both counters.
bool everyKindOfChange(RegisterStep& s) {
  // From the files set up below this gives AAAAccccddddxy, with the unregistered count going from
  // 4 to 3 and the capacity from 10 to 11.
  s.replace(kNotes, 0, "AAAA");
  s.remove(kNotes, 1);
  s.append(kNotes, "dddd");
  s.setUnregistered(s.unregistered() - 1);
  s.setCapacity(s.capacity() + 1);
  return true;
}

TEST_F(RegisterStepTest, KilledAtAnyCallOfAnInPlaceChangeTheNextStartFindsBeforeOrAfter) {
  // Each round must start from the same bytes, so whatever the previous kill left, journal and
  // temporaries included, is cleared first.
  const auto setUp = [this] {
    for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(entry.path());
    writeNotes();
    writeFile("init.ini", "10");
    writeFile("init.txt", "4");
    writeFile("chambre.txt", "");
  };
  setUp();
  const std::string before = directorySnapshot();
  // One run without a kill gives the second of the two states allowed after a recovery.
  commit(everyKindOfChange);
  const std::string after = directorySnapshot();
  EXPECT_NE(after.find("client.txt=[AAAAccccddddxy]"), std::string::npos) << after;
  int outcomes[2] = {0, 0};
  for (int call = 1;; ++call) {
    SCOPED_TRACE("killed at call " + std::to_string(call));
    setUp();
    // The kill point moves on by one call each round. Once the step finishes in fewer calls than
    // that, it was not killed at all and every point has been tried.
    const int calls = runKilledAt(call, [] { commit(everyKindOfChange); });
    ASSERT_EQ(recoverRegister().kind, StepOutcome::committed);
    const std::string state = directorySnapshot();
    ASSERT_TRUE(state == before || state == after) << state;
    // The comparison is the index: 0 for a round that ended as before the step, 1 for one that
    // ended as after it.
    ++outcomes[state == after];
    if (calls < call) break;
  }
  // Kills before the journal was whole and after it both happened.
  EXPECT_GT(outcomes[0], 5);
  // The last round, which ran to its end without a kill, is counted here too, so more than one
  // means that at least one killed step was completed by the recovery.
  EXPECT_GT(outcomes[1], 1);
}

TEST_F(RegisterStepTest, AJournalTornWhileWrittenIsDroppedAndNothingElseChanges) {
  writeFile("init.ini", "10");
  writeFile("init.txt", "4");
  writeFile("chambre.txt", std::string(47, 'r'));
  const std::string before = directorySnapshot();
  // A journal cut short in its head: a kill while it was written.
  const StepPlan plan{{{"init.txt", true, 1, 2, 0660, {{0, "77", 0, 0}}}}, {}};
  writeFile("hotel.journal", journalHead(plan).substr(0, 30));
  writeFile("init.txt.tmp", "77");
  EXPECT_EQ(recoverRegister().kind, StepOutcome::committed);
  // The snapshot is older than the journal and the temporary, so init.txt must still hold 4 and
  // not the 77 that both of them carry.
  EXPECT_EQ(directorySnapshot(), before);
}

TEST_F(RegisterStepTest, AStartWithNothingToDoChangesNothingAndMakesNoFile) {
  writeFile("init.ini", "10");
  writeFile("init.txt", "4");
  const std::string before = directorySnapshot();
  EXPECT_EQ(recoverRegister().kind, StepOutcome::committed);
  ScriptedConsole console;
  // Title, main menu, rooms menu, its wrong key, back and out.
  console.press(U' ').press(U'2').press(U'x').press(U' ').press(U'q').press(U'q');
  EXPECT_EQ(runProgramOn(console), 1);
  EXPECT_EQ(directorySnapshot(), before);
}

TEST_F(RegisterStepTest, ALockHeldTooLongIsBusyAndNothingIsWritten) {
  writeFile("init.txt", "4");
  FailingFileLayer layer;
  // The layer is handed to nobody: it acts on the file calls made while it exists, so its scope
  // decides which steps it disturbs.
  layer.lockAlwaysTaken();
  bool ran = false;
  const StepOutcome outcome = commitStep([&](RegisterStep& s) {
    ran = true;
    s.setUnregistered(3);
    return true;
  });
  EXPECT_EQ(outcome.kind, StepOutcome::failed);
  EXPECT_EQ(outcome.failure, StepFailure::busy);
  // The lock is taken before the body is called, so a body never sees the register without holding
  // it.
  EXPECT_FALSE(ran);
  EXPECT_EQ(readFile("init.txt"), "4");

  // The layer is still in place, so the same taken lock now meets a whole operation, which has to
  // name the reason on its page.
  ScriptedConsole console;
  console.type("suite 101 2 80\n").press(U' ');
  RegisterRoom::run(console, kTestMoment);
  EXPECT_EQ(screenName(console.screen()), "not-written");
  EXPECT_NE(pageLine(console.screen(), 9).find("occupé par un autre poste"), std::string::npos);
}

// Two desks in one process: each step waits for the other's lock, none is
// lost, and the count never goes below zero.
TEST_F(RegisterStepTest, TwoDesksAtOnceTakeTurnsAndLoseNothing) {
  // Two desks make 2 * 30 = 60 attempts at 50 rooms, so both run into an empty count or compete
  // for the last rooms, and ten attempts are refused.
  constexpr int kEach = 30;
  writeFile("init.ini", "50");
  writeFile("init.txt", "50");
  writeFile("chambre.txt", "");
  const auto desk = [](char mark) {
    for (int i = 0; i < kEach; ++i) {
      commitStep([&](RegisterStep& s) {
        const std::int32_t left = s.unregistered();
        // The count is read and lowered within one step. Read outside it, the last room could be
        // seen by both desks and given twice.
        if (left <= 0) return false;
        s.append(kRoomRecords, std::string(47, mark));
        s.setUnregistered(left - 1);
        return true;
      });
    }
  };
  std::thread other(desk, 'b');
  desk('a');
  other.join();
  EXPECT_EQ(readFile("init.txt"), "0");
  EXPECT_EQ(readFile("chambre.txt")->size(), 50u * 47u);
}

TEST_F(RegisterStepTest, AStepWaitsForTheOneUnderWay) {
  writeFile("init.txt", "10");
  writeFile("chambre.txt", "");
  std::mutex m;
  std::condition_variable cv;
  bool inside = false;
  std::thread first([&] {
    commitStep([&](RegisterStep& s) {
      {
        // The mutex is held only to set the flag; the main thread needs it to wake up while this
        // step is still under way.
        std::lock_guard lock(m);
        inside = true;
      }
      cv.notify_all();
      // Leaves the main thread time to ask for its read while the lock is held and nothing is
      // staged yet.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      s.setUnregistered(s.unregistered() - 1);
      return true;
    });
  });
  {
    std::unique_lock lock(m);
    // Testing the flag covers a notification sent before this wait began, as well as a wake-up
    // without one.
    cv.wait(lock, [&] { return inside; });
  }
  std::int32_t seen = 0;
  // A read that did not wait for the step would find 10 here instead of 9.
  EXPECT_EQ(readRegister([&](RegisterView& v) { seen = v.unregistered(); }).kind, StepOutcome::committed);
  first.join();
  EXPECT_EQ(seen, 9) << "the read came after the step";
}

// Another desk changes the register while this one answers its questions.
class OtherDeskMeanwhile : public ScriptedConsole {
 public:
  // Waits are counted from 1, so 1 makes the change before the first key is handed over.
  OtherDeskMeanwhile(int atWait, std::function<void()> change) : atWait_(atWait), change_(std::move(change)) {}

 protected:
  char32_t readKey(const ScreenGrid& grid) override {
    // The change is a complete step run inside the wait, so it can only get the lock if the
    // operation holds none while it asks its questions.
    if (++waits_ == atWait_) change_();
    return ScriptedConsole::readKey(grid);
  }

 private:
  int atWait_;
  int waits_ = 0;
  std::function<void()> change_;
};

TEST_F(RegisterStepTest, TheLastRoomTakenMeanwhileIsRefusedWithNothingWritten) {
  writeFile("init.ini", "5");
  writeFile("init.txt", "1");
  writeFile("chambre.txt", std::string(4 * 47, 'r'));
  // At the second wait the operation has already found one room left and begun its questions; the
  // other desk then takes that room, and the count is 0 when the answers are complete.
  OtherDeskMeanwhile console(2, [] {
    commitStep([](RegisterStep& s) {
      s.append(kRoomRecords, std::string(47, 'o'));
      s.setUnregistered(s.unregistered() - 1);
      return true;
    });
  });
  console.type("suite 101 2 80\n").press(U' ');
  RegisterRoom::run(console, kTestMoment);
  EXPECT_EQ(screenName(console.screen()), "no-room-left");
  EXPECT_EQ(readFile("init.txt"), "0");
  // Only the other desk's record was added to the four.
  EXPECT_EQ(readFile("chambre.txt"), std::string(4 * 47, 'r') + std::string(47, 'o'));
}

TEST_F(RegisterStepTest, ACapacityChangeAppliesItsRuleToTheCountersFoundUnderTheLock) {
  writeFile("init.ini", "10");
  writeFile("init.txt", "4");
  // Three rooms registered elsewhere while the new capacity is typed: 9
  // rooms are registered, so 9 is now refused.
  OtherDeskMeanwhile console(1, [] {
    commitStep([](RegisterStep& s) {
      s.setUnregistered(1);
      return true;
    });
  });
  // By the counters on file before the change, 10 - 4 = 6 rooms were registered and a capacity of
  // 9 would have left 3 to register.
  console.type("9\n").press(U' ');
  ChangeCapacity::run(console, kTestMoment);
  EXPECT_EQ(screenName(console.screen()), "not-enough-rooms");
  EXPECT_EQ(readFile("init.ini"), "10");
  EXPECT_EQ(readFile("init.txt"), "1");
}

TEST_F(RegisterStepTest, AFailedStepShowsWhyInAWordAndWritesNothing) {
  const struct {
    int error;
    const char* reason;
  } cases[] = {{ENOSPC, "disque plein"}, {EROFS, "protégé"}, {EACCES, "protégé"}, {EIO, "erreur de fichier"}};
  for (const auto& c : cases) {
    writeFile("init.ini", "10");
    writeFile("init.txt", "4");
    writeFile("chambre.txt", "");
    const std::string before = directorySnapshot();
    // Every call from the step's first write on fails.
    int firstWrite = 0;
    {
      // A first run with nothing failing, only to learn from the log which call opens the journal.
      FailingFileLayer counting;
      commitStep([](RegisterStep& s) {
        s.setCapacity(11);
        s.setUnregistered(5);
        return true;
      });
      for (std::size_t i = 0; i < counting.log().size() && firstWrite == 0; ++i) {
        // The log is indexed from 0 and failAt counts from 1. The number is then used for
        // ChangeCapacity, so a change to the calls made before the journal shifts the point of
        // failure.
        if (counting.log()[i] == "open hotel.journal") firstWrite = static_cast<int>(i) + 1;
      }
    }
    ASSERT_GT(firstWrite, 0);
    // The counting step really was committed and left 11 and 5, so the counters are put back.
    writeFile("init.ini", "10");
    writeFile("init.txt", "4");
    FailingFileLayer failing;
    failing.failAt(firstWrite, c.error, FailingFileLayer::Way::fromThenOn);
    ScriptedConsole console;
    console.type("11\n").press(U' ');
    ChangeCapacity::run(console, kTestMoment);
    EXPECT_EQ(screenName(console.screen()), "not-written") << c.reason;
    EXPECT_NE(pageLine(console.screen(), 9).find(c.reason), std::string::npos) << pageLine(console.screen(), 9);
    EXPECT_EQ(directorySnapshot(), before) << c.reason;
  }
}

// Read as zero, the missing count would make 10 - 0 = 10 registered rooms, and a capacity of 12
// would be accepted.
TEST_F(RegisterStepTest, AMissingCounterMidRunIsShownNotReadAsZero) {
  writeFile("init.ini", "10");
  writeFile("chambre.txt", "");
  ScriptedConsole console;
  console.type("12\n").press(U' ');
  ChangeCapacity::run(console, kTestMoment);
  EXPECT_EQ(screenName(console.screen()), "not-written");
  EXPECT_NE(pageLine(console.screen(), 9).find("fichier manquant"), std::string::npos);
  EXPECT_EQ(readFile("init.ini"), "10");
  EXPECT_FALSE(std::filesystem::exists("init.txt"));
}

// The setup runs although init.ini is there, because init.txt is missing.
TEST_F(RegisterStepTest, TheFirstRunKeepsTheRecordsItEmptiesInACopyNeverOverwritten) {
  writeFile("init.ini", "5");
  writeFile("chambre.txt", std::string(94, 'r'));
  // An older copy under the name of the moment of the setup.
  const std::vector<std::string> older = {"chambre.txt.2027-03-14-100000"};
  writeFile(older.back(), "older");
  ScriptedConsole console;
  console.press(U' ').type("8\n").press(U' ');
  EXPECT_EQ(runProgramOn(console, kTestMoment), 1);
  EXPECT_EQ(screenName(console.screen()), "restart");
  EXPECT_EQ(readFile("chambre.txt"), "");
  EXPECT_EQ(readFile("init.txt"), "8");
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    // Picks out the new copy by its content, since the older one has the same beginning to its
    // name.
    if (name.rfind("chambre.txt.", 0) == 0 && readFile(name) != "older") kept.push_back(name);
  }
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(readFile(kept[0]), std::string(94, 'r'));
  // The name of that moment is taken, so the new copy gets -2 at its end instead of replacing the
  // older one.
  EXPECT_EQ(kept[0], "chambre.txt.2027-03-14-100000-2");
  for (const std::string& name : older) EXPECT_EQ(readFile(name), "older");
}

TEST_F(RegisterStepTest, TheFirstRunOfAnEmptyRoomFileKeepsNoCopy) {
  ScriptedConsole console;
  console.press(U' ').type("8\n").press(U' ');
  EXPECT_EQ(runProgramOn(console), 1);
  // The whole directory is listed, so a copy of chambre.txt would show up here.
  EXPECT_EQ(directorySnapshot(), "chambre.txt=[]\nhistorique.txt=[]\ninit.ini=[8]\ninit.txt=[8]\nsejour.txt=[]\n");
}

TEST_F(RegisterStepTest, AFailedFirstRunSaysSoAndEndsLikeTheSetup) {
  writeFile("chambre.txt", std::string(47, 'r'));
  const std::string before = directorySnapshot();
  // Every call fails from the setup's step on: its lock on the room file.
  int stepStart = 0;
  {
    FailingFileLayer counting;
    ScriptedConsole console;
    console.press(U' ').type("8\n").press(U' ');
    runProgramOn(console);
    const auto& log = counting.log();
    // Adding 1 turns the index into a call number. If the log has no such line, the number lies
    // past the last call, nothing fails below and the not-written check reports it.
    stepStart = static_cast<int>(std::find(log.begin(), log.end(), "open chambre.txt") - log.begin()) + 1;
  }
  // The counting run completed a real setup, so its files are removed and the record it emptied is
  // written back.
  writeFile("chambre.txt", std::string(47, 'r'));
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (entry.path().filename() != "chambre.txt") std::filesystem::remove(entry.path());
  }
  ASSERT_EQ(directorySnapshot(), before);
  FailingFileLayer layer;
  layer.failAt(stepStart, EROFS, FailingFileLayer::Way::fromThenOn);
  ScriptedConsole console;
  console.press(U' ').type("8\n").press(U' ');
  EXPECT_EQ(runProgramOn(console), 1);
  EXPECT_EQ(screenName(console.screen()), "not-written");
  EXPECT_NE(pageLine(console.screen(), 12).find("quitter le programme"), std::string::npos);
  EXPECT_EQ(directorySnapshot(), before);
}

#ifndef _WIN32
// Writing through either link would change victim. The new counts are 15 and, with 10 - 4 = 6
// rooms registered, 15 - 6 = 9.
TEST_F(RegisterStepTest, ALinkPlantedAsATemporaryIsNeverFollowed) {
  writeFile("init.ini", "10");
  writeFile("init.txt", "4");
  writeFile("chambre.txt", std::string(6 * 47, 'r'));
  writeFile("victim", "untouched");
  std::filesystem::create_symlink("victim", "init.ini.tmp");
  std::filesystem::create_symlink("victim", "init.txt.tmp");
  ScriptedConsole console;
  console.type("15\n");
  ChangeCapacity::run(console, kTestMoment);
  EXPECT_EQ(readFile("victim"), "untouched");
  EXPECT_EQ(readFile("init.ini"), "15");
  EXPECT_EQ(readFile("init.txt"), "9");
  // Had the planted link itself been moved into place, init.ini would now be a link.
  EXPECT_FALSE(std::filesystem::is_symlink("init.ini"));
  // symlink_status looks at the link itself; the plain call would follow it to victim and report
  // that file instead.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("init.ini.tmp")));
}

TEST_F(RegisterStepTest, ALinkPlantedAsTheJournalIsRemovedNotRead) {
  writeFile("init.ini", "10");
  writeFile("init.txt", "4");
  writeFile("victim", "untouched");
  std::filesystem::create_symlink("victim", "hotel.journal");
  EXPECT_EQ(recoverRegister().kind, StepOutcome::committed);
  EXPECT_EQ(readFile("victim"), "untouched");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("hotel.journal")));
}

// A FIFO or a directory in a data file's place is refused at once; nothing
// waits on it and nothing is written.
TEST_F(RegisterStepTest, ADataFileThatIsNotARegularFileIsRefused) {
  // The last field chooses the operation. A chambre.txt that is a FIFO stops a capacity change
  // too, although such a change is about the counters.
  const struct {
    const char* name;
    bool fifo;
    bool registration;
  } cases[] = {{"chambre.txt", true, true},  {"init.txt", true, true},   {"init.ini", true, false},
               {"chambre.txt", false, true}, {"init.txt", false, false}, {"chambre.txt", true, false}};
  for (const auto& c : cases) {
    const std::string where = std::string(c.name) + (c.fifo ? " FIFO" : " directory") +
                              (c.registration ? " registration" : " capacity change");
    for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(entry.path());
    writeFile("init.ini", "10");
    writeFile("init.txt", "4");
    writeFile("chambre.txt", "");
    std::filesystem::remove(c.name);
    if (c.fifo) {
      // A plain open for reading would block on a FIFO until a writer came, so a lost check would
      // show as a test that hangs.
      ASSERT_EQ(::mkfifo(c.name, 0666), 0);
    } else {
      std::filesystem::create_directory(c.name);
    }
    const std::string before = directorySnapshot();
    ScriptedConsole console;
    console.type(c.registration ? "suite 101 2 80\n" : "12\n").press(U' ');
    if (c.registration) {
      RegisterRoom::run(console, kTestMoment);
    } else {
      ChangeCapacity::run(console, kTestMoment);
    }
    EXPECT_EQ(screenName(console.screen()), "not-written") << where;
    EXPECT_NE(pageLine(console.screen(), 9).find("fichier non ordinaire"), std::string::npos) << where;
    EXPECT_EQ(directorySnapshot(), before) << where;
  }
}

// A FIFO in a counter's place is no missing counter: said at start, and
// never set up over.
TEST_F(RegisterStepTest, AFifoCounterIsSaidAndNeverSetUpOver) {
  ASSERT_EQ(::mkfifo("init.ini", 0666), 0);
  writeFile("init.txt", "4");
  ScriptedConsole console;
  console.press(U' ').press(U' ').press(U'q');
  EXPECT_EQ(runProgramOn(console), 1);
  const auto names = screenNames(console.screens());
  // The first screen, the title, is skipped; the notice must come next and lead to the main menu,
  // not to the question of the setup.
  EXPECT_EQ(std::vector<std::string>(names.begin() + 1, names.end()), (std::vector<std::string>{"not-written", "main"}));
  EXPECT_NE(pageLine(console.screens()[1], 9).find("fichier non ordinaire"), std::string::npos);
  EXPECT_EQ(readFile("init.txt"), "4");
}
#endif

}  // namespace
}  // namespace hotel::test
