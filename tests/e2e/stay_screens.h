#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "expected_screens.h"

namespace hotel::e2e {

// The local date `offset` days from today, JJ/MM/AAAA, told by the C
// library rather than the program's calendar.
std::string dayFromToday(int offset);

// The refusal of choosing a stay when there is none.
ExpectedScreen noStayNotice();

// A stay as the list of stays shows it, each value cut to its column.
struct StayRow {
  std::string number, room, surname, firstName, arrival, departure, state;
};
// The one page of a list of stays: the question at `indent` above the
// search's hint and the answer that gives up.
ExpectedScreen stayList(const std::vector<StayRow>& rows, std::string_view question, int indent,
                        std::string_view hint = "Tapez un nom ou un téléphone pour chercher, rien pour tout");

// A stay's values, as its pages show them after their labels; `planned`,
// `nights` and `total` are left out when empty.
struct StayValues {
  std::string number, surname, firstName, phone, room, guests, arrival, departure, planned, nights, total;
};
// The note: for a departure, the confirmation's hint in place of the key's.
ExpectedScreen notePage(const StayValues& stay, bool departure = false);
// The page of a booking's cancellation: the stay, its dates, the
// confirmation's hint.
ExpectedScreen cancellationPage(const StayValues& stay);

}  // namespace hotel::e2e
