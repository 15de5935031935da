#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "clients/stay_dates.h"
#include "files/calendar.h"

namespace hotel::test {
namespace {

CalendarDate date(const char* text) { return std::get<CalendarDate>(parseDate(text)); }

// Three years ahead, on any day of any year: a 29 February has its 28th,
// and the turn of a year is no edge.
TEST(StayDates, ABookingMayStartFromTodayToThreeYearsAheadWhateverTheDay) {
  const struct {
    const char* today;
    const char* last;
  } cases[] = {
      {"14/03/2027", "14/03/2030"}, {"29/02/2028", "28/02/2031"}, {"28/02/2029", "28/02/2032"},
      {"31/12/2027", "31/12/2030"}, {"01/01/2028", "01/01/2031"}, {"29/02/2000", "28/02/2003"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.today);
    const CalendarDate today = date(c.today);
    EXPECT_EQ(dateText(StayDates::lastArrival(today)), c.last);
    EXPECT_EQ(StayDates::bookingRefusal(today, today), std::nullopt);
    EXPECT_EQ(StayDates::bookingRefusal(date(c.last), today), std::nullopt);
    EXPECT_NE(StayDates::bookingRefusal(dateOfDay(dayNumber(today) - 1), today), std::nullopt);
    EXPECT_NE(StayDates::bookingRefusal(dateOfDay(dayNumber(date(c.last)) + 1), today), std::nullopt);
    EXPECT_EQ(StayDates::notADate(today), std::string("Saisissez la date sous la forme JJ/MM/AAAA, par exemple ") +
                                              c.today);
  }
}

}  // namespace
}  // namespace hotel::test
