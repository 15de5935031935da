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

// A number means the first room of it; a room is free when no guest holds
// the room its number means.
TEST_F(OccupancyTest, SomeRoomIsFreeWhenTheRoomANumberMeansHasNoGuest) {
  const struct {
    const char* what;
    std::string rooms, guests;
    bool free;
    std::optional<std::size_t> roomTwelve;
  } cases[] = {
      {"no room", "", "", false, std::nullopt},
      {"one free room", roomBytes("suite", "12", "2", "80"), "", true, 0u},
      {"every room taken", roomBytes("suite", "12", "2", "80") + roomBytes("double", "7", "1", "50"),
       guestIn("Martin", "12") + guestIn("Le Goff", "7"), false, 0u},
      {"a later room of a taken number", roomBytes("suite", "12", "2", "80") + roomBytes("double", "12", "1", "50"),
       guestIn("Martin", "12"), false, 0u},
      {"a room with no number", roomBytes("suite", "", "2", "80") + roomBytes("double", "12", "1", "50"),
       guestIn("Martin", "12"), false, 1u},
  };
  for (const auto& c : cases) {
    writeFile("chambre.txt", c.rooms);
    writeFile("client.txt", c.guests);
    bool free = false;
    std::optional<std::size_t> twelve;
    ASSERT_EQ(readRegister([&](RegisterView& view) {
                free = Occupancy::anyRoomFree(view);
                twelve = Occupancy::roomNumbered(view, "12");
              }).kind,
              StepOutcome::committed);
    EXPECT_EQ(free, c.free) << c.what;
    EXPECT_EQ(twelve, c.roomTwelve) << c.what;
  }
}

}  // namespace
}  // namespace hotel::test
