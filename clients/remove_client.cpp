#include "clients/remove_client.h"

#include <optional>
#include <string>
#include <vector>

#include "clients/client_notices.h"
#include "clients/departure_date.h"
#include "clients/note.h"
#include "clients/note_page.h"
#include "clients/stay_choice.h"
#include "clients/stay_note.h"
#include "clients/stay_page.h"
#include "console/confirmation_key.h"
#include "console/framed_screen.h"
#include "console/notice_screen.h"
#include "desk/step_failure_notice.h"
#include "files/calendar.h"
#include "files/note_numbers.h"
#include "files/register_names.h"
#include "files/register_step.h"
#include "files/stay_closing.h"
#include "files/stay_record.h"
#include "text/utf8.h"

namespace hotel::RemoveClient {

namespace {

constexpr ListText kQuestion[] = {{10, "Veuillez saisir le numéro du Séjour du Client qui part ou annule"}};

constexpr std::string_view kCancellationTitle = "Annulation d'une Réservation";
constexpr std::string_view kConfirmDeparture = "Tapez O pour confirmer le départ du Client, N pour le garder";
constexpr std::string_view kConfirmCancellation = "Tapez O pour confirmer l'annulation, N pour garder la réservation";

// A refusal whose first line is made within the step: its text lives as
// long as the notice.
class StepRefusal {
 public:
  const Notice* say(std::string text, NoticeText second) {
    text_ = std::move(text);
    notice_ = {{(76 - static_cast<int>(utf8::width(text_))) / 2, text_}, second};
    return &notice_;
  }

 private:
  std::string text_;
  Notice notice_{};
};

// Refuses to close a stay on a desk whose day is before the last closing,
// saying both days: its note would be dated before the last one.
const Notice* clockBehind(RegisterView& hotel, CalendarDate today, StepRefusal& refusal) {
  const std::optional<CalendarDate> last = StayClosing::lastClosingDay(hotel);
  if (!last || dayNumber(*last) <= dayNumber(today)) return nullptr;
  return refusal.say("Ce poste est au " + dateText(today) + ", le dernier Séjour a été clos le " + dateText(*last),
                     ClientNotices::kSetTheClock);
}

// A file already at the next note's name is never taken for that note nor
// skipped: the note is not issued, and the file is named to be examined.
const Notice* noteFileThere(RegisterView& hotel, const std::string& number, StepRefusal& refusal) {
  if (!hotel.noteKept(number)) return nullptr;
  return refusal.say(notePath(number) + " est déjà là : la note n'a pas pu être numérotée", kBackToMenu);
}

// The guest in the house leaves: the day, the note as it will be, then in
// one step its number, the history, its file and the stay's end; the note
// as issued after.
void depart(Console& console, const StayRecord& stay, const StayChoice::Chosen& chosen, const Moment& now) {
  const CalendarDate today = *now.day;
  const std::optional<CalendarDate> arrived = StayNote::arrival(console, stay);
  if (!arrived) return;
  const std::optional<CalendarDate> departure = DepartureDate::ask(console, stay, *arrived, today);
  if (!departure) return;
  const std::optional<Note::Facts> counted = StayNote::facts(console, stay, *arrived, chosen.room, *departure);
  if (!counted) return;
  const Note::Facts& facts = *counted;
  NotePage::show(console, Note::lines(facts, Note::pendingTitle(today)), kConfirmDeparture);
  if (!confirmedByKey(console)) return;

  std::string number;
  std::vector<std::string> issued;
  StepRefusal refusal;
  const bool written = StepFailureNotice::commitOrRefuse(console, [&](RegisterStep& hotel) -> const Notice* {
    const std::optional<std::size_t> index = StayChoice::foundAgain(hotel, chosen);
    if (!index) return &ClientNotices::kStayChangedMeanwhile;
    if (const Notice* behind = clockBehind(hotel, today, refusal)) return behind;
    if (DepartureDate::refusal(hotel, stay, *arrived, *departure, today)) return &ClientNotices::kRoomTakenMeanwhile;
    number = NoteNumbers::next(hotel, static_cast<int>(today.year()));
    if (const Notice* there = noteFileThere(hotel, number, refusal)) return there;
    issued = Note::lines(facts, Note::numberedTitle(number, today));
    StayClosing::depart(hotel, *index, *departure, now, number, Note::amounts(facts).total, Note::fileText(issued));
    return nullptr;
  });
  if (!written) return;
  NotePage::show(console, issued, "Note enregistrée dans " + notePath(number) + " : tapez sur une touche");
  console.key();
}

void cancel(Console& console, const StayRecord& stay, const StayChoice::Chosen& chosen, CalendarDate today) {
  const PageLine closing[] = {centredLine(18, kConfirmCancellation)};
  PageLines page(closing);
  StayPage::addStay(page, console, kCancellationTitle, stay, chosen.room);
  StayPage::addField(page, StayPage::kDepartureLine, "Départ :", StayPage::plannedDeparture(stay));
  FramedScreen::show(console, page.page());
  if (!confirmedByKey(console)) return;
  StepRefusal refusal;
  StepFailureNotice::commitOrRefuse(console, [&](RegisterStep& hotel) -> const Notice* {
    const std::optional<std::size_t> index = StayChoice::foundAgain(hotel, chosen);
    if (!index) return &ClientNotices::kStayChangedMeanwhile;
    if (const Notice* behind = clockBehind(hotel, today, refusal)) return behind;
    StayClosing::cancel(hotel, *index, today);
    return nullptr;
  });
}

}  // namespace

void run(Console& console, const Moment& now) {
  const std::optional<StayChoice::Chosen> chosen = StayChoice::choose(console, kQuestion);
  if (!chosen) return;
  // The history keeps the day a stay ended, and a note its day of issue.
  const std::optional<CalendarDate> day = now.day;
  if (!day) {
    NoticeScreen::show(console, ClientNotices::kNoToday);
    return;
  }
  const StayRecord stay = StayRecord::fromBytes(chosen->bytes);
  // Only a guest in the house has nights to pay; any other stay, a booking
  // or one whose state a hand edit made unreadable, is cancelled.
  if (stay.text(StayField::state) == kInHouse) {
    depart(console, stay, *chosen, now);
  } else {
    cancel(console, stay, *chosen, *day);
  }
}

}  // namespace hotel::RemoveClient
