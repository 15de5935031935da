#include "rooms/edit_room.h"

#include <string>

#include "console/columns.h"
#include "console/framed_screen.h"
#include "console/notice_screen.h"
#include "files/register_step.h"
#include "files/occupancy.h"
#include "files/room_record.h"
#include "rooms/room_choice.h"
#include "rooms/room_notices.h"
#include "rooms/room_questions.h"
#include "operations/step_failure_notice.h"

namespace hotel::EditRoom {

namespace {

constexpr ListText kQuestion[] = {{13, "Veuillez saisir le numéro de la chambre à modifier"}};

// The answer that keeps a value as it is.
constexpr std::string_view kKeep = "=";

constexpr PageLine kKeepHint{14, 20, "Tapez = pour conserver la valeur actuelle"};

// The value comes from the file: a column shows what could not be shown
// as it is, and cuts it at the page's edge.
constexpr Column kCurrentValue[] = {{20, 18}, {38, 38}};

// The question's page with the value the room has now.
void showQuestion(Console& console, const RoomQuestion& question, const RoomRecord& room) {
  PageLines page;
  page.add(question.line);
  const std::string values[] = {"Valeur actuelle :", console.shownText(room.text(question.field))};
  page.add({.number = 12, .indent = 0}, columnLine(kCurrentValue, values));
  page.add(kKeepHint);
  FramedScreen::show(console, page.page());
}

}  // namespace

void run(Console& console) {
  const std::optional<RoomChoice::Chosen> chosen = RoomChoice::choose(console, kQuestion);
  if (!chosen) return;
  const RoomRecord before = RoomRecord::fromBytes(chosen->bytes);
  // A kept value keeps its bytes as they are, and so do the fields no
  // question asks for.
  RoomRecord after = before;
  for (const RoomQuestion& question : kRoomQuestions) {
    showQuestion(console, question, before);
    const std::string answer = console.token();
    if (answer != kKeep) {
      after.set(question.field, console.storedText(answer, RoomRecord::width(question.field)));
    }
  }
  if (after.stored() == before.stored()) return;

  const std::string number = after.text(RoomField::number);
  const bool renumbered = number != before.text(RoomField::number);
  StepFailureNotice::commitOrRefuse(console, [&](RegisterStep& hotel) -> const Notice* {
    const std::optional<std::size_t> index = RoomChoice::foundAgain(hotel, *chosen);
    if (!index) return &RoomNotices::kChangedMeanwhile;
    if (renumbered && RoomChoice::hasGuest(hotel, *chosen)) return &RoomNotices::kGuestStaysRenumbering;
    if (renumbered && Occupancy::roomNumbered(hotel, number)) return &RoomNotices::kNumberTaken;
    hotel.replace(kRoomRecords, *index, after.stored());
    return nullptr;
  });
}

}  // namespace hotel::EditRoom
