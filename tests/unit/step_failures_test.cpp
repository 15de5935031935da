#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "clients/edit_client.h"
#include "clients/register_client.h"
#include "clients/remove_client.h"
#include "desk/step_failure_notice.h"
#include "files/calendar.h"
#include "files/history_record.h"
#include "files/register_step.h"
#include "files/register_names.h"
#include "rooms/change_capacity.h"
#include "rooms/edit_room.h"
#include "rooms/register_room.h"
#include "rooms/remove_room.h"
#include "support/days.h"
#include "support/directory_snapshot.h"
#include "support/failing_file_layer.h"
#include "support/guest_fixture.h"
#include "support/history_fixture.h"
#include "support/room_fixture.h"
#include "support/scripted_console.h"
#include "support/screens.h"
#include "support/stay_fixture.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

using Way = FailingFileLayer::Way;

// One of the operations that write, from the files it starts with to the
// end of its keys; a space at the end leaves a failure's notice.
struct Operation {
  const char* name;
  std::function<void()> setUp;
  std::string keys;
  std::function<void(ScriptedConsole&, const Moment&)> run;
};

// What the screen said of the step: done (no notice), not made, or
// decided, its files to be finished by the next step or start.
enum class Said { done, notMade, decided };

Said saidOf(const ScriptedConsole& console) {
  const auto names = screenNames(console.screens());
  if (std::find(names.begin(), names.end(), "not-written") != names.end()) return Said::notMade;
  if (std::find(names.begin(), names.end(), "decided") != names.end()) return Said::decided;
  return Said::done;
}

// Runs it on a console of its own; what it said of its step.
Said runOperation(const Operation& op) {
  ScriptedConsole console;
  console.type(op.keys);
  try {
    op.run(console, kTestMoment);
  } catch (const ScriptEnded&) {
  }
  return saidOf(console);
}

const std::string kTwoRecords = std::string(47, 'a') + std::string(47, 'b');

// Three rooms of their own numbers and two guests, the first in 101; 7 has
// room for one.
const std::string kRooms =
    roomBytes("suite", "101", "2", "80") + roomBytes("classique", "7", "1", "45") + roomBytes("double", "12", "4", "120");
const std::string kMartin = guestBytes("Martin", "Paul", "0102030405", "101", "01/02/2026", "3", "1");
const std::string kLeGoff = guestBytes("Le Goff", "Anne", "0612345678", "12", "31/12/2026", "2", "4");

// The same hotel over dates: a guest in 101 until tomorrow, 12 booked for
// today.
const std::string kStays =
    stayBytes({.stay = "1", .room = "101", .arrival = dayText(-2), .nights = "3", .guests = "1", .rate = "8000"}) +
    stayBytes({.stay = "2", .surname = "Le Goff", .firstName = "Anne", .room = "12", .arrival = dayText(0),
               .nights = "2", .guests = "4", .rate = "12000", .state = "R"});

// A kept note for each note number of the history, and nothing else in the
// notes folder; the numbers one after the other within a year. What is
// wrong, or nothing.
std::string notesAgainstTheHistory() {
  const std::string history = fileBytes(kHistoryRecords.name).value_or("");
  std::set<std::string> expected;
  std::string previous;
  for (std::size_t at = 0; at + kHistoryRecords.recordSize <= history.size(); at += kHistoryRecords.recordSize) {
    const std::string number =
        HistoryRecord::fromBytes(std::string_view(history).substr(at, kHistoryRecords.recordSize)).text(HistoryField::note);
    if (number.empty()) continue;
    // A later year's notes count from 000001 again.
    if (!previous.empty()) {
      const bool sameYear = number.substr(0, 4) == previous.substr(0, 4);
      if (number < previous || std::stoi(number.substr(5)) != (sameYear ? std::stoi(previous.substr(5)) + 1 : 1)) {
        return number + " follows " + previous;
      }
    }
    previous = number;
    expected.insert(noteFileName(number));
  }
  std::set<std::string> kept;
  if (std::filesystem::exists(kNotesFolder)) {
    for (const auto& entry : std::filesystem::directory_iterator(kNotesFolder)) {
      kept.insert(entry.path().filename().string());
    }
  }
  return kept == expected ? "" : "the notes folder does not hold a note for each number of the history";
}

class StepFailures : public InTempDirectory {
 protected:
  void clear() {
    for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(entry.path());
  }

  // Runs the operation with the layer failing as told; what it said. A
  // run that ends before the chosen call is killed, or loses the power,
  // just after its end.
  static Said runFailing(const Operation& op, int call, int error, Way way, EarlyNames early, int& calls) {
    FailingFileLayer layer;
    layer.failAt(call, error, way, early);
    Said shown = Said::done;
    try {
      shown = runOperation(op);
      if (way == Way::powerCut) layer.cutPower();
    } catch (const Killed&) {
    }
    calls = layer.calls();
    return shown;
  }

  static void hotelWithGuests() {
    writeFile("init.ini", "5");
    writeFile("init.txt", "2");
    writeFile("chambre.txt", kRooms);
    writeFile("client.txt", kMartin + kLeGoff);
  }

