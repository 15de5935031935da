#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/page.h"
#include "files/room_record.h"
#include "files/stay_record.h"

// The lines that every page about one stay shows alike: the note, the
// departure and the cancellation.
namespace hotel::StayPage {

// Where the lines below put the stay's dates and what it costs.
inline constexpr int kDepartureLine = 14;
inline constexpr int kPlannedLine = 15;
inline constexpr int kNightsLine = 16;
inline constexpr int kTotalLine = 17;

// A label at page column 14, its value at column 28: the value column is
// wide enough for every field at its full width, so nothing is cut.
void addField(PageLines& page, int line, std::string_view label, std::string value);

// The title on line 3, then the stay's number, names and phone (lines 5
// to 8), its room with the room's type as the room file holds it now
// (`room`, none when no room has that number any more), its guests (10 and
// 11) and its arrival (13), each as the record holds it.
void addStay(PageLines& page, const Console& console, std::string_view title, const StayRecord& stay,
             const std::optional<RoomRecord>& room);

// The departure that the record plans, JJ/MM/AAAA, or why the record does
// not tell it.
std::string plannedDeparture(const StayRecord& stay);

}  // namespace hotel::StayPage
