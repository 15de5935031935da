#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "files/register_step.h"

// Which room a number means and who holds it: every operation asks here,
// read in a step's view (under its lock, or in a locked read), and the room
// list's index (guest_index.h) keeps the same rules.
//
// A number means the first room in file order whose number field holds it
// byte for byte, up to the field's first zero byte: every lookup by number
// finds the same one of several rooms that share a number (a file edited by
// hand). A room's guest is the first record of client.txt whose room is
// that number; a later room of a shared number has none, and an empty
// number is no room's.
namespace hotel::Occupancy {

// The room the number means.
std::optional<std::size_t> roomNumbered(RegisterView& view, std::string_view number);

// The guest who holds the room of that number.
std::optional<std::size_t> guestOf(RegisterView& view, std::string_view number);

// Whether some registered room has no guest: one pass over each file. A
// room with an empty number cannot be asked for and is not counted.
bool anyRoomFree(RegisterView& view);

}  // namespace hotel::Occupancy
