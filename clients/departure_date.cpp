/*
 * Asks for the day a guest leaves and decides whether the stay can have it. The rules are in
 * refusal, which works on day numbers and a register view, so it can serve any step that holds
 * such a view. The page in ask runs it on each date typed, inside a register read of its own, and
 * turns its text into the red line. Cheap date tests come first, and the stays are searched only
 * when the departure goes past the planned one.
 */
#include "clients/departure_date.h"

#include <variant>

#include "clients/stay_dates.h"
#include "desk/date_answer.h"
#include "desk/questionnaire.h"
#include "desk/step_failure_notice.h"
#include "files/occupancy.h"

namespace hotel::DepartureDate {

namespace {

using Questionnaire::Refusal;
using Questionnaire::Verdict;

constexpr std::string_view kQuestion = "Veuillez saisir la date de départ du Client (JJ/MM/AAAA)";
constexpr std::string_view kTooEarly = "Le départ ne peut être avant le lendemain de l'arrivée : le ";
constexpr std::string_view kAfterToday = "Le départ ne peut être après la date du jour : le ";
constexpr std::string_view kTodayByDefault = "Tapez J, ou rien, pour la date du jour";
constexpr std::string_view kTooLong = "Un Séjour ne peut compter plus de 999 nuits";

// The first night the stay no longer holds as it was planned: its arrival
// when its nights cannot be read, as it then holds none.
std::int32_t plannedEnd(const StayRecord& stay, CalendarDate arrival) {
  const std::optional<Nights> nights = nightsOf(stay);
  return nights ? nights->end() : dayNumber(arrival);
}

}  // namespace

std::optional<std::string> refusal(RegisterView& view, const StayRecord& stay, CalendarDate arrival,
                                   CalendarDate departure, CalendarDate today) {
  const std::int32_t first = dayNumber(arrival);
  const std::int32_t last = dayNumber(departure);
  // With an arrival on day 100, day 100 is refused and the message names day 101, the earliest
  // departure.
  if (last <= first) return std::string(kTooEarly) + dateText(dateOfDay(first + 1));
  if (last > dayNumber(today)) return std::string(kAfterToday) + dateText(today);
  if (last - first > kMostNights) return std::string(kTooLong);
  const std::int32_t planned = plannedEnd(stay, arrival);
  // Up to the planned departure the nights are already the stay's own, so there is nothing to look
  // up.
  if (last <= planned) return std::nullopt;
  // Planned until day 103 and leaving on day 105, the stay adds two nights, 103 and 104. The night
  // of the departure itself is not needed.
  const Nights added{planned, last - planned};
  const std::optional<std::size_t> other =
      Occupancy::stayHolding(view, stay.text(StayField::room), added, stay.text(StayField::stay));
  if (!other) return std::nullopt;
  const std::optional<Nights> taken = nightsOf(StayRecord::fromBytes(view.record(kStayRecords, *other)));
  // Names the first added night the other stay holds. If that stay begins on day 104, past a
  // planned 103, the message gives 104, still a possible departure since the guest is gone by that
  // night. Unreadable nights fall back to the planned departure.
  const std::int32_t night = taken ? std::max(taken->first, planned) : planned;
  return "La Chambre est prise le " + dateText(dateOfDay(night)) + " : le départ ne peut être après ce jour";
}

std::optional<CalendarDate> ask(Console& console, const StayRecord& stay, CalendarDate arrival, CalendarDate today) {
  Questionnaire::Question question{.text = std::string(kQuestion),
                                   .width = 10,
                                   .oneWord = true,
                                   .alert = StayDates::notADate(today),
                                   .hint = kTodayByDefault,
                                   .empty = std::string(DateAnswer::kToday)};
  // Starts as committed so that giving up before any register read is not taken for a failure.
  StepOutcome unread{StepOutcome::committed};
  // Without readable nights there is no planned departure to offer, and the question has no
  // current value.
  if (nightsOf(stay)) question.current = dateText(dateOfDay(plannedEnd(stay, arrival)));
  question.check = [&](std::string stored) -> Verdict {
    const std::variant<CalendarDate, std::string> date = StayDates::readDate(stored, today);
    if (const std::string* refused = std::get_if<std::string>(&date)) return Refusal{*refused};
    std::optional<std::string> why;
    // When this read fails, `why` stays empty and the date passes the check. That ends the
    // question, and the test of `unread` after it discards the answer, so that test must come
    // before the answer is used.
    unread = readRegister(
        [&](RegisterView& hotel) { why = refusal(hotel, stay, arrival, std::get<CalendarDate>(date), today); });
    if (why) return Refusal{std::move(*why)};
    return dateText(std::get<CalendarDate>(date));
  };
  const std::optional<std::string> answer = Questionnaire::ask(console, question);
  // A register that cannot be read ends the question: said, as every page
  // that reads it says it.
  if (StepFailureNotice::showIfFailed(console, unread)) return std::nullopt;
  if (!answer) return std::nullopt;
  // The check hands back the date in dateText's form, which is what lets this std::get count on a
  // date.
  return std::get<CalendarDate>(parseDate(*answer));
}

}  // namespace hotel::DepartureDate
