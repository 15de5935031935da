/*
 * Shows the note of a stay still open, or leads to the closed ones. run counts both kinds of
 * record first, which settles whether the list of stays opens at all. On that list a stay's number
 * gives a provisional note, worked out afresh from the record, and the other accepted answers go
 * to ClosedStays.
 */
#include "clients/show_bill.h"

#include <optional>
#include <string>

#include "clients/client_notices.h"
#include "clients/closed_stays.h"
#include "clients/note.h"
#include "clients/note_page.h"
#include "clients/stay_choice.h"
#include "clients/stay_note.h"
#include "console/notice_screen.h"
#include "desk/step_failure_notice.h"
#include "files/calendar.h"
#include "files/history_record.h"
#include "files/register_names.h"
#include "files/register_step.h"

namespace hotel::ShowBill {

namespace {

constexpr ListText kQuestion[] = {{4, "Veuillez saisir le numéro du Séjour du Client ou celui d'une note"}};

// Takes the place of the list's own search hint, so it has to say how to search as well as name
// the H answer.
constexpr std::string_view kClosedHint = "Tapez un nom ou un téléphone pour chercher, H pour les Séjours terminés";

// The note so far of a stay not ended: to today for a guest in the house,
// the planned nights for a booking. Neither has a number yet.
void showProvisional(Console& console, const StayChoice::Chosen& chosen, CalendarDate today) {
  const StayRecord stay = StayRecord::fromBytes(chosen.bytes);
  const std::optional<CalendarDate> arrival = StayNote::arrival(console, stay);
  if (!arrival) return;
  std::optional<CalendarDate> departure;
  if (stay.text(StayField::state) == kInHouse) {
    // A guest who arrived on the 10th and asks on the 10th is counted to the 11th: one night, not
    // zero.
    departure = StayNote::departureSoFar(*arrival, today);
  } else if (const std::optional<Nights> nights = nightsOf(stay)) {
    departure = dateOfDay(nights->end());
  }
  if (!departure) {
    NoticeScreen::show(console, StayNote::kNoNights);
    return;
  }
  const std::optional<Note::Facts> counted = StayNote::facts(console, stay, *arrival, chosen.room, *departure);
  if (!counted) return;
  NotePage::show(console, Note::lines(*counted, Note::provisionalTitle(today)), NotePage::kBackToMenu);
  console.key();
}

}  // namespace

void run(Console& console, const Moment& now) {
  const std::optional<CalendarDate> day = now.day;
  if (!day) {
    NoticeScreen::show(console, ClientNotices::kNoToday);
    return;
  }
  // With no stay left, only the closed ones have notes to show.
  std::size_t stays = 0;
  std::size_t closed = 0;
  const StepOutcome counted = readRegister([&](RegisterView& hotel) {
    stays = hotel.recordCount(kStayRecords);
    closed = hotel.recordCount(kHistoryRecords);
  });
  // After a failed read the counts may still be 0, so the failure is handled before they are
  // tested; otherwise an unreadable register could pass for an empty one.
  if (StepFailureNotice::showIfFailed(console, counted)) return;
  if (stays == 0 && closed == 0) {
    NoticeScreen::show(console, ClientNotices::kNoStay);
    return;
  }
  if (stays == 0) {
    ClosedStays::choose(console, *day);
    return;
  }
  StayChoice::Other other{kClosedHint, [](std::string_view typed) {
                            return typed == ClosedStays::kListAnswer || typed == "h" || isNoteNumber(typed);
                          }};
  const std::optional<StayChoice::Chosen> chosen = StayChoice::choose(console, kQuestion, &other);
  // An empty choice is told apart by other.taken: when set, the clerk typed a note's number or
  // asked for the closed stays; when unset, the clerk gave up or a notice was already shown, and
  // nothing more is done.
  if (chosen) {
    showProvisional(console, *chosen, *day);
  } else if (other.taken && isNoteNumber(*other.taken)) {
    ClosedStays::showNote(console, *other.taken);
  } else if (other.taken) {
    ClosedStays::choose(console, *day);
  }
}

}  // namespace hotel::ShowBill
