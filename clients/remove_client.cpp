#include "clients/remove_client.h"

#include <optional>
#include <string>

#include "clients/bill_page.h"
#include "clients/client_notices.h"
#include "clients/stay_choice.h"
#include "clients/stay_page.h"
#include "console/confirmation_key.h"
#include "console/framed_screen.h"
#include "console/notice_screen.h"
#include "desk/step_failure_notice.h"
#include "files/calendar.h"
#include "files/register_step.h"
#include "files/stay_record.h"

namespace hotel::RemoveClient {

namespace {

constexpr ListText kQuestion[] = {{10, "Veuillez saisir le numéro du séjour du Client qui part ou annule"}};

constexpr std::string_view kCancellationTitle = "Annulation d'une Réservation";
constexpr PageLine kConfirmDeparture[] = {{18, 7, "Tapez O pour confirmer le départ du Client, N pour le garder"}};
constexpr std::string_view kConfirmCancellation = "Tapez O pour confirmer l'annulation, N pour garder la réservation";

// Without today's date there are no nights to bill.
constexpr Notice kNoToday{{6, "La date du jour n'est pas connue : le départ ne peut être compté"}, kBackToMenu};

// The note of a departure today; false when today is not known.
bool showDeparture(Console& console, const StayRecord& stay, const StayChoice::Chosen& chosen) {
  const std::optional<CalendarDate> day = today();
  if (!day) {
    NoticeScreen::show(console, kNoToday);
    return false;
  }
  BillPage::show(console, stay, chosen.room, dayNumber(*day), kConfirmDeparture);
  return true;
}

void showCancellation(Console& console, const StayRecord& stay, const StayChoice::Chosen& chosen) {
  const PageLine closing[] = {centredLine(18, kConfirmCancellation)};
  PageLines page(closing);
  StayPage::addStay(page, console, kCancellationTitle, stay, chosen.room);
  StayPage::addField(page, StayPage::kDepartureLine, "Départ :", StayPage::plannedDeparture(stay));
  FramedScreen::show(console, page.page());
}

}  // namespace

void run(Console& console) {
  const std::optional<StayChoice::Chosen> chosen = StayChoice::choose(console, kQuestion);
  if (!chosen) return;
  const StayRecord stay = StayRecord::fromBytes(chosen->bytes);
  // Only a guest in the house has nights to pay; any other stay, a booking
  // or one whose state a hand edit made unreadable, is cancelled.
  if (stay.text(StayField::state) == kInHouse) {
    if (!showDeparture(console, stay, *chosen)) return;
  } else {
    showCancellation(console, stay, *chosen);
  }
  if (!confirmedByKey(console)) return;

  StepFailureNotice::commitOrRefuse(console, [&](RegisterStep& hotel) -> const Notice* {
    const std::optional<std::size_t> index = StayChoice::foundAgain(hotel, *chosen);
    if (!index) return &ClientNotices::kStayChangedMeanwhile;
    hotel.remove(kStayRecords, *index);
    return nullptr;
  });
}

}  // namespace hotel::RemoveClient
