/*
 * Checks the arithmetic that turns a stay's arrival and count of nights into day numbers. Typed
 * dates become day numbers through the local helper, and the tests compare spans of nights with
 * each other, convert day numbers back to dates, and read nights out of record bytes. A span runs
 * from its first night up to, but not including, the day of departure, and the overlap and holding
 * checks all rest on that. Records that give no usable nights must yield an empty optional, not a
 * span of zero.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "files/calendar.h"
#include "files/stay_record.h"
#include "support/stay_fixture.h"

namespace hotel::test {
namespace {

// A text that is no date makes std::get throw, so a mistyped date in a table fails the test and
// does not pass as some other day.
std::int32_t day(const char* typed) { return dayNumber(std::get<CalendarDate>(parseDate(typed))); }

TEST(StayNights, TwoStaysShareANightOnlyWhenOneArrivesBeforeTheOtherLeaves) {
  const Nights stay{day("10/03/2026"), 3};  // the nights of the 10th, 11th and 12th
  const struct {
    const char* what;
    Nights other;
    bool overlaps;
  } cases[] = {
      {"leaves the day the stay arrives", {day("07/03/2026"), 3}, false},
      {"arrives the day the stay leaves", {day("13/03/2026"), 2}, false},
      {"leaves the morning after the first night", {day("09/03/2026"), 2}, true},
      {"arrives on the last night", {day("12/03/2026"), 1}, true},
      {"the same nights", stay, true},
      {"inside", {day("11/03/2026"), 1}, true},
      {"around", {day("01/03/2026"), 30}, true},
      {"a month later", {day("10/04/2026"), 3}, false},
  };
  // Each pair is asked both ways round, since an overlap that depended on which stay came first
  // would let one of two bookings through.
  for (const auto& c : cases) {
    EXPECT_EQ(stay.overlaps(c.other), c.overlaps) << c.what;
    EXPECT_EQ(c.other.overlaps(stay), c.overlaps) << c.what;
  }
  EXPECT_TRUE(stay.holds(day("10/03/2026")));
  EXPECT_TRUE(stay.holds(day("12/03/2026")));
  EXPECT_FALSE(stay.holds(day("13/03/2026")));
  EXPECT_FALSE(stay.holds(day("09/03/2026")));
}

TEST(StayNights, DaysCountAcrossMonthsYearsAndLeapDays) {
  const struct {
    const char* from;
    int nights;
    const char* departure;
  } cases[] = {
      {"31/12/2026", 1, "01/01/2027"},  {"28/02/2028", 1, "29/02/2028"}, {"28/02/2027", 1, "01/03/2027"},
      {"28/02/2100", 1, "01/03/2100"},  {"29/02/2000", 365, "28/02/2001"}, {"01/01/2026", 999, "26/09/2028"},
      {"01/01/1900", 59, "01/03/1900"},
  };
  // Each row goes forward from the arrival and back from the departure. 2100 and 1900 have no 29
  // February though 2000 has, so 59 nights from 01/01/1900 are 31 + 28 and end on 01/03/1900.
  for (const auto& c : cases) {
    EXPECT_EQ(dateText(dateOfDay(day(c.from) + c.nights)), c.departure) << c.from;
    EXPECT_EQ(day(c.departure) - day(c.from), c.nights) << c.from;
  }
  EXPECT_EQ(day("01/01/1970"), 0);
}

TEST(StayNights, ARecordHoldsItsNightsOnlyWhenItsDatesCanBeRead) {
  const struct {
    const char* arrival;
    const char* nights;
    std::optional<int> count;
  } cases[] = {
      {"10/03/2026", "3", 3}, {"10/03/2026", "999", 999}, {"10-03-2026", "1", 1},  {"10/03/2026", "0", std::nullopt},
      {"10/03/2026", "", std::nullopt}, {"10/03/2026", "-1", std::nullopt}, {"10/03/2026", "3x", std::nullopt},
      {"31/02/2026", "3", std::nullopt}, {"", "3", std::nullopt}, {"demain", "3", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<Nights> nights =
        nightsOf(StayRecord::fromBytes(stayBytes({.arrival = c.arrival, .nights = c.nights})));
    // Stops here on a mismatch, because the expected count is dereferenced below once nights are
    // present.
    ASSERT_EQ(nights.has_value(), c.count.has_value()) << c.arrival << ' ' << c.nights;
    if (nights) {
      EXPECT_EQ(nights->count, *c.count);
      EXPECT_EQ(nights->first, day("10/03/2026"));
    }
  }
}

// A note counts the nights a record plans even when its arrival is no
// date; the nights themselves are 1 to 999 or none.
TEST(StayNights, TheNightsPlannedAreReadWhateverTheArrival) {
  for (const char* arrival : {"10/03/2026", "31/02/2026", ""}) {
    const auto planned = [&](const char* nights) {
      return plannedNights(StayRecord::fromBytes(stayBytes({.arrival = arrival, .nights = nights})));
    };
    EXPECT_EQ(planned("1"), 1) << arrival;
    EXPECT_EQ(planned("007"), 7) << arrival;
    EXPECT_EQ(planned("999"), 999) << arrival;
    // Zero in any spelling, a sign, a leading space or a trailing letter gives no nights, while
    // the leading zeros of "007" above are accepted.
    for (const char* nights : {"0", "000", "", "-1", "1a", " 3"}) EXPECT_FALSE(planned(nights)) << arrival << nights;
  }
}

}  // namespace
}  // namespace hotel::test
