/*
 * Routes an arrival by the first page's answer: a stay picked there goes to CheckIn, while a date
 * starts a new stay. For a new stay, run gathers the answers, then record shows them, waits for
 * the confirming key and writes the stay in one step. That step alone gives the number, so the
 * clerk sees it only once the record is written.
 */
#include "clients/register_client.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "clients/check_in.h"
#include "clients/client_notices.h"
#include "clients/expected_stays.h"
#include "clients/stay_summary.h"
#include "clients/stay_questions.h"
#include "console/confirmation_key.h"
#include "console/framed_screen.h"
#include "console/notice_screen.h"
#include "desk/step_failure_notice.h"
#include "files/calendar.h"
#include "files/decimal.h"
#include "files/register_step.h"

namespace hotel::RegisterClient {

namespace {

// The stay number's field holds eight digits.
constexpr std::int64_t kLastStayNumber = 99'999'999;

constexpr std::string_view kWalkIn = "Nouveau Séjour : le Client arrive ce jour";
constexpr std::string_view kBooking = "Nouveau Séjour : réservation";
constexpr std::string_view kConfirm = "Tapez O pour enregistrer ce Séjour, N pour revenir au menu";

void showNumber(Console& console, std::int64_t number) {
  const std::string said = "Le Séjour est enregistré sous le numéro " + decimalText(number);
  PageLines page;
  page.add(centredLine(9, said));
  page.add({.number = 12, .indent = kBackToMenu.indent, .text = kBackToMenu.text});
  FramedScreen::show(console, page.page());
  console.key();
}

// The new stay's summary, its confirmation and the step that writes it.
void record(Console& console, StayAnswers::Answers answers, bool walkIn) {
  const std::vector<std::string_view> notes = StayAnswers::cutNotes(answers);
  // Only an edit that keeps its own room can leave the room empty; a new stay always has one, so
  // it is read here without a test.
  const std::string type = answers.room->text(RoomField::type);
  StaySummary::show(console, answers.stay,
                 {.title = walkIn ? kWalkIn : kBooking, .roomType = type, .notes = notes, .closing = kConfirm});
  if (!confirmedByKey(console)) return;

  answers.stay.set(StayField::state, walkIn ? kInHouse : kBooked);
  std::int64_t number = 0;
  // The refusals come before the first write, so a refused step adds no record and leaves the last
  // number as it was. The number is held outside the step because the page after needs it.
  const bool written = StepFailureNotice::commitOrRefuse(console, [&](RegisterStep& hotel) -> const Notice* {
    if (const Notice* refusal = StayAnswers::refusedUnderLock(hotel, answers)) return refusal;
    // The last number is read inside the step, so two desks cannot give the same one: with 41
    // stored, this stay gets 42, and 42 is stored in turn. At 99,999,999 the stay is refused.
    const std::int64_t last = hotel.lastStay();
    if (last >= kLastStayNumber) return &ClientNotices::kNoStayNumberLeft;
    number = last + 1;
    answers.stay.set(StayField::stay, decimalText(number));
    hotel.append(kStayRecords, answers.stay.stored());
    hotel.setLastStay(number);
    return nullptr;
  });
  if (written) showNumber(console, number);
}

}  // namespace

void run(Console& console, const Moment& now) {
  const std::optional<CalendarDate> day = now.day;
  if (!day) {
    NoticeScreen::show(console, ClientNotices::kNoToday);
    return;
  }
  const std::optional<ExpectedStays::Answer> first = ExpectedStays::ask(console, *day);
  if (!first) return;
  if (const StayChoice::Chosen* expected = std::get_if<StayChoice::Chosen>(&*first)) {
    CheckIn::run(console, *expected);
    return;
  }
  // An empty step tells at once of a register that cannot be written,
  // before the new stay's questions.
  if (StepFailureNotice::showIfFailed(console, commitStep([](RegisterStep&) { return true; }))) return;
  const CalendarDate arrival = std::get<CalendarDate>(*first);
  std::optional<StayAnswers::Answers> answers = StayQuestions::askNew(console, arrival);
  if (!answers) return;
  record(console, std::move(*answers), arrival == *day);
}

}  // namespace hotel::RegisterClient
