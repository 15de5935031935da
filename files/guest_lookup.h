#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "files/register_step.h"

namespace hotel {

// A room's guest is found by the room's number, byte for byte as both
// files store it. When several records of client.txt name the same room
// (a file edited by hand), the guest is the first of them; when several
// rooms share a number, the guest is the first room's, so a caller that
// shows a later room of that number passes an empty number for it: an
// empty number is no room's.

// Under a step: the index of the record of client.txt whose room is that
// number.
std::optional<std::size_t> guestOfRoom(RegisterView& view, std::string_view roomNumber);

}  // namespace hotel
