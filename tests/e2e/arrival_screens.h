#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "expected_screens.h"
#include "test_day.h"

namespace hotel::e2e {

// The last first night that may be booked, three years from the test's
// day (the 28 February for a 29th), and the days after it.
std::string lastBookableDay(int daysAfter = 0);

// The search a list's page shows, none when `typed` is empty, and how
// many rows the list has without it.
struct ListSearch {
  std::string typed;
  std::size_t of = 0;
};

// A stay expected today, as the first page of an arrival lists it.
struct ExpectedRow {
  std::string number, room, surname, firstName, arrival;
};
// The one page of the stays expected today or earlier, with its question,
// and `alert` in red above it; the rows are a search's when one is given.
ExpectedScreen expectedStays(const std::vector<ExpectedRow>& rows, std::string_view alert = {},
                             const ListSearch& search = {});

// A room as the room page of a stay lists it: its price as shown, and the
// note of a room not to be chosen.
struct FreeRoomRow {
  std::string number, type, capacity, price, note;
};
// The one page of the rooms free for a stay: `nights` is the line that says
// for which nights and guests, `third` the line below it (how to keep the
// room, or that a room priced in no euros cannot be chosen); the rows are a
// search's when one is given.
ExpectedScreen freeRooms(const std::vector<FreeRoomRow>& rows, std::string_view nights, std::string_view third,
                         std::string_view alert = {}, const ListSearch& search = {});

// A stay's values as its summary shows them after their labels.
struct SummaryValues {
  std::string surname, firstName, phone, room, guests, arrival, departure, stay, total;
};
// The summary: its title, the values, the red lines of texts cut, and the
// line of the keys.
ExpectedScreen staySummary(std::string_view title, const SummaryValues& values, std::string_view closing,
                           const std::vector<std::string>& notes = {});

// The page that says the new stay's number.
ExpectedScreen stayNumberPage(std::string_view number);

// The refusal of a stay for which no room is free and large enough.
ExpectedScreen noRoomForStayNotice();

}  // namespace hotel::e2e
