/*
 * Checks how a stay leaves the register: its bytes go from sejour.txt to the end of historique.txt
 * with a departure day, note number, total and end letter, and a departure also leaves a text
 * under notes and a line in note.num. The steps run through commitStep, the number lookups on
 * their own through readRegister. The next note number is derived from what earlier closings left
 * behind, so it has to be taken in the same step that closes the stay. The tests write the files
 * as raw bytes, run the step and compare the resulting bytes, the last one with eight threads at
 * once.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "files/calendar.h"
#include "files/history_record.h"
#include "files/note_numbers.h"
#include "files/occupancy.h"
#include "files/register_step.h"
#include "files/stay_closing.h"
#include "support/forwarding_file_layer.h"
#include "support/history_fixture.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

class HistoryTest : public InTempDirectory {};

// std::get throws when the text did not parse to a date, so only valid days may be typed here.
CalendarDate date(const char* typed) { return std::get<CalendarDate>(parseDate(typed)); }

// Fills the unused end of a fixed-width field: a total of "24150" takes 5 of its 12 bytes, so
// zeros(7) follows.
std::string zeros(std::size_t count) { return std::string(count, '\0'); }

TEST(HistoryRecord, IsTheStayByteForByteThenItsDepartureNoteTotalAndEnd) {
  const std::string stay = stayBytes({.stay = "17", .surname = "Le Goff", .room = "12", .rate = "8050"});
  // Compared as std::string over the full length, so the zero bytes count too. After the 93 bytes
  // of the stay come 10 for the day, 11 for the note number, 12 for the total and 1 for the end.
  EXPECT_EQ(std::string(closedStay(stay, "05/03/2026", "2026-000042", 24150, kDeparted).stored()),
            stay + "05/03/2026" + "2026-000042" + "24150" + zeros(7) + "D");
  // A cancellation has no note number, which leaves 11 zero bytes, but its total of 0 is still
  // written as the digit "0" and not left empty.
  EXPECT_EQ(std::string(closedStay(stay, "02/03/2026", "", 0, kCancelled).stored()),
            stay + "02/03/2026" + zeros(11) + "0" + zeros(11) + "A");
  // 999 nights at the largest rate fill the total's twelve digits.
  EXPECT_EQ(closedStay(stay, "05/03/2026", "2026-000042", 998999999001, kDeparted).text(HistoryField::total),
            "998999999001");
  // A hand edit's bytes are kept as they were, zeros inside fields too.
  std::string edited(93, 'x');
  // A copy that stopped at the first zero byte would keep only ten of the 93 bytes.
  edited[10] = '\0';
  EXPECT_EQ(std::string(closedStay(edited, "05/03/2026", "2026-000001", 1, kDeparted).stored()).substr(0, 93),
            edited);
  // 93 + 10 + 11 + 12 + 1. The test with eight desks cuts the history with this 127 written out,
  // so a change of layout has to reach it as well.
  EXPECT_EQ(kHistoryRecords.recordSize, 127u);
  EXPECT_TRUE(kHistoryRecords.personal);
}

// Three stays; the one of number 8 is in the house.
std::string threeStays() {
  // The order matters to the caller, which names stays by position: 7 is at 0, 8 at 1 and 9 at 2.
  return stayBytes({.stay = "7", .room = "12", .state = "R"}) +
         stayBytes({.stay = "8", .surname = "Durand", .room = "7", .state = "P"}) +
         stayBytes({.stay = "9", .room = "3", .state = "R"});
}

TEST_F(HistoryTest, ADepartureAndACancellationMoveTheirStaysIntoTheHistoryAndTheNoteIsWritten) {
  writeFile("chambre.txt", "");
  writeFile("sejour.txt", threeStays());
  // The last record is a cancellation without a number, so the search has to go one record further
  // back to find 41 and give 42.
  writeFile("historique.txt", departedWith("3", "2026-000041") + cancelled("5"));
  std::string given;
  // The stay at 1 is closed before the one at 0. The other way round, index 1 could mean stay 9
  // once the removal of stay 7 had moved the records up.
  ASSERT_EQ(commitStep([&](RegisterStep& step) {
              given = NoteNumbers::next(step, 2026);
              // 19 * 3600 + 5 seconds into the day is the 19:00:05 expected in note.num below.
              StayClosing::depart(step, 1, date("05/03/2026"), momentOf(date("05/03/2026"), 19 * 3600 + 5), given,
                                  24150, "Note " + given + "\n");
              StayClosing::cancel(step, 0, date("04/03/2026"));
              return true;
            }).kind,
            StepOutcome::committed);
  EXPECT_EQ(given, "2026-000042");
  EXPECT_EQ(readFile("note.num"), "2026-000042 05/03/2026 19:00:05");
  EXPECT_EQ(readFile("sejour.txt"), stayBytes({.stay = "9", .room = "3", .state = "R"}));
  // Earlier records stay as they were, and the new ones follow in the order of the calls, not of
  // the stay numbers: 8 departed, then 7 cancelled.
  EXPECT_EQ(readFile("historique.txt"),
            departedWith("3", "2026-000041") + cancelled("5") +
                stayBytes({.stay = "8", .surname = "Durand", .room = "7", .state = "P"}) + "05/03/2026" +
                "2026-000042" + "24150" + zeros(7) + "D" + stayBytes({.stay = "7", .room = "12", .state = "R"}) +
                "04/03/2026" + zeros(11) + "0" + zeros(11) + "A");
  EXPECT_EQ(readFile("notes/2026-000042.txt"), "Note 2026-000042\n");
  // A single entry shows that the cancellation wrote no note and that nothing else was left in the
  // directory.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("notes"), std::filesystem::directory_iterator()), 1);
}

// The last record that has something in its note field decides. In the same year the number goes
// up by one, an earlier year restarts at 000001, and a later year, a malformed number or 999999
// refuses. An empty note field is passed over, whereas a malformed one such as "N7" is not:
// skipping it could repeat a number already given.
TEST_F(HistoryTest, TheNextNoteNumberFollowsTheLastOneInTheHistoryOrRefusesToRepeatOne) {
  std::string manyCancellations;
  // 2000 records of 127 bytes are 254,000 bytes, several times 64 KiB, so the last note lies well
  // before the final block of the file.
  for (int i = 0; i < 2000; ++i) manyCancellations += cancelled(std::to_string(100 + i));
  const struct {
    const char* what;
    std::optional<std::string> history;
    int year;
    std::optional<std::string> next;  // none: refused
  } cases[] = {
      {"no history", std::nullopt, 2026, "2026-000001"},
      {"an empty history", "", 2026, "2026-000001"},
      {"the first of a year", departedWith("1", "2025-000317"), 2026, "2026-000001"},
      {"the next", departedWith("1", "2026-000041") + departedWith("2", "2026-000042"), 2026, "2026-000043"},
      {"a history of cancellations only", cancelled("1") + cancelled("2"), 2026, "2026-000001"},
      {"cancellations since the last note", departedWith("1", "2026-000007") + cancelled("2") + cancelled("3"),
       2026, "2026-000008"},
      {"more cancellations than one read holds", departedWith("1", "2026-000007") + manyCancellations, 2026,
       "2026-000008"},
      {"a piece shorter than a record at the end", departedWith("1", "2026-000007") + "2026-000099", 2026,
       "2026-000008"},
      {"a departure left with no note number", departedWith("1", "2026-000007") + departedWith("2", ""), 2026,
       "2026-000008"},
      {"the year's last number", departedWith("1", "2026-999998"), 2026, "2026-999999"},
      {"no number left in the year", departedWith("1", "2026-999999"), 2026, std::nullopt},
      {"a clock set back a year", departedWith("1", "2027-000003"), 2026, std::nullopt},
      {"a number edited by hand", departedWith("1", "26-7"), 2026, std::nullopt},
      {"one digit short", departedWith("1", "2026-00007"), 2026, std::nullopt},
      {"another separator", departedWith("1", "2026/000007"), 2026, std::nullopt},
      {"a later hand edit hides the last good number", departedWith("1", "2026-000007") + departedWith("2", "N7"),
       2026, std::nullopt},
  };
  writeFile("chambre.txt", "");
  for (const auto& c : cases) {
    // Each case starts with neither file, so the history alone decides. Removing a file that does
    // not exist is no error here.
    std::filesystem::remove("historique.txt");
    std::filesystem::remove("note.num");
    // No value leaves the file absent, while an empty string creates it with no bytes; the first
    // two cases differ only in this.
    if (c.history) writeFile("historique.txt", *c.history);
    std::optional<std::string> next;
    // A refusal has to leave the lambda before the assignment, which is why an empty optional
    // stands for refused.
    const StepOutcome outcome = readRegister([&](RegisterView& view) { next = NoteNumbers::next(view, c.year); });
    EXPECT_EQ(next, c.next) << c.what;
    if (!c.next) {
      EXPECT_EQ(outcome.kind, StepOutcome::failed) << c.what;
      EXPECT_EQ(outcome.failure, StepFailure::noteNumber) << c.what;
    }
  }
}

// The note counter, which a new setup keeps, goes on where the history
// was emptied; the later of the two numbers is followed; one that holds no
// note number and day refuses the note.
TEST_F(HistoryTest, TheNextNoteNumberFollowsTheLaterOfTheHistoryAndTheNoteCounter) {
  const struct {
    const char* what;
    std::string history;
    std::string counter;
    std::optional<std::string> next;  // none: refused
    // The usual reason in this table is a counter that cannot be understood. The counter of a
    // later year is well formed, so that case names noteNumber instead; accepted cases never look
    // at this field.
    StepFailure failure = StepFailure::noteCounter;
  } cases[] = {
      {"an emptied history", "", "2026-000041 04/03/2026 18:00:00", "2026-000042"},
      {"a counter ahead of the history", departedWith("1", "2026-000007"), "2026-000041 04/03/2026 18:00:00",
       "2026-000042"},
      {"a history ahead of the counter", departedWith("1", "2026-000050"), "2026-000041 04/03/2026 18:00:00",
       "2026-000051"},
      {"last year's counter", "", "2025-000317 31/12/2025 23:59:59", "2026-000001"},
      {"a counter of a later year", "", "2027-000001 01/01/2027 00:00:01", std::nullopt, StepFailure::noteNumber},
      {"a counter edited by hand", "", "41", std::nullopt},
      {"a counter with a line end", "", "2026-000041 04/03/2026 18:00:00\n", std::nullopt},
      {"a counter with no day", "", "2026-000041 31/02/2026 18:00:00", std::nullopt},
      {"a counter with no number", "", "2026-00041X 04/03/2026 18:00:00", std::nullopt},
  };
  writeFile("chambre.txt", "");
  for (const auto& c : cases) {
    // Both files are written anew for each case, so neither keeps anything from the case before.
    writeFile("historique.txt", c.history);
    writeFile("note.num", c.counter);
    std::optional<std::string> next;
    const StepOutcome outcome = readRegister([&](RegisterView& view) { next = NoteNumbers::next(view, 2026); });
    EXPECT_EQ(next, c.next) << c.what;
    if (!c.next) {
      EXPECT_EQ(outcome.failure, c.failure) << c.what;
    }
  }
}

// The system's layer, with the bytes it read counted.
class CountingReads final : public ForwardingFileLayer {
 public:
  // The sum over whichever files are read through this layer, not the history's share alone.
  std::uint64_t bytesRead = 0;

  int read(FileHandle handle, std::uint64_t offset, std::size_t count, std::string& bytes) override {
    const int result = system_.read(handle, offset, count, bytes);
    // Adds what arrived and not the count asked for, so a request reaching past the end of a file
    // is not overstated. The addition is unsynchronised and suits a single thread.
    bytesRead += bytes.size();
    return result;
  }
};

// The number is found at the history's end: a history of years costs what
// one of a day does.
TEST_F(HistoryTest, TheNextNumberReadsTheSameFewBytesWhateverTheHistorysLength) {
  writeFile("chambre.txt", "");
  std::string years;
  // 100,000 records of 127 bytes make 12.7 million bytes, against a limit of 65,536 for the whole
  // lookup.
  for (int i = 1; i <= 100000; ++i) years += departedWith(std::to_string(i), "2026-000001");
  const std::uint64_t kOneRead = 64 * 1024;
  for (const std::string& history : {departedWith("1", "2026-000001"), years}) {
    // The final record alone carries 000002, so an answer of 000003 proves that the end of the
    // file was used.
    writeFile("historique.txt", history + departedWith("0", "2026-000002"));
    // Made after the files are written and anew for each history, so the count covers one lookup
    // only.
    CountingReads counting;
    std::string next;
    ASSERT_EQ(readRegister([&](RegisterView& view) { next = NoteNumbers::next(view, 2026); }).kind,
              StepOutcome::committed);
    EXPECT_EQ(next, "2026-000003");
    EXPECT_LE(counting.bytesRead, kOneRead);
  }
}

// Eight desks' departures at once: the numbers follow one another in the
// history's order, none twice, none missing, each with its note.
TEST_F(HistoryTest, EightDesksDepartingAtOnceGetConsecutiveNumbersEachWithItsNote) {
  constexpr int kDesks = 8;
  constexpr int kEach = 10;
  writeFile("chambre.txt", "");
  std::string stays;
  for (int i = 1; i <= kDesks * kEach; ++i) stays += stayBytes({.stay = std::to_string(i), .state = "P"});
  writeFile("sejour.txt", stays);
  const auto desk = [](int first) {
    for (int stay = first; stay < first + kEach; ++stay) {
      // Can be run again from the start: position and number are looked up inside the step on each
      // attempt, because other desks' commits in between move the records and use up numbers.
      const auto departure = [&](RegisterStep& step) {
        const std::optional<std::size_t> index = Occupancy::stayNumbered(step, std::to_string(stay));
        if (!index) return false;
        // Taken in the step that also adds the record. Two desks that read the last number outside
        // their steps could both get the same next one.
        const std::string number = NoteNumbers::next(step, 2026);
        StayClosing::depart(step, *index, date("05/03/2026"), momentOf(date("05/03/2026")), number, 100,
                            std::to_string(stay) + " " + number);
        return true;
      };
      // A desk kept waiting past the lock's few seconds by the seven others
      // (a loaded machine, wine's slow flushes) is told the register is
      // busy and tries again, as a clerk would.
      StepOutcome done = commitStep(departure);
      // At most six attempts in total, and only while the failure is busy; another failure ends
      // the loop and is reported below.
      for (int again = 0; again < 5 && done.kind == StepOutcome::failed && done.failure == StepFailure::busy; ++again) {
        done = commitStep(departure);
      }
      EXPECT_EQ(done.kind, StepOutcome::committed) << stay << ", failure " << static_cast<int>(done.failure);
    }
  };
  std::vector<std::thread> desks;
  // The desks start at stays 1, 11, 21 and so on to 71, so no two of them close the same stay.
  for (int d = 0; d < kDesks; ++d) desks.emplace_back(desk, d * kEach + 1);
  for (std::thread& d : desks) d.join();
  EXPECT_EQ(readFile("sejour.txt"), "");
  const std::string history = readFile("historique.txt").value_or("");
  // Stops the test on a wrong length, since substr below would throw when starting beyond the end.
  ASSERT_EQ(history.size(), std::size_t{kDesks * kEach} * kHistoryRecords.recordSize);
  std::set<std::string> stayNumbers;
  for (std::size_t i = 0; i < kDesks * kEach; ++i) {
    const HistoryRecord closed = HistoryRecord::fromBytes(std::string_view(history).substr(i * 127, 127));
    const std::string order = std::to_string(i + 1);
    // Pads the position to six digits: the record at i = 11 must hold 2026-000012, whichever desk
    // wrote it.
    const std::string number = "2026-" + std::string(6 - order.size(), '0') + order;
    EXPECT_EQ(closed.text(HistoryField::note), number);
    // The note's text names its stay, which ties the file to this very record and not just to its
    // number.
    EXPECT_EQ(readFile("notes/" + number + ".txt"), closed.text(HistoryField::stay) + " " + number);
    stayNumbers.insert(closed.text(HistoryField::stay));
  }
  // Eighty different stays in eighty records: none was closed twice and none was lost.
  EXPECT_EQ(stayNumbers.size(), std::size_t{kDesks * kEach});
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("notes"), std::filesystem::directory_iterator()),
            kDesks * kEach);
}

}  // namespace
}  // namespace hotel::test
