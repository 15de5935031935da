#include "clients/edit_client.h"

#include <optional>
#include <string>

#include "clients/client_notices.h"
#include "clients/guest_choice.h"
#include "clients/stay_questions.h"
#include "console/notice_screen.h"
#include "files/client_record.h"
#include "files/occupancy.h"
#include "files/register_step.h"
#include "desk/step_failure_notice.h"

namespace hotel::EditClient {

namespace {

constexpr ListText kQuestion[] = {{13, "Veuillez saisir le numéro de la chambre du Client à modifier"}};

}  // namespace

void run(Console& console) {
  const std::optional<GuestChoice::Chosen> chosen = GuestChoice::choose(console, kQuestion);
  if (!chosen) return;
  const ClientRecord before = ClientRecord::fromBytes(chosen->bytes);
  ClientRecord after;
  if (!StayQuestions::ask(console, after, &before)) return;
  if (after.stored() == before.stored()) return;

  const std::string number = after.text(ClientField::room);
  const bool moved = number != before.text(ClientField::room);
  StepFailureNotice::commitOrRefuse(console, [&](RegisterStep& hotel) -> const Notice* {
    const std::optional<std::size_t> index = GuestChoice::foundAgain(hotel, *chosen);
    if (!index) return &ClientNotices::kGuestChangedMeanwhile;
    if (moved && (!Occupancy::roomNumbered(hotel, number) || Occupancy::guestOf(hotel, number))) {
      return &ClientNotices::kRoomTakenMeanwhile;
    }
    hotel.replace(kClientRecords, *index, after.stored());
    return nullptr;
  });
}

}  // namespace hotel::EditClient
