#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "files/money.h"

namespace hotel::test {
namespace {

TEST(Money, APriceFieldIsReadAsEurosWithUpToTwoDecimals) {
  const struct {
    const char* price;
    std::optional<std::int64_t> cents;
  } cases[] = {
      {"49", 4900},      {"49,9", 4990},     {"49,90", 4990},   {"49.90", 4990},   {"49.05", 4905},
      {"0", 0},          {"0,01", 1},        {"99999", 9999900}, {"007", 700},     {"1,5", 150},
      {"", std::nullopt}, {",50", std::nullopt}, {"49,", std::nullopt}, {"49,905", std::nullopt},
      {"-5", std::nullopt}, {"+5", std::nullopt}, {" 49", std::nullopt}, {"49 ", std::nullopt},
      {"49,9a", std::nullopt}, {"4 9", std::nullopt}, {"49EUR", std::nullopt}, {"49,5,0", std::nullopt},
      {"49.5.0", std::nullopt}, {"1e3", std::nullopt}, {"9999999999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Money::priceCents(c.price), c.cents) << '"' << c.price << '"';
}

TEST(Money, AmountsAreShownFrenchStyle) {
  const struct {
    std::int64_t cents;
    const char* shown;
  } cases[] = {
      {0, "0,00 €"},
      {5, "0,05 €"},
      {99, "0,99 €"},
      {100, "1,00 €"},
      {123450, "1 234,50 €"},
      {99999900, "999 999,00 €"},
      {100000000, "1 000 000,00 €"},
      {-123450, "-1 234,50 €"},
      // 999 nights at the largest rate the field holds.
      {std::int64_t{999} * 999999999, "9 989 999 990,01 €"},
      {std::numeric_limits<std::int64_t>::max(), "92 233 720 368 547 758,07 €"},
      {std::numeric_limits<std::int64_t>::min(), "-92 233 720 368 547 758,08 €"},
  };
  for (const auto& c : cases) EXPECT_EQ(Money::text(c.cents), c.shown) << c.cents;
  EXPECT_EQ(Money::text(123450, "EUR"), "1 234,50 EUR");
}

}  // namespace
}  // namespace hotel::test
