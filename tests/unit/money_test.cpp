/*
 * Checks the three conversions that amounts of money go through: a typed price to cents, cents to
 * French text, and a total to its VAT and the rest. Amounts are whole 64-bit cents throughout, so
 * each expected value is exact. The tables lean on the edges, where rounding, signs or the size of
 * the type could go wrong.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "files/money.h"

namespace hotel::test {
namespace {

TEST(Money, APriceFieldIsReadAsEurosWithUpToTwoDecimals) {
  // A single decimal counts tenths, so "1,5" is 150, and leading zeros are harmless. Digits are
  // required on both sides of the separator, and spaces and signs are refused. The sixteen nines
  // are refused although their cents would still fit in 64 bits, so the limit lies below the
  // type's.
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
  // Cents are padded to two digits and the euros grouped by threes. The smallest 64-bit value has
  // no positive counterpart in its type, so simply negating it before printing would overflow.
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

// The tax within a total, to the cent, half a cent up; the two parts always
// make the total.
TEST(Money, TheVatInATotalIsSplitToTheCentAndThePartsAddUp) {
  // The braces make the product 64-bit; as plain int it would overflow.
  constexpr std::int64_t kLargest = std::int64_t{999} * 999999999;
  // The rate is in hundredths of a percent and the total already contains the VAT, so the share is
  // rate / (10000 + rate). For 4900 at 1000 that is 4900 x 1000 / 11000 = 445,45, so 445.
  // Multiplying the largest 64-bit total by the rate first would overflow. A negative total
  // mirrors the positive one: -3 at 2000 is -0,5 and gives -1.
  const struct {
    std::int64_t total;
    std::int32_t rate;
    std::int64_t vat;
  } cases[] = {
      {11000, 1000, 1000},   // 110,00 € at 10 %: 10,00 €
      {10550, 550, 550},     // 105,50 € at 5,5 %
      {12000, 2000, 2000},   // 120,00 € at 20 %
      {12000, 0, 0},
      {0, 1000, 0},
      {0, 2000, 0},
      {1, 1000, 0},          // 0,09 of a cent
      {1, 2000, 0},          // 0,17
      {5, 1000, 0},          // 0,45
      {6, 1000, 1},          // 0,55
      {3, 2000, 1},          // exactly 0,5: up
      {11, 1000, 1},         // exactly 1
      {33, 1000, 3},         // exactly 3
      {211, 550, 11},        // exactly 11
      {4900, 1000, 445},     // 445,45...
      {4900, 550, 255},      // 255,45...
      {kLargest, 1000, 90818181727},   // ...727,36
      {kLargest, 550, 52080568668},    // ...668,29
      {kLargest, 2000, 166499999834},  // ...833,5 exactly: up
      {kLargest, 0, 0},
      {std::numeric_limits<std::int64_t>::max(), 1000, 838488366986797801},  // ...800,64
      {-11000, 1000, -1000},
      {-3, 2000, -1},
  };
  for (const auto& c : cases) {
    const Money::VatSplit split = Money::vatSplit(c.total, c.rate);
    EXPECT_EQ(split.vat, c.vat) << c.total << " at " << c.rate;
    EXPECT_EQ(split.excluding + split.vat, c.total) << c.total << " at " << c.rate;
  }
}

}  // namespace
}  // namespace hotel::test
