#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/register_step.h"

namespace hotel {

// A room's guest is found by the room's number, byte for byte as both
// files store it. When several records of client.txt name the same room
// (a file edited by hand), the guest is the first of them; when several
// rooms share a number, the guest is the first room's, so a caller that
// shows a later room of that number passes an empty number for it: an
// empty number is no room's.

// For the stored numbers of one page of rooms: each one's guest's surname
// as client.txt stores it ("?" when that field is empty), or an empty text
// for a free room. A number
// given twice has its guest at its first place only. One pass at most over
// client.txt, a run of records at a time, ended as soon as every room is
// found. Nothing at all (an empty result) when client.txt is there but
// cannot be read, so that no room is shown as free for that.
std::vector<std::string> guestSurnames(std::span<const std::string> roomNumbers);

// Under a step: the index of the record of client.txt whose room is that
// number.
std::optional<std::size_t> guestOfRoom(RegisterView& view, std::string_view roomNumber);

}  // namespace hotel
