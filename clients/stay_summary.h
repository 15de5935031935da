#pragma once

#include <span>
#include <string_view>

#include "console/console.h"
#include "files/stay_record.h"

namespace hotel::StaySummary {

// What a stay's page shows besides the stay: its title, the room's type
// (as the file holds it), red lines below the stay, and the line that
// says which key does what.
struct Frame {
  std::string_view title;
  std::string_view roomType;
  std::span<const std::string_view> notes;
  std::string_view closing;
};

// A stay on one page: names, phone, room and type, guests, arrival,
// departure, nights x rate and the total, as a record holds them.
void show(Console& console, const StayRecord& stay, const Frame& frame);

}  // namespace hotel::StaySummary
