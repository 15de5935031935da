#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "clients/bill.h"
#include "files/decimal.h"
#include "support/stay_fixture.h"

namespace hotel::test {
namespace {

StayRecord stayAt(const std::string& rate) {
  return StayRecord::fromBytes(stayBytes({.rate = rate}));
}

TEST(Bill, TheNightsAreBilledInCentsAtTheStaysOwnRate) {
  const struct {
    std::string rate;
    std::int64_t nights;
    std::int64_t total;
  } cases[] = {
      {"8000", 3, 24000},
      {"4990", 2, 9980},
      {"1", 1, 1},
      {"0", 5, 0},
      {"00120", 10, 1200},
      // The field's largest rate for the most nights a stay plans...
      {"999999999", 999, 998999999001},
      // ...and for the nights from 1900 to the last day of 9999.
      {"999999999", 2958463, 2958462997041537},
  };
  for (const auto& c : cases) {
    const std::optional<StayCost> cost = stayCost(c.nights, stayAt(c.rate));
    ASSERT_TRUE(cost) << c.rate;
    EXPECT_EQ(cost->rate, *digitsValue(c.rate)) << c.rate;
    EXPECT_EQ(cost->total, c.total) << c.rate;
  }
}

// A rate is cents as decimal text: a price in euros, as a room holds it,
// is not one.
TEST(Bill, ARateThatIsNotCentsGivesNoCost) {
  for (const char* rate : {"", "49,90", "49.90", "80EUR", "-80", "+80", " 80", "8 000", "é80"}) {
    EXPECT_FALSE(stayCost(3, stayAt(rate))) << rate;
  }
}

TEST(Bill, ALeavingGuestPaysEveryNightSinceTheArrivalAndAtLeastOne) {
  const struct {
    const char* what;
    std::int32_t arrival, leaving;
    std::int64_t nights;
  } cases[] = {
      {"leaving on the day of arrival", 20000, 20000, 1},
      {"arrived the day before", 19999, 20000, 1},
      {"arrived two days before", 19998, 20000, 2},
      {"a long stay", 10000, 20000, 10000},
      {"an arrival after the departure (a hand edit)", 20005, 20000, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(nightsCharged(c.arrival, c.leaving), c.nights) << c.what;
}

TEST(Decimal, DigitsValueTakesDigitsOnly) {
  EXPECT_EQ(digitsValue("0"), 0);
  EXPECT_EQ(digitsValue("007"), 7);
  EXPECT_EQ(digitsValue("999999999999999999"), 999999999999999999);
  for (const char* text : {"", "1234567890123456789", "-1", "+1", " 1", "1 ", "1a", "x"}) {
    EXPECT_FALSE(digitsValue(text)) << text;
  }
}

}  // namespace
}  // namespace hotel::test
