#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "console/console.h"
#include "console/paged_list.h"
#include "files/moment.h"
#include "files/register_step.h"
#include "desk/chooser.h"

namespace hotel::RoomChoice {

using Chosen = Chooser::Chosen;

// The room list with `question`, and the first room in file order whose
// number is the answer as the room file stores it. With no room registered,
// no room of that number or a register that cannot be read, shows the
// notice and gives nothing. The list shows the rooms on the night of
// `now`, and may offer the planning.
std::optional<Chosen> choose(Console& console, const Moment& now, std::span<const ListText> question,
                             bool offersPlanning = false);

// Where the room is now, found again by its number as the first room of
// that number, when it is still as it was chosen: another desk may have
// changed or removed it meanwhile, or moved it up by removing a room
// before it.
std::optional<std::size_t> foundAgain(RegisterView& view, const Chosen& room);

// Whether some stay, booked or in the house, is of the room, the first room
// of its number.
bool hasStay(RegisterView& view, const Chosen& room);

// The same, read in a locked read before the questions, so that a refusal
// that no answer could lift comes first; none when the register could not
// be read, its notice shown. Another desk may still book the room
// meanwhile: the step checks again under its lock.
std::optional<bool> hasStayNow(Console& console, const Chosen& room);

}  // namespace hotel::RoomChoice
