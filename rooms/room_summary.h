#pragma once

#include <span>

#include "console/console.h"
#include "files/room_record.h"

namespace hotel::RoomSummary {

// The room edit's last page: each of the four values as the room has it
// and as the edit will write it, a red line for each typed text cut to
// its field, and which key records the changes or gives them up.
void show(Console& console, const RoomRecord& before, const RoomRecord& after, std::span<const RoomField> cut);

}  // namespace hotel::RoomSummary
