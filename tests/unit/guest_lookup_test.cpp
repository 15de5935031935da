/*
 * Checks that guestOfRoom, called while readRegister holds the register open, gives the position
 * in client.txt of the first guest record bearing a room number, or no value.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/guest_lookup.h"
#include "support/guest_fixture.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

class GuestLookupTest : public InTempDirectory {};

std::string guestIn(const std::string& surname, const std::string& room) {
  return guestBytes(surname, "Jean", "0102030405", room, "01/03/2026", "3", "2");
}

TEST_F(GuestLookupTest, UnderAStepTheFirstRecordOfTheRoomIsTheGuest) {
  // The room file can be empty because the lookup goes by the room number inside the guest
  // records.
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
  // Positions count from 0: records 1 and 2 both name room 7, and the earlier one wins.
  EXPECT_EQ(seven, 1u);
  EXPECT_EQ(twelve, 0u);
  EXPECT_EQ(eight, std::nullopt);
  EXPECT_EQ(empty, std::nullopt);
}

}  // namespace
}  // namespace hotel::test
