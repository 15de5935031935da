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
// search's hint, the hint of another answer it takes when given, and the
// answer that gives up.
ExpectedScreen stayList(const std::vector<StayRow>& rows, std::string_view question, int indent,
                        std::string_view otherHint = {});
// The hint of the note's list of stays for the closed stays and the kept notes.
inline constexpr std::string_view kClosedStaysHint = "Tapez H pour les Séjours terminés, ou le numéro d'une note";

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
