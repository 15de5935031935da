#pragma once

#include <string>
#include <vector>

#include "console/screen_grid.h"

namespace hotel::test {

// Which of the program's screens the grid shows, told by a line only it
// has: "title", "setup", "restart", "main", "clients", "rooms", "wrong-key",
// "no-room-left", "not-enough-rooms", "type", "number", "capacity", "price",
// "new-capacity", "not-written" (a failed step), "room-list",
// "confirm-removal", "no-room-registered", "no-such-room", "number-taken",
// "changed-meanwhile", "guest-stays-removal", "guest-stays-renumbering", and
// the clients' "surname", "first-name", "phone", "guests", "arrival",
// "nights", "guest-list", "bill", "confirm-departure", "no-free-room",
// "no-guest", "no-guest-in-room", "room-taken-meanwhile",
// "guest-changed-meanwhile"; "unknown" otherwise.
std::string screenName(const ScreenGrid& grid);

std::vector<std::string> screenNames(const std::vector<ScreenGrid>& grids);

}  // namespace hotel::test
