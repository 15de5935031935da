#pragma once

#include <cstdint>
#include <optional>

#include "console/console.h"
#include "files/calendar.h"
#include "files/room_record.h"
#include "files/stay_record.h"

namespace hotel::FreeRooms {

// What a stay wants of its room: every one of its nights, and room for its
// guests. An edit's stay holds nothing against itself, and "=" keeps its
// room.
struct Wanted {
  Nights nights;
  std::int64_t guests = 1;
  const StayRecord* current = nullptr;
};

// The room the clerk chose, as the list read it (none when an edit keeps a
// room that is no longer registered), and whether it is the stay's own.
struct Chosen {
  std::optional<RoomRecord> room;
  bool own = false;
};

// The rooms that are free for every night and large enough (a capacity
// that is not a number does not limit), with their number, type, capacity
// and price, a page at a time, and the question. A room whose price is not
// in euros is listed, said not to be one to choose, and refused; a room
// not listed is refused with the red line that says why. An answer that
// is no room's number nor a short answer searches the listed rooms by
// type (paged_list.h). With no room
// free and large enough, the notice says so first. None when given up, on
// that notice, or when the register could not be read (the notice said
// why).
std::optional<Chosen> ask(Console& console, const Wanted& wanted, CalendarDate today);

}  // namespace hotel::FreeRooms
