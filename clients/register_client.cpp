#include "clients/register_client.h"

#include <string>

#include "clients/client_notices.h"
#include "clients/stay_questions.h"
#include "console/notice_screen.h"
#include "files/occupancy.h"
#include "files/register_step.h"
#include "desk/step_failure_notice.h"

namespace hotel::RegisterClient {

void run(Console& console) {
  bool roomFree = false;
  const StepOutcome seen = readRegister([&](RegisterView& hotel) { roomFree = Occupancy::anyRoomFree(hotel); });
  if (StepFailureNotice::showIfFailed(console, seen)) return;
  if (!roomFree) {
    NoticeScreen::show(console, ClientNotices::kNoFreeRoom);
    return;
  }
  // An empty step tells at once of a register that cannot be written,
  // before the seven questions.
  if (StepFailureNotice::showIfFailed(console, commitStep([](RegisterStep&) { return true; }))) return;
  ClientRecord guest;
  if (!StayQuestions::ask(console, guest)) return;
  // Another desk may have taken the room, or removed it, while the
  // questions were answered.
  const std::string number = guest.text(ClientField::room);
  StepFailureNotice::commitOrRefuse(console, [&](RegisterStep& hotel) -> const Notice* {
    if (!Occupancy::roomNumbered(hotel, number) || Occupancy::guestOf(hotel, number)) return &ClientNotices::kRoomTakenMeanwhile;
    hotel.append(kClientRecords, guest.stored());
    return nullptr;
  });
}

}  // namespace hotel::RegisterClient
