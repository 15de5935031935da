#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "console/console.h"
#include "console/paged_list.h"
#include "files/register_step.h"
#include "files/room_record.h"
#include "desk/chooser.h"

namespace hotel::GuestChoice {

// The guest that the clerk picked, as the chooser gives it, and the
// guest's room as the room file held it then (none when no room has that
// number).
struct Chosen : Chooser::Chosen {
  std::optional<RoomRecord> room;
};

// The list of guests with `question` (and the answer that gives up), then
// the guest of the room whose number is the answer. With no guest at all,
// no guest in that room or a register that cannot be read (the list's
// pages too), shows the notice and gives nothing; giving up gives nothing
// too.
std::optional<Chosen> choose(Console& console, std::span<const ListText> question);

// Where the guest is now, found again by the room's number as the first
// guest of that room, when the record is still as it was chosen: another
// desk may have changed or removed it meanwhile, or moved it up by
// removing a guest before it.
std::optional<std::size_t> foundAgain(RegisterView& view, const Chosen& guest);

}  // namespace hotel::GuestChoice
