#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "files/moment.h"
#include "flow/clock.h"

namespace hotel::test {
namespace {

std::tm localTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  return local;
}

TEST(Clock, ALocalTimeIsItsDayAndItsSecondWithinIt) {
  struct Case {
    std::tm local;
    const char* day;  // empty: no day of the calendar
    int second;
  };
  const Case cases[] = {
      {localTime(2027, 12, 31, 23, 59, 59), "31/12/2027", 86399},
      {localTime(2028, 1, 1, 0, 0, 1), "01/01/2028", 1},
      {localTime(2028, 2, 29, 12, 0, 0), "29/02/2028", 43200},
      // A leap second is the last second of its day, never the next day's.
      {localTime(2016, 12, 31, 23, 59, 60), "31/12/2016", 86399},
      {localTime(1900, 1, 1, 0, 0, 0), "01/01/1900", 0},
      {localTime(1899, 12, 31, 23, 0, 0), "", 82800},
      {localTime(10000, 1, 1, 0, 0, 0), "", 0},
  };
  for (const Case& c : cases) {
    const Moment moment = momentOf(c.local);
    EXPECT_EQ(moment.day ? dateText(*moment.day) : std::string(), c.day) << c.day;
    EXPECT_EQ(moment.second, c.second) << c.day;
  }
}

TEST(Clock, AMomentNamesAKeptCopyToTheSecond) {
  EXPECT_EQ(stamp(momentOf(localTime(2026, 12, 18, 19, 30, 0))), "2026-12-18-193000");
  EXPECT_EQ(stamp(momentOf(localTime(2027, 1, 2, 3, 4, 5))), "2027-01-02-030405");
  EXPECT_EQ(stamp(momentOf(localTime(1899, 1, 2, 23, 59, 59))), "0000-00-00-235959");
}

// The end-to-end tests start the program on their own day: a clock given
// a test time starts there, and one it cannot read knows no day, rather
// than run on the machine's date.
TEST(Clock, ATestTimeIsWhereTheDesksClockStarts) {
  struct Case {
    const char* testTime;
    const char* day;  // empty: no day
    int second;
  };
  const Case cases[] = {
      {"2027-12-31 23:59:30", "31/12/2027", 86370},
      {"2028-02-29 00:00:00", "29/02/2028", 0},
      {"1900-01-01 12:00:00", "01/01/1900", 43200},
      {"2027-02-29 10:00:00", "", 0},
      {"2027-12-31 24:00:00", "", 0},
      {"2027-12-31T23:59:30", "", 0},
      {"31/12/2027 23:59:30", "", 0},
      {"2027-12-31 23:59", "", 0},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    const Moment moment = DeskClock(c.testTime).now();
    EXPECT_EQ(moment.day ? dateText(*moment.day) : std::string(), c.day) << c.testTime;
    // A second may pass between the start and the reading.
    if (moment.day) {
      EXPECT_LE(moment.second - c.second, 1) << c.testTime;
    }
  }
}

}  // namespace
}  // namespace hotel::test
