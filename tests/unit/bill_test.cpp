#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "clients/bill.h"
#include "files/decimal.h"

namespace hotel::test {
namespace {

RoomRecord roomPriced(const std::string& price) {
  RoomRecord room;
  room.set(RoomRecord::Field::number, "12");
  room.set(RoomRecord::Field::price, price);
  return room;
}

TEST(Bill, ThePricePerNightIsTheFieldsLeadingNumber) {
  const struct {
    std::string price;
    int nights;
    std::int64_t perNight;
    std::int64_t total;
  } cases[] = {
      {"80", 3, 80, 240},           {"80EUR", 2, 80, 160},        {"99999", 999, 99999, 99899001},
      {"1", 1, 1, 1},               {"00120", 10, 120, 1200},     {"0", 5, 0, 0},
      {"12a34", 2, 12, 24},         {"999999", 999, 99999, 99899001},
  };
  for (const auto& c : cases) {
    const auto cost = stayCost(c.nights, roomPriced(c.price));
    ASSERT_TRUE(cost) << c.price;
    EXPECT_EQ(cost->pricePerNight, c.perNight) << c.price;
    EXPECT_EQ(cost->total, c.total) << c.price;
  }
}

TEST(Bill, APriceThatIsNoNumberGivesNoAmount) {
  for (const char* price : {"", "abc", "EUR80", "-80", "+80", " 80", "é80"}) {
    EXPECT_FALSE(stayCost(3, roomPriced(price))) << price;
  }
}

TEST(Bill, AmountsAreGroupedByThreeInEuros) {
  const struct {
    std::int64_t amount;
    std::string text;
  } cases[] = {
      {0, "0 euro"},
      {1, "1 euro"},
      {2, "2 euros"},
      {999, "999 euros"},
      {1000, "1 000 euros"},
      {99999, "99 999 euros"},
      {123456, "123 456 euros"},
      {99899001, "99 899 001 euros"},
      {INT64_MAX, "9 223 372 036 854 775 807 euros"},
      {-1234, "-1 234 euros"},
      {-123, "-123 euros"},
  };
  for (const auto& c : cases) EXPECT_EQ(eurosText(c.amount), c.text) << c.amount;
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
