#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "expected_screens.h"
#include "test_day.h"

namespace hotel::e2e {

// The refusal of choosing a stay when there is none.
ExpectedScreen noStayNotice();

// A stay as the list of stays shows it, each value cut to its column.
struct StayRow {
  std::string number, room, surname, firstName, arrival, departure, state;
};
// The one page of a list of stays: the question at `indent` above the
// search's hint (or the hint of another answer that says how to search),
// and the answer that gives up.
ExpectedScreen stayList(const std::vector<StayRow>& rows, std::string_view question, int indent,
                        std::string_view hint = "Tapez un nom ou un téléphone pour chercher, rien pour tout");
// The hint of the note's list of stays for the closed stays and the kept notes.
inline constexpr std::string_view kClosedStaysHint =
    "Tapez un nom ou un téléphone pour chercher, H pour les Séjours terminés";

// A closed stay as the list of closed stays shows it.
struct ClosedRow {
  std::string note, stay, room, surname, firstName, departure, end;
};
// The one page of the closed stays, with its question.
ExpectedScreen closedStaysList(const std::vector<ClosedRow>& rows);

// A stay's values, as its pages show them after their labels; `planned`,
// `nights` and `total` are left out when empty.
struct StayValues {
  std::string number, surname, firstName, phone, room, guests, arrival, departure, planned, nights, total;
};
// The page of a booking's cancellation: the stay, its dates, the
// confirmation's hint.
ExpectedScreen cancellationPage(const StayValues& stay);

}  // namespace hotel::e2e
