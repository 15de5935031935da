#include <gtest/gtest.h>

#include <string>

#include "files/occupancy.h"
#include "support/guest_fixture.h"
#include "support/room_fixture.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

class OccupancyTest : public InTempDirectory {};

std::string guestIn(const std::string& surname, const std::string& room) {
  return guestBytes(surname, "Jean", "0102030405", room, "01/03/2026", "3", "2");
}

TEST_F(OccupancyTest, UnderAStepTheFirstRecordOfTheRoomIsTheGuest) {
  writeFile("chambre.txt", "");
  writeFile("client.txt", guestIn("Martin", "12") + guestIn("Le Goff", "7") + guestIn("Second", "7"));
  std::optional<std::size_t> seven, twelve, eight, empty;
  ASSERT_EQ(readRegister([&](RegisterView& view) {
              seven = Occupancy::guestOf(view, "7");
              twelve = Occupancy::guestOf(view, "12");
              eight = Occupancy::guestOf(view, "8");
              empty = Occupancy::guestOf(view, "");
            }).kind,
            StepOutcome::committed);
  EXPECT_EQ(seven, 1u);
  EXPECT_EQ(twelve, 0u);
  EXPECT_EQ(eight, std::nullopt);
  EXPECT_EQ(empty, std::nullopt);
}

// A number means the first room of it, an empty number none.
TEST_F(OccupancyTest, ANumberMeansTheFirstRoomOfIt) {
  const struct {
    const char* what;
    std::string rooms;
    std::optional<std::size_t> roomTwelve;
  } cases[] = {
      {"no room", "", std::nullopt},
      {"one room", roomBytes("suite", "12", "2", "80"), 0u},
      {"a later room of the same number", roomBytes("suite", "12", "2", "80") + roomBytes("double", "12", "1", "50"), 0u},
      {"a room with no number first", roomBytes("suite", "", "2", "80") + roomBytes("double", "12", "1", "50"), 1u},
  };
  for (const auto& c : cases) {
    writeFile("chambre.txt", c.rooms);
    std::optional<std::size_t> twelve, empty;
    ASSERT_EQ(readRegister([&](RegisterView& view) {
                twelve = Occupancy::roomNumbered(view, "12");
                empty = Occupancy::roomNumbered(view, "");
              }).kind,
              StepOutcome::committed);
    EXPECT_EQ(twelve, c.roomTwelve) << c.what;
    EXPECT_EQ(empty, std::nullopt) << c.what;
  }
}

}  // namespace
}  // namespace hotel::test
