#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/guest_lookup.h"
#include "support/guest_fixture.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

class GuestLookupTest : public InTempDirectory {};

std::string guestIn(const std::string& surname, const std::string& room) {
  return guestBytes(surname, "Jean", "0102030405", room, "01/03/2026", "3", "2");
}

TEST_F(GuestLookupTest, EachRoomOfAPageGetsItsFirstGuestOrNone) {
  writeFile("client.txt", guestIn("Martin", "12") + guestIn("Le Goff", "7") + guestIn("Second", "12") +
                              guestIn("", "30") + guestIn("Ailleurs", "99") + "trailing piece");
  const struct {
    std::vector<std::string> numbers;
    std::vector<std::string> surnames;
  } cases[] = {
      {{}, {}},
      {{"12", "7", "8"}, {"Martin", "Le Goff", ""}},
      // A number shown twice has its guest at its first place only.
      {{"8", "12", "12"}, {"", "Martin", ""}},
      // An empty number is no room's; an empty surname still holds the room.
      {{"", "30"}, {"", "?"}},
      // Compared byte for byte: no trimming, no numeric value.
      {{"012", "12 ", "1"}, {"", "", ""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(guestSurnames(c.numbers), c.surnames) << testing::PrintToString(c.numbers);
  }
}

TEST_F(GuestLookupTest, AGuestFarIntoALongFileIsFound) {
  std::string guests;
  for (int i = 0; i < 3000; ++i) guests += guestIn("G" + std::to_string(i), std::to_string(i));
  writeFile("client.txt", guests);
  const std::vector<std::string> numbers{"2999", "1024", "1023", "3000"};
  EXPECT_EQ(guestSurnames(numbers), (std::vector<std::string>{"G2999", "G1024", "G1023", ""}));
}

TEST_F(GuestLookupTest, NoClientFileMeansEveryRoomIsFreeButAnUnreadableOneTellsNothing) {
  const std::vector<std::string> numbers{"1", "2"};
  EXPECT_EQ(guestSurnames(numbers), (std::vector<std::string>{"", ""}));
  EXPECT_FALSE(std::filesystem::exists("client.txt"));
  std::filesystem::create_directory("client.txt");
  EXPECT_TRUE(guestSurnames(numbers).empty());
}

TEST_F(GuestLookupTest, UnderAStepTheFirstRecordOfTheRoomIsTheGuest) {
  writeFile("chambre.txt", "");
  writeFile("client.txt", guestIn("Martin", "12") + guestIn("Le Goff", "7") + guestIn("Second", "7"));
  std::optional<std::size_t> seven, twelve, eight, empty;
  ASSERT_EQ(readRegister([&](RegisterView& view) {
              seven = guestOfRoom(view, "7");
              twelve = guestOfRoom(view, "12");
              eight = guestOfRoom(view, "8");
              empty = guestOfRoom(view, "");
            }).kind,
            StepOutcome::committed);
  EXPECT_EQ(seven, 1u);
  EXPECT_EQ(twelve, 0u);
  EXPECT_EQ(eight, std::nullopt);
  EXPECT_EQ(empty, std::nullopt);
}

}  // namespace
}  // namespace hotel::test
