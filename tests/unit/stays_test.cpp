/*
 * Checks who holds a room on which nights, and how stays are numbered, against small register
 * files written by each test. The same questions go to two readers: the occupancy functions, which
 * work on a register view inside a read step, and the index, which answers from what its last look
 * found. Their answers must agree, or a page could offer a room that the step then refuses. Stays
 * are identified by their position in the stay file, counted from zero, so the order in which the
 * fixtures write them matters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <variant>

#include "files/calendar.h"
#include "files/occupancy.h"
#include "files/stay_index.h"
#include "support/history_fixture.h"
#include "support/room_fixture.h"
#include "support/stay_fixture.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

class StaysTest : public InTempDirectory {};

std::int32_t day(const char* typed) { return dayNumber(std::get<CalendarDate>(parseDate(typed))); }

// Room 12 from the 10th to the 13th (stay 4), then from the 15th (stay 9,
// booked); room 7's stay has dates no arrival wrote; room 12 again, the
// second room of that number, has none of its own.
std::string plannedStays() {
  // The positions are 0 for stay 4, 1 for stay 5 and 2 for stay 9; the expected holders and
  // indexes in the tests below are these, not the stays' numbers.
  return stayBytes({.stay = "4", .room = "12", .arrival = "10/03/2026", .nights = "3"}) +
         stayBytes({.stay = "5", .room = "7", .arrival = "31/02/2026", .nights = "3"}) +
         stayBytes({.stay = "9", .surname = "Le Goff", .room = "12", .arrival = "15/03/2026", .nights = "2",
                    .state = "R"});
}

TEST_F(StaysTest, UnderALockAndOnThePagesARoomIsFreeExactlyForTheNightsNoOtherStayHolds) {
  writeFile("chambre.txt", roomBytes("suite", "12", "2", "80") + roomBytes("double", "7", "2", "50"));
  writeFile("sejour.txt", plannedStays());
  // The except column is the number of a stay to leave out, as when that stay is itself being
  // edited, and holder is the position of the stay in the way, or none. Thirty nights from 01/03
  // meet both stays of room 12: position 0 is reported, and 2 once stay 4 is left out.
  const struct {
    const char* what;
    const char* room;
    const char* first;
    int nights;
    const char* except;
    std::optional<std::size_t> holder;
  } cases[] = {
      {"the nights between the two stays", "12", "13/03/2026", 2, "", std::nullopt},
      {"arriving the morning the first leaves", "12", "13/03/2026", 1, "", std::nullopt},
      {"the first stay's last night", "12", "12/03/2026", 1, "", 0u},
      {"the night before the booking", "12", "14/03/2026", 1, "", std::nullopt},
      {"one night into the booking", "12", "14/03/2026", 2, "", 2u},
      {"across both", "12", "01/03/2026", 30, "", 0u},
      {"across both, the first one's own edit", "12", "01/03/2026", 30, "4", 2u},
      {"its own nights, for its own edit", "12", "10/03/2026", 3, "4", std::nullopt},
      {"a stay with unreadable dates holds nothing", "7", "01/03/2026", 30, "", std::nullopt},
      {"a room with no stay", "8", "01/03/2026", 30, "", std::nullopt},
  };
  // One look serves the whole table, because the stay file does not change between the rows.
  StayIndex index;
  ASSERT_TRUE(index.look());
  for (const auto& c : cases) {
    const Nights nights{day(c.first), c.nights};
    std::optional<std::size_t> holder;
    ASSERT_EQ(readRegister([&](RegisterView& view) { holder = Occupancy::stayHolding(view, c.room, nights, c.except); })
                  .kind,
              StepOutcome::committed);
    EXPECT_EQ(holder, c.holder) << c.what;
    // The index takes a position where the occupancy function takes a number. Stay 4, at position
    // 0, is the only one the table leaves out; a row leaving out another stay would need its
    // position worked out here.
    const std::optional<std::size_t> exceptIndex =
        std::string(c.except).empty() ? std::nullopt : std::optional<std::size_t>(0);
    EXPECT_EQ(index.freeFor(c.room, nights, exceptIndex), !c.holder) << c.what;
  }
}

TEST_F(StaysTest, ThePagesIndexTellsTonightsStayAndTheNextArrival) {
  writeFile("sejour.txt", plannedStays());
  StayIndex index;
  ASSERT_TRUE(index.look());
  ASSERT_EQ(index.of("12").size(), 2u);
  EXPECT_EQ(index.of("").size(), 0u);
  // Stay 4 arrives on the 10th for three nights, so the 12th is its last night and the 13th is
  // already free.
  ASSERT_NE(index.on("12", day("12/03/2026")), nullptr);
  EXPECT_EQ(index.on("12", day("12/03/2026"))->index, 0u);
  EXPECT_TRUE(index.on("12", day("12/03/2026"))->inHouse);
  EXPECT_EQ(index.on("12", day("13/03/2026")), nullptr);
  EXPECT_EQ(index.on("7", day("01/03/2026")), nullptr);
  // The stay in the house since the 10th is no arrival to come, so from the 11th the next one is
  // the booking of the 15th. From the 16th that booking has begun and none is left.
  ASSERT_NE(index.nextArrival("12", day("11/03/2026")), nullptr);
  EXPECT_EQ(std::string(index.nextArrival("12", day("11/03/2026"))->surname.data()), "Le Goff");
  EXPECT_EQ(index.nextArrival("12", day("16/03/2026")), nullptr);

  // Another desk's change is seen on the next look.
  writeFile("sejour.txt", plannedStays() + stayBytes({.stay = "10", .room = "12", .arrival = "13/03/2026",
                                                      .nights = "2", .state = "R"}));
  // The index answers from its last look, so it must look again before the new stay counts. That
  // stay, at position 3, arrives on the 13th and comes before the booking of the 15th, though it
  // was added after it.
  ASSERT_TRUE(index.look());
  EXPECT_EQ(index.of("12").size(), 3u);
  EXPECT_EQ(index.nextArrival("12", day("11/03/2026"))->index, 3u);
}

// The index finds a night's stay and the next arrival without going
// through all the room's stays: the answers are those of a look at every
// one of them, for a stay of the most nights, many short ones after it,
// one with dates no arrival wrote and stays in the house among bookings.
TEST_F(StaysTest, ANightsStayAndTheNextArrivalAreThoseOfEveryStayOfTheRoom) {
  std::string stays = stayBytes({.stay = "1", .room = "5", .arrival = "01/01/2020", .nights = "999"}) +
                      stayBytes({.stay = "2", .room = "5", .arrival = "00/01/2023", .nights = "1"});
  // Arrivals fall every second day from 01/01/2023, the last on 21/08/2024. A one-night stay
  // leaves the next night free, and each seventh stay, starting with the first, takes two nights
  // and closes that gap. One in three is in the house, so the search for the next arrival has to
  // step over it.
  for (int k = 0; k < 300; ++k) {
    const std::string arrival = dateText(dateOfDay(day("01/01/2023") + 2 * k));
    stays += stayBytes({.stay = std::to_string(10 + k), .room = "5", .arrival = arrival, .nights = k % 7 ? "1" : "2",
                        .state = k % 3 ? "R" : "P"});
  }
  writeFile("sejour.txt", stays);
  StayIndex index;
  ASSERT_TRUE(index.look());
  const std::span<const HeldStay> all = index.of("5");
  ASSERT_EQ(all.size(), 302u);
  // The nights run from before the first arrival to well after the last departure, so both ends,
  // where there is no holder or no next arrival, are covered too.
  for (std::int32_t night = day("01/12/2019"); night < day("01/01/2025"); ++night) {
    const HeldStay* holder = nullptr;
    for (const HeldStay& stay : all) {
      if (holder == nullptr && stay.nights.holds(night)) holder = &stay;
    }
    const HeldStay* next = nullptr;
    for (const HeldStay& stay : all) {
      // A stay with unreadable dates is still in the room's span but counts no nights, so it is
      // ruled out here. The first match is taken as the nearest arrival, which holds as long as
      // the span runs in order of arrival.
      if (next == nullptr && !stay.inHouse && stay.nights.count > 0 && stay.nights.first >= night) next = &stay;
    }
    // Pointers are compared, so the index must return the very element of its span and not merely
    // a stay with equal fields.
    ASSERT_EQ(index.on("5", night), holder) << dateText(dateOfDay(night));
    ASSERT_EQ(index.nextArrival("5", night), next) << dateText(dateOfDay(night));
  }
  // 999 nights from 01/01/2020 end with the departure on 26/09/2022: the night before is still
  // held, at the far end of the longest stay, and that day itself is free.
  EXPECT_EQ(index.on("5", day("26/09/2022") - 1)->index, 0u);
  EXPECT_EQ(index.on("5", day("26/09/2022")), nullptr);
}

TEST_F(StaysTest, TheNextNumberComesFromTheCounterOrFromTheStaysAndTheHistoryWhenTheCounterIsGone) {
  writeFile("chambre.txt", "");
  writeFile("sejour.txt", plannedStays());
  // A readable counter wins even over a larger closed number, 41 against 57. Without one, the
  // largest number among open and closed stays is taken, wherever it stands: 57 is written before
  // 12 in the history.
  const struct {
    const char* what;
    std::optional<std::string> counter;
    std::int64_t last;
    std::string history = "";
  } cases[] = {
      {"the counter", "41", 41},
      {"the counter over the history", "41", 41, cancelled("57")},
      // Closed stays keep their numbers for good.
      {"no counter: the largest closed stay", std::nullopt, 57, departedWith("57", "2026-000001") + cancelled("12")},
      {"no counter: the largest stay still open", std::nullopt, 9, cancelled("8")},
      {"no counter: the largest stay", std::nullopt, 9},
      {"a counter of no number", "quarante", 9},
      {"an empty counter", "", 9},
  };
  for (const auto& c : cases) {
    // Removing a file that is not there is no error, so this also works on the first row. It keeps
    // one row's counter from reaching a row that has none.
    std::filesystem::remove("sejour.num");
    if (c.counter) writeFile("sejour.num", *c.counter);
    writeFile("historique.txt", c.history);
    std::int64_t last = 0;
    ASSERT_EQ(readRegister([&](RegisterView& view) { last = view.lastStay(); }).kind, StepOutcome::committed);
    EXPECT_EQ(last, c.last) << c.what;
  }
  // This goes on from the files of the last row, an empty counter and no history, where the last
  // number is 9; hence the "10" expected below. A row added at the end of the table could change
  // it.
  ASSERT_EQ(commitStep([](RegisterStep& step) {
              step.setLastStay(step.lastStay() + 1);
              return true;
            }).kind,
            StepOutcome::committed);
  EXPECT_EQ(readFile("sejour.num"), "10");
}

TEST_F(StaysTest, AStayIsFoundByItsNumberAndARoomHasAStayWhateverItsDates) {
  writeFile("chambre.txt", "");
  writeFile("sejour.txt", plannedStays());
  // Numbers are compared whole, so "90" does not find stay 9, and an empty number matches nothing.
  // Room 7 has a stay here although its unreadable dates hold no night, so having a stay and being
  // taken on given nights are separate questions.
  ASSERT_EQ(readRegister([&](RegisterView& view) {
              EXPECT_EQ(Occupancy::stayNumbered(view, "9"), 2u);
              EXPECT_EQ(Occupancy::stayNumbered(view, "90"), std::nullopt);
              EXPECT_EQ(Occupancy::stayNumbered(view, ""), std::nullopt);
              EXPECT_TRUE(Occupancy::hasStay(view, "7"));
              EXPECT_TRUE(Occupancy::hasStay(view, "12"));
              EXPECT_FALSE(Occupancy::hasStay(view, "8"));
              EXPECT_FALSE(Occupancy::hasStay(view, ""));
            }).kind,
            StepOutcome::committed);
}

}  // namespace
}  // namespace hotel::test
