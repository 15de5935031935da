#include "clients/remove_client.h"

#include <optional>

#include "clients/bill_page.h"
#include "clients/client_notices.h"
#include "clients/guest_choice.h"
#include "console/confirmation_key.h"
#include "console/notice_screen.h"
#include "files/client_record.h"
#include "files/register_step.h"
#include "desk/step_failure_notice.h"

namespace hotel::RemoveClient {

namespace {

constexpr ListText kQuestion[] = {{13, "Veuillez saisir le numéro de la chambre du Client qui part"}};

constexpr PageLine kConfirm[] = {{18, 7, "Tapez O pour confirmer le départ du Client, N pour le garder"}};

}  // namespace

void run(Console& console) {
  const std::optional<GuestChoice::Chosen> chosen = GuestChoice::choose(console, kQuestion);
  if (!chosen) return;
  BillPage::show(console, ClientRecord::fromBytes(chosen->bytes), chosen->room, kConfirm);
  if (!confirmedByKey(console)) return;

  StepFailureNotice::commitOrRefuse(console, [&](RegisterStep& hotel) -> const Notice* {
    const std::optional<std::size_t> index = GuestChoice::foundAgain(hotel, *chosen);
    if (!index) return &ClientNotices::kGuestChangedMeanwhile;
    hotel.remove(kClientRecords, *index);
    return nullptr;
  });
}

}  // namespace hotel::RemoveClient
