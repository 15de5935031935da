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

// Whether the room is still where and as it was chosen: another desk may
// have changed or removed it, or a room before it, meanwhile.
bool stillAsChosen(RegisterView& view, const Chosen& room);

// Whether a guest stays in the room. A guest belongs to the first room of
// its number, so a later room that shares it has none.
bool hasGuest(RegisterView& view, const Chosen& room);

}  // namespace hotel::RoomChoice
