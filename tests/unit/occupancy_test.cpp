/*
 * Writes a room file, looks up two numbers within one register read and checks the zero-based
 * position found. The empty number must find nothing, even where a room has no number.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/occupancy.h"
#include "support/room_fixture.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

class OccupancyTest : public InTempDirectory {};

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
    // Asserted first because both results start as nullopt: if the read had not run, the "no room"
    // case and the empty number would still seem to pass.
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