  // The same hotel with its guests as stays: the first in the house, the
  // second booked.
  static void hotelWithStays() {
    writeFile("init.ini", "5");
    writeFile("init.txt", "2");
    writeFile("chambre.txt", kRooms);
    writeFile("sejour.txt", kStays);
    writeFile("sejour.num", "2");
  }

  // The same with a history that ends with note 2026-000003 and a
  // cancellation, the note kept.
  static void hotelWithHistory() {
    hotelWithStays();
    writeFile("historique.txt", departedWith("3", "2026-000003") + cancelled("5"));
    std::filesystem::create_directory(kNotesFolder);
    writeFile(notePath("2026-000003"), "Note 2026-000003\n");
  }

  std::vector<Operation> operations();

  // The files before the operation and after it, as a next start finds
  // them.
  struct Ends {
    std::string before;
    // A step locks the room file, creating it empty when it is missing:
    // the same register, no records.
    std::string beforeLocked;
    std::string after;
    int calls = 0;  // the operation's file calls

    bool isBefore(const std::string& state) const { return state == before || state == beforeLocked; }
    bool isEither(const std::string& state) const { return isBefore(state) || state == after; }
  };

  Ends endsOf(const Operation& op) {
    clear();
    op.setUp();
    Ends ends;
    ends.before = directorySnapshot();
    writeFile("chambre.txt", readFile("chambre.txt").value_or(""));
    ends.beforeLocked = directorySnapshot();
    clear();
    op.setUp();
    {
      FailingFileLayer counting;
      runOperation(op);
      ends.calls = counting.calls();
    }
    ends.after = directorySnapshot();
    EXPECT_NE(ends.before, ends.after) << op.name;
    return ends;
  }

  // Each call of the operation fails in turn (or ends it like a kill or a
  // power cut); the files are then the state before the operation or after
  // it, once a next start has recovered, and the notice was shown exactly
  // when the operation did not happen. The loop ends with the run whose
  // chosen call was never reached: an operation seen through to its end is
  // there after the next start.
  void failEachCall(int error, Way way, EarlyNames early = possibleEarlyNames().front()) {
    for (const Operation& op : operations()) {
      const Ends ends = endsOf(op);
      for (int call = 1;; ++call) {
        SCOPED_TRACE(std::string(op.name) + ", call " + std::to_string(call) + ", errno " + std::to_string(error) +
                     (way == Way::powerCut ? std::string(", ") + nameOf(early) : ""));
        clear();
        op.setUp();
        int calls = 0;
        const Said shown = runFailing(op, call, error, way, early, calls);
        const bool journalLeft = std::filesystem::exists(kJournalFile);
        if (way == Way::once) {
          // Taken back or finished by the operation itself.
          const std::string state = directorySnapshot();
          EXPECT_TRUE(ends.isEither(state)) << state;
        }
        if (way != Way::kill && way != Way::powerCut && shown == Said::done) {
          // Done is every file in place before any recovery; a journal
          // left over would only do the same again.
          const std::optional<std::string> journal = fileBytes(kJournalFile);
          std::filesystem::remove(kJournalFile);
          EXPECT_EQ(directorySnapshot(), ends.after);
          if (journal) writeFile(kJournalFile, *journal);
        }
        ASSERT_EQ(recoverRegister().kind, StepOutcome::committed);
        const std::string state = directorySnapshot();
        EXPECT_TRUE(ends.isEither(state)) << state;
        EXPECT_EQ(notesAgainstTheHistory(), "") << state;
        if (way != Way::kill && way != Way::powerCut) {
          // Not made is the register before; decided, a journal the next
          // start finishes; done, the register after.
          EXPECT_EQ(shown == Said::notMade, ends.isBefore(state)) << state;
          if (shown != Said::done) {
            EXPECT_EQ(journalLeft, shown == Said::decided);
          }
        }
        if (calls < call) {
          EXPECT_EQ(shown, Said::done);
          EXPECT_EQ(state, ends.after);
          break;
        }
        if (::testing::Test::HasFailure()) return;
      }
    }
  }

  // The power goes at each call of the operation, or just after its end,
  // and then, when it left a journal, again at each call of the next
  // start's recovery; the start after that finds the files before or after
  // the operation.
  void cutEachCallOfTheRecoveryToo(EarlyNames early) {
    for (const Operation& op : operations()) {
      const Ends ends = endsOf(op);
      // Cuts between two flushes mostly leave the same files: each is
      // recovered once.
      std::set<std::string> left;
      for (int call = 1; call <= ends.calls + 1; ++call) {
        clear();
        op.setUp();
        int calls = 0;
        runFailing(op, call, 0, Way::powerCut, early, calls);
        if (!std::filesystem::exists(kJournalFile) || !left.insert(directorySnapshot()).second) continue;
        // Put back as it is before each recovery.
        const DurableDirectory leftByTheCut;
        for (int again = 1;; ++again) {
          SCOPED_TRACE(std::string(op.name) + ", call " + std::to_string(call) + ", then recovery call " +
                       std::to_string(again) + ", " + nameOf(early));
          leftByTheCut.restore(fileLayer());
          int recoveryCalls = 0;
          {
            FailingFileLayer layer;
            layer.failAt(again, 0, Way::powerCut, early);
            try {
              recoverRegister();
              layer.cutPower();
            } catch (const Killed&) {
            }
            recoveryCalls = layer.calls();
          }
          ASSERT_EQ(recoverRegister().kind, StepOutcome::committed);
          const std::string state = directorySnapshot();
          EXPECT_TRUE(ends.isEither(state)) << state;
          EXPECT_EQ(notesAgainstTheHistory(), "") << state;
          if (::testing::Test::HasFailure()) return;
          if (recoveryCalls < again) break;
        }
      }
    }
  }
};

