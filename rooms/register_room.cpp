#include "rooms/register_room.h"

#include "console/framed_screen.h"
#include "console/notice_screen.h"
#include "files/register_step.h"
#include "files/room_record.h"
#include "rooms/room_questions.h"
#include "desk/step_failure_notice.h"

namespace hotel::RegisterRoom {

namespace {

constexpr Notice kNoRoomLeft{{16, "Vous n'avez plus de chambres non enregistrées"}, kBackToMenu};

constexpr PageLine kLater{12, 20, "Vous pourrez le modifier ultérieurement."};

}  // namespace

void run(Console& console, const Moment&) {
  bool roomLeft = false;
  const StepOutcome seen = readRegister([&](RegisterView& hotel) { roomLeft = hotel.unregistered() > 0; });
  if (StepFailureNotice::showIfFailed(console, seen)) return;
  if (!roomLeft) {
    NoticeScreen::show(console, kNoRoomLeft);
    return;
  }
  // An empty step makes a missing room file before the first question and
  // tells at once of a register that cannot be written.
  if (StepFailureNotice::showIfFailed(console, commitStep([](RegisterStep&) { return true; }))) return;
  RoomRecord record;
  for (const RoomQuestion& question : kRoomQuestions) {
    const PageLine lines[] = {question.line, kLater};
    FramedScreen::show(console, {lines});
    record.set(question.field, console.storedText(console.token(), RoomRecord::width(question.field)));
  }
  // Another desk may have taken the last room while the questions were
  // answered: the count is checked again with the record and its count
  // written together.
  StepFailureNotice::commitOrRefuse(console, [&](RegisterStep& hotel) -> const Notice* {
    const std::int32_t unregistered = hotel.unregistered();
    if (unregistered <= 0) return &kNoRoomLeft;
    hotel.append(kRoomRecords, record.stored());
    hotel.setUnregistered(unregistered - 1);
    return nullptr;
  });
}

}  // namespace hotel::RegisterRoom
