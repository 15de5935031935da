/*
 * Checks, inside the step that writes a stay, that its room and nights can still be had, and turns
 * the list of cut fields into lines for the summary. Both work on the Answers that the question
 * pages filled.
 */
#include "clients/stay_answers.h"

#include "clients/client_notices.h"
#include "files/occupancy.h"

namespace hotel::StayAnswers {

namespace {

struct CutNote {
  StayField field;
  std::string_view text;
};

constexpr CutNote kCutNotes[] = {
    {StayField::surname, "Le nom est trop long : il est enregistré coupé, comme ci-dessus"},
    {StayField::first_name, "Le prénom est trop long : il est enregistré coupé, comme ci-dessus"},
    {StayField::phone, "Le téléphone est trop long : il est enregistré coupé, comme ci-dessus"},
};

}  // namespace

const Notice* refusedUnderLock(RegisterView& view, const Answers& answers, std::string_view except) {
  // A room the stay already had is not compared, so an edit can keep one that has changed or is
  // gone.
  if (answers.newRoom && (!answers.room || !view.foundAgain(kRoomRecords, roomFieldSpan(RoomField::number),
                                                            answers.room->stored()))) {
    return &ClientNotices::kRoomChangedMeanwhile;
  }
  // Nights that cannot be read are refused as well, since no overlap could be tested.
  const std::optional<Nights> nights = nightsOf(answers.stay);
  if (!nights || Occupancy::stayHolding(view, answers.stay.text(StayField::room), *nights, except)) {
    return &ClientNotices::kRoomTakenMeanwhile;
  }
  return nullptr;
}

std::vector<std::string_view> cutNotes(const Answers& answers) {
  std::vector<std::string_view> notes;
  // The table's order rules the result, and a cut field without a row in it gives no line.
  for (const CutNote& note : kCutNotes) {
    for (const StayField field : answers.cut) {
      if (field == note.field) notes.push_back(note.text);
    }
  }
  return notes;
}

}  // namespace hotel::StayAnswers
