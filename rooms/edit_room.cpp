#include "rooms/edit_room.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/confirmation_key.h"
#include "console/notice_screen.h"
#include "files/decimal.h"
#include "files/occupancy.h"
#include "files/register_step.h"
#include "files/room_record.h"
#include "desk/questionnaire.h"
#include "desk/room_list.h"
#include "desk/step_failure_notice.h"
#include "rooms/room_choice.h"
#include "rooms/room_notices.h"
#include "rooms/room_questions.h"
#include "rooms/room_summary.h"

namespace hotel::EditRoom {

namespace {

constexpr ListText kQuestion[] = {{13, "Veuillez saisir le numéro de la chambre à modifier"}};

constexpr std::string_view kStaysKeepNumber = RoomNotices::kStaysKeepNumber.first.text;

// The red line of an answer that is not of its page's form. Registration
// stores whatever was typed, so the edit takes the same: any text for the
// type, one word for the others.
std::string_view refusal(RoomField field) {
  switch (field) {
    case RoomField::type: return "Une réponse vide n'est pas un type de chambre : veuillez le saisir";
    case RoomField::number: return RoomList::kOneWordNumber;
    case RoomField::capacity: return "La capacité de la chambre se saisit en un seul mot, sans espaces";
    case RoomField::price: return "Le prix de la chambre se saisit en un seul mot, sans espaces";
    case RoomField::reserved_a:
    case RoomField::reserved_b: break;
  }
  return {};
}

// The registration's question, with the value the room has now. A room
// with a stay keeps its number: every page says so from the first, before
// anything is answered, and the number page refuses any other at once,
// before the pages after it are answered for nothing.
Questionnaire::Question editQuestion(const RoomQuestion& question, const RoomRecord& room, bool hasStay) {
  Questionnaire::Question asked{.text = std::string(question.line.text),
                                .indent = question.line.indent,
                                .width = RoomRecord::width(question.field),
                                .oneWord = question.field != RoomField::type,
                                .alert = std::string(refusal(question.field)),
                                .current = room.text(question.field)};
  if (hasStay) asked.hint = kStaysKeepNumber;
  if (hasStay && question.field == RoomField::capacity) {
    // The guests of its stays still fit: a smaller room would refuse their
    // next edit.
    asked.check = [number = room.text(RoomField::number)](std::string stored) -> Questionnaire::Verdict {
      const std::optional<std::int64_t> capacity = digitsValue(stored);
      std::int64_t most = 0;
      readRegister([&](RegisterView& hotel) { most = Occupancy::mostGuests(hotel, number); });
      if (capacity && *capacity < most) {
        return Questionnaire::Refusal{"Un Séjour y compte " + std::to_string(most) +
                                      " personnes : la capacité ne peut être moindre"};
      }
      return stored;
    };
  }
  if (hasStay && question.field == RoomField::number) {
    asked.check = [number = room.text(RoomField::number), width = asked.width](std::string stored) -> Questionnaire::Verdict {
      // As the field would keep it: "123456" is the number 12345 kept.
      if (std::string_view(stored).substr(0, width) != number) {
        return Questionnaire::Refusal{std::string(kStaysKeepNumber)};
      }
      return stored;
    };
  }
  return asked;
}

}  // namespace

void run(Console& console, const Moment& now) {
  const std::optional<RoomChoice::Chosen> chosen = RoomChoice::choose(console, now, kQuestion, true);
  if (!chosen) return;
  const std::optional<bool> hasStay = RoomChoice::hasStayNow(console, *chosen);
  if (!hasStay) return;
  const RoomRecord before = RoomRecord::fromBytes(chosen->bytes);
  // A value left as it was keeps its bytes as they are, and so do the
  // fields no question asks for.
  RoomRecord after = before;
  std::vector<RoomField> cut;
  for (const RoomQuestion& question : kRoomQuestions) {
    const std::optional<Questionnaire::Answer> answer =
        Questionnaire::answer(console, editQuestion(question, before, *hasStay));
    if (!answer) return;
    if (answer->text != before.text(question.field)) after.set(question.field, answer->text);
    if (answer->cut) cut.push_back(question.field);
  }
  // Nothing to write, nothing to confirm, as with a stay's edit.
  if (after.stored() == before.stored()) return;
  RoomSummary::show(console, before, after, cut);
  if (!confirmedByKey(console)) return;

  const std::string number = after.text(RoomField::number);
  const bool renumbered = number != before.text(RoomField::number);
  StepFailureNotice::commitOrRefuse(console, [&](RegisterStep& hotel) -> const Notice* {
    const std::optional<std::size_t> index = RoomChoice::foundAgain(hotel, *chosen);
    if (!index) return &RoomNotices::kChangedMeanwhile;
    if (renumbered && RoomChoice::hasStay(hotel, *chosen)) return &RoomNotices::kStaysKeepNumber;
    if (renumbered && Occupancy::roomNumbered(hotel, number)) return &RoomNotices::kNumberTaken;
    const std::optional<std::int64_t> capacity = digitsValue(after.text(RoomField::capacity));
    if (capacity && *capacity < Occupancy::mostGuests(hotel, before.text(RoomField::number))) {
      return &RoomNotices::kStaysNeedRoom;
    }
    hotel.replace(kRoomRecords, *index, after.stored());
    return nullptr;
  });
}

}  // namespace hotel::EditRoom
