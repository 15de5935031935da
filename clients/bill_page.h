#pragma once

#include <optional>
#include <span>

#include "console/console.h"
#include "console/page.h"
#include "files/client_record.h"
#include "files/room_record.h"

namespace hotel::BillPage {

// The guest's bill: names and phone, the room's number and type, the
// number of guests, arrival and departure, nights × the price per night and
// the total. `room` is the first room of the guest's number, none when no
// room has it any more: the stay is then shown without a price, and why.
// `closing` are the lines below it (what the clerk may press).
void show(Console& console, const ClientRecord& guest, const std::optional<RoomRecord>& room,
          std::span<const PageLine> closing);

}  // namespace hotel::BillPage
