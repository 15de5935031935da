#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "console/console.h"
#include "console/page.h"
#include "files/room_record.h"
#include "files/stay_record.h"

namespace hotel::BillPage {

// The note of a stay: what the stay is (stay_page.h), its departure, the
// nights at the rate fixed when it was taken, and the total. Without
// `leaving`, the nights the record plans; with it, a departure on that day
// (a day number), the nights from the arrival to that day (bill.h) and,
// when the record planned another day, that day. A note that cannot be
// counted says why in place of its total. `closing` are the lines below
// it (what the clerk may press).
void show(Console& console, const StayRecord& stay, const std::optional<RoomRecord>& room,
          std::optional<std::int32_t> leaving, std::span<const PageLine> closing);

}  // namespace hotel::BillPage
