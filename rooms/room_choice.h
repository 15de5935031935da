#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "console/console.h"
#include "console/paged_list.h"
#include "files/register_step.h"

namespace hotel::RoomChoice {

// The room that the clerk picked: where it was in the room file and its
// bytes then, by which a step finds it again.
struct Chosen {
  std::size_t index;
  std::string bytes;
};

// The room list with `question`, and the first room in file order whose
// number is the answer as the room file stores it. With no room registered,
// no room of that number or a register that cannot be read, shows the
// notice and gives nothing.
std::optional<Chosen> choose(Console& console, std::span<const ListText> question);

// Where the room is now, found again by its number as the first room of
// that number, when it is still as it was chosen: another desk may have
// changed or removed it meanwhile, or moved it up by removing a room
// before it.
std::optional<std::size_t> foundAgain(RegisterView& view, const Chosen& room);

// Whether a guest stays in the room, the first room of its number.
bool hasGuest(RegisterView& view, const Chosen& room);

}  // namespace hotel::RoomChoice
