/*
 * Changes a stay in three stages: choice, questions, then one register step that writes. The
 * record as first read is kept beside the answers and serves to detect an edit that changes
 * nothing, to tell whether the room or nights moved, and to find the stay again. Nothing is
 * written before the clerk confirms, and the checks that other desks can upset are made in the
 * same step as the write.
 */
#include "clients/edit_client.h"

#include <optional>
#include <string>
#include <vector>

#include "clients/client_notices.h"
#include "clients/stay_choice.h"
#include "clients/stay_summary.h"
#include "clients/stay_questions.h"
#include "console/confirmation_key.h"
#include "console/notice_screen.h"
#include "desk/step_failure_notice.h"
#include "files/calendar.h"
#include "files/register_step.h"

namespace hotel::EditClient {

namespace {

constexpr ListText kQuestion[] = {{13, "Veuillez saisir le numéro du Séjour à modifier"}};

constexpr std::string_view kConfirm = "Tapez O pour enregistrer ces changements, N pour revenir au menu";

// Whether the stay now holds another room or other nights: only then are
// they checked again under the lock.
bool moved(const StayRecord& after, const StayRecord& before) {
  // The departure needs no test of its own, as arrival and nights fix it. A corrected surname
  // leaves all three fields equal and the room is not checked again.
  for (const StayField field : {StayField::room, StayField::arrival, StayField::nights}) {
    if (after.text(field) != before.text(field)) return true;
  }
  return false;
}

}  // namespace

void run(Console& console, const Moment& now) {
  const std::optional<CalendarDate> day = now.day;
  if (!day) {
    NoticeScreen::show(console, ClientNotices::kNoToday);
    return;
  }
  const std::optional<StayChoice::Chosen> chosen = StayChoice::choose(console, kQuestion);
  if (!chosen) return;
  const StayRecord before = StayRecord::fromBytes(chosen->bytes);
  const std::optional<StayAnswers::Answers> answers = StayQuestions::askEdit(console, before, *day);
  // Giving up and answers that leave the record byte for byte the same both end here, with no
  // confirmation asked.
  if (!answers || answers->stay.stored() == before.stored()) return;

  const std::string number = before.text(StayField::stay);
  const std::string title = "Modification du Séjour n° " + console.shownText(number);
  // The room brought by the answers comes first, then the one read with the stay. With neither,
  // the summary gets an empty type.
  const std::optional<RoomRecord>& room = answers->room ? answers->room : chosen->room;
  const std::string type = room ? room->text(RoomField::type) : std::string();
  const std::vector<std::string_view> notes = StayAnswers::cutNotes(*answers);
  StaySummary::show(console, answers->stay, {.title = title, .roomType = type, .notes = notes, .closing = kConfirm});
  if (!confirmedByKey(console)) return;

  const bool checkRoom = moved(answers->stay, before);
  StepFailureNotice::commitOrRefuse(console, [&](RegisterStep& hotel) -> const Notice* {
    // The position is looked up inside this step because the pages before it waited on the clerk,
    // and another desk may have changed the file meanwhile.
    const std::optional<std::size_t> index = StayChoice::foundAgain(hotel, *chosen);
    if (!index) return &ClientNotices::kStayChangedMeanwhile;
    if (checkRoom) {
      // The stay's number goes along so that the check can tell its own record from the others.
      if (const Notice* refusal = StayAnswers::refusedUnderLock(hotel, *answers, number)) return refusal;
    }
    // Written in the step that made the checks, so no other desk can take the room in between. A
    // null return lets the step commit; a notice refuses it.
    hotel.replace(kStayRecords, *index, answers->stay.stored());
    return nullptr;
  });
}

}  // namespace hotel::EditClient
