#pragma once

#include <string>
#include <vector>

#include "console/screen_grid.h"

namespace hotel::test {

// Which of the program's screens the grid shows, told by a line only it
// has: "title", "setup", "restart", "main", "clients", "rooms", "wrong-key",
// "no-room-left", "not-enough-rooms", "type", "number", "capacity", "price",
// "new-capacity", "not-written" (a failed step); "unknown" otherwise.
std::string screenName(const ScreenGrid& grid);

std::vector<std::string> screenNames(const std::vector<ScreenGrid>& grids);

}  // namespace hotel::test
