#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "files/calendar.h"

namespace hotel::test {
namespace {

// The date as stored, or why the typed text is refused.
std::string parsed(const std::string& typed) {
  const auto date = parseDate(typed);
  if (const CalendarDate* day = std::get_if<CalendarDate>(&date)) return dateText(*day);
  return std::get<DateRefusal>(date) == DateRefusal::noSuchDay ? "no such day" : "not a date";
}

TEST(Calendar, EachFormIsStoredAsJJMMAAAAOrRefusedWithItsReason) {
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {
      // Every form, each separator with one or two digits.
      {"01/02/2027", "01/02/2027"}, {"1/2/2027", "01/02/2027"},   {"01/2/2027", "01/02/2027"},
      {"1/02/2027", "01/02/2027"},  {"18-12-2026", "18/12/2026"}, {"1-2-2027", "01/02/2027"},
      {"18.12.2026", "18/12/2026"}, {"1.2.2027", "01/02/2027"},   {"01-2-2027", "01/02/2027"},
      // The calendar's ends, and the leap years: 2000 is one, 1900 is not.
      {"01/01/1900", "01/01/1900"}, {"31/12/9999", "31/12/9999"}, {"30/04/2026", "30/04/2026"},
      {"29/02/2000", "29/02/2000"}, {"29.02.2024", "29/02/2024"}, {"28/02/1900", "28/02/1900"},
      {"29/02/1900", "no such day"}, {"29-02-2027", "no such day"}, {"29/02/2100", "no such day"},
      // Of a date's form, but no day of the calendar.
      {"31/04/2027", "no such day"}, {"31.06.2026", "no such day"}, {"30/02/2024", "no such day"},
      {"00/01/2026", "no such day"}, {"32/01/2026", "no such day"}, {"01/00/2026", "no such day"},
      {"01/13/2026", "no such day"}, {"31/12/1899", "no such day"}, {"01/01/0000", "no such day"},
      {"0/0/2026", "no such day"},
      // Not a date's form: separators mixed or of another kind, too many
      // or too few digits, a sign, a space, a letter, a part missing.
      {"01/02-2027", "not a date"}, {"01-02/2027", "not a date"}, {"01.02-2027", "not a date"},
      {"01 02 2027", "not a date"}, {"01:02:2027", "not a date"}, {"01022027", "not a date"},
      {"01/01/10000", "not a date"}, {"1/2/27", "not a date"},     {"01/02/027", "not a date"},
      {"001/02/2027", "not a date"}, {"01/002/2027", "not a date"}, {"01/02", "not a date"},
      {"01/02/2027/", "not a date"}, {"01-02-2027-", "not a date"}, {"/02/2027", "not a date"},
      {"01//2027", "not a date"},    {"01/02/", "not a date"},      {"+1/02/2027", "not a date"},
      {" 1/02/2027", "not a date"},  {"1a/02/2027", "not a date"},  {"", "not a date"},
      {"aujourd'hui", "not a date"}, {"1/2/2027 ", "not a date"},   {"01/02/20.7", "not a date"},
  };
  for (const auto& c : cases) EXPECT_EQ(parsed(c.typed), c.stored) << c.typed;
}

TEST(Calendar, DepartureFollowsTheRealCalendar) {
  const struct {
    std::string arrival;
    int nights;
    std::string departure;
  } cases[] = {
      {"10/03/2026", 1, "11/03/2026"},  {"10/03/2026", 0, "10/03/2026"},   {"31/01/2026", 1, "01/02/2026"},
      {"30/04/2026", 1, "01/05/2026"},  {"31/12/2026", 1, "01/01/2027"},   {"28/12/2026", 7, "04/01/2027"},
      {"28/02/2024", 1, "29/02/2024"},  {"28/02/2023", 1, "01/03/2023"},   {"29/02/2024", 1, "01/03/2024"},
      {"28/02/1900", 1, "01/03/1900"},  {"28/02/2000", 1, "29/02/2000"},   {"01/01/2024", 366, "01/01/2025"},
      {"01/01/2023", 365, "01/01/2024"}, {"01/01/2026", 999, "26/09/2028"}, {"31/12/9999", 1, "01/01/10000"},
  };
  for (const auto& c : cases) {
    const auto arrival = parseDate(c.arrival);
    ASSERT_TRUE(std::holds_alternative<CalendarDate>(arrival)) << c.arrival;
    EXPECT_EQ(dateText(departureDate(std::get<CalendarDate>(arrival), c.nights)), c.departure) << c.arrival << " + " << c.nights;
  }
}

}  // namespace
}  // namespace hotel::test