std::vector<Operation> StepFailures::operations() {
  const auto firstRun = [](ScriptedConsole& console, const Moment& now) { runProgramOn(console, now); };
  const auto countersAndTwoRecords = [](const char* capacity, const char* unregistered) {
    return [=] {
      writeFile("init.ini", capacity);
      writeFile("init.txt", unregistered);
      writeFile("chambre.txt", kTwoRecords);
    };
  };
  return {
      {"registration", countersAndTwoRecords("5", "3"), "suite 101 2 80\n  ", RegisterRoom::run},
      {"capacity raised", countersAndTwoRecords("10", "8"), "15\n ", ChangeCapacity::run},
      {"capacity lowered", hotelWithGuests, "4\n ", ChangeCapacity::run},
      {"first run in an empty directory", [] {}, " 12\n ", firstRun},
      // init.txt lost: the setup keeps the rooms and guests it empties.
      {"first run over records",
       [] {
         writeFile("init.txt", "3");
         writeFile("chambre.txt", kTwoRecords);
         writeFile("client.txt", kMartin);
       },
       " 12\n ", firstRun},
      // An older version's guests become stays at the first start.
      {"conversion of a client file",
       [] {
         writeFile("init.ini", "5");
         writeFile("init.txt", "2");
         writeFile("chambre.txt", kRooms);
         writeFile("client.txt", kMartin + kLeGoff);
       },
       " Q ", firstRun},
      {"room edit", hotelWithGuests, "7\n=\n8\n=\n50\nO ", EditRoom::run},
      {"room removal", hotelWithGuests, "7\no ", RemoveRoom::run},
      {"booking", hotelWithStays, dayText(30) + "\n2\n1\n7\nDurand\nMarie\n0607080910\no ", RegisterClient::run},
      {"check-in", hotelWithStays, "2\nO ", RegisterClient::run},
      {"profile edit", hotelWithStays, "1\n=\n=\n=\n7\n=\n=\n=\no ", EditClient::run},
      // The first departure makes the history and the notes folder.
      {"first departure", hotelWithStays, "1\nJ\nO  ", RemoveClient::run},
      {"departure", hotelWithHistory, "1\nJ\nO  ", RemoveClient::run},
      {"cancellation", hotelWithHistory, "2\nO ", RemoveClient::run},
  };
}

TEST_F(StepFailures, DiskFullAtAnyCallLeavesTheRegisterBeforeOrAfter) {
  failEachCall(ENOSPC, Way::once);
  failEachCall(ENOSPC, Way::fromThenOn);
}

TEST_F(StepFailures, ReadOnlyDirectoryOrFileAtAnyCallLeavesTheRegisterBeforeOrAfter) {
  failEachCall(EROFS, Way::fromThenOn);
  failEachCall(EACCES, Way::once);
}

TEST_F(StepFailures, InputOutputErrorAtAnyCallLeavesTheRegisterBeforeOrAfter) {
  failEachCall(EIO, Way::once);
  failEachCall(EIO, Way::fromThenOn);
}

// A process out of descriptors: from a call on, every call that opens one
// fails (the directory's flush among them), while writes, flushes and
// removals of what is open still work.
TEST_F(StepFailures, DescriptorsRunningOutAtAnyCallLeaveTheRegisterBeforeAfterOrDecided) {
  failEachCall(EMFILE, Way::opensFromThenOn);
}

TEST_F(StepFailures, KilledAtAnyCallTheNextStartFindsTheRegisterBeforeOrAfter) { failEachCall(0, Way::kill); }

// Whatever was not flushed is lost as well: a step counts only on what it
// flushed, the files' bytes and the directory's names.
TEST_F(StepFailures, PowerCutAtAnyCallTheNextStartFindsTheRegisterBeforeOrAfter) {
  for (const EarlyNames early : possibleEarlyNames()) failEachCall(0, Way::powerCut, early);
}

// A recovery counts only on what it flushed as much as a step does.
TEST_F(StepFailures, PowerCutAgainWhileTheNextStartRecoversTheStartAfterFindsBeforeOrAfter) {
  for (const EarlyNames early : possibleEarlyNames()) cutEachCallOfTheRecoveryToo(early);
}

}  // namespace
}  // namespace hotel::test
