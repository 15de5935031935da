/*
 * Lets the clerk pick a stay from a searchable paged list and hands back its record with its room.
 * stayChoice packs the list, the lookup by number and the notices into one value, which the
 * chooser uses both to ask and, in a later step, to find the same stay again. An answer that
 * belongs to the caller's Other ends the choice without a stay and is left in `taken`, so a caller
 * that passes one must look there before treating an empty result as giving up.
 */
#include "clients/stay_choice.h"

#include <string>
#include <variant>
#include <vector>

#include "clients/client_notices.h"
#include "files/calendar.h"
#include "files/occupancy.h"
#include "files/stay_record.h"
#include "desk/questionnaire.h"
#include "desk/record_rows.h"
#include "desk/step_failure_notice.h"

namespace hotel::StayChoice {

namespace {

// Positions 0 and 75 stay blank: no text touches the frame.
// A name longer than its column ends in the cut mark.
constexpr Column kColumns[] = {{1, 6, "N°"},          {8, 7, "Chambre"},   {16, 15, "Nom", true},
                               {32, 12, "Prénom", true}, {45, 10, "Arrivée"}, {56, 10, "Départ"},
                               {67, 8, "État"}};


constexpr std::string_view kBookedWord = "réservé";
constexpr std::string_view kInHouseWord = "présent";

// The departure, as far as the record tells it.
std::string departureText(const StayRecord& stay) {
  const std::optional<Nights> nights = nightsOf(stay);
  return nights ? dateText(dateOfDay(nights->end())) : "?";
}

// A state that is neither of the two known ones is shown as the record holds it, so that an odd
// value stays visible.
std::string stateText(const StayRecord& stay) {
  const std::string state = stay.text(StayField::state);
  if (state == kBooked) return std::string(kBookedWord);
  if (state == kInHouse) return std::string(kInHouseWord);
  return state;
}

// A stay's row as the list shows it.
std::vector<std::string> stayRow(const Console& console, std::string_view record) {
  const StayRecord stay = StayRecord::fromBytes(record);
  const auto shown = [&](StayField field) { return console.shownText(stay.text(field)); };
  // Seven cells, in the order of kColumns; the departure is computed from the stay's nights.
  return {shown(StayField::stay),      shown(StayField::room),  shown(StayField::surname),
          shown(StayField::first_name), shown(StayField::arrival), departureText(stay),
          console.shownText(stateText(stay))};
}

// Whether an answer chooses: the give-up answer, or a stay's number.
bool choosesStay(const Console& console, std::string_view answer) {
  if (answer == Questionnaire::kGiveUp) return true;
  // The limit is one character beyond the field's width, so that an answer too long is not cut
  // down to the number of another stay.
  const std::string number = console.storedText(answer, stayFieldSpan(StayField::stay).width + 1);
  bool found = false;
  // A register that cannot be read is told by the chooser's own read.
  const StepOutcome seen =
      readRegister([&](RegisterView& hotel) { found = Occupancy::stayNumbered(hotel, number).has_value(); });
  return found || seen.kind != StepOutcome::committed;
}

// The question is held as a span and `other` as a pointer: what they refer to must live as long as
// the Choice is used.
Chooser::Choice stayChoice(std::span<const ListText> question, Other* other = nullptr) {
  return {kStayRecords,
          stayFieldSpan(StayField::stay),
          Occupancy::stayNumbered,
          [question, other](Console& console) -> std::optional<std::string> {
            std::vector<ListText> lines(question.begin(), question.end());
            const int indent = question.empty() ? 0 : question.front().indent;
            lines.push_back({indent, other ? other->hint : kSearchHint});
            lines.push_back({indent, Questionnaire::kGiveUpHint});
            RecordRows rows(console, kStayRecords,
                            {stayFieldSpan(StayField::surname), stayFieldSpan(StayField::first_name),
                             stayFieldSpan(StayField::phone)},
                            [&console](std::size_t, std::string_view record) { return stayRow(console, record); });
            std::size_t page = 0;
            const std::optional<std::string> answer =
                PagedListScreen::ask(console, {kColumns, "Nombre de Séjours", lines, ListAnswer::line}, rows, page, {},
                                     [&console, other](std::string_view typed) {
                                       // The caller's own answers are tried first, which spares a
                                       // read of the register.
                                       return (other && other->takes(typed)) || choosesStay(console, typed);
                                     });
            // No answer at all is treated as a failed read of the rows; giving up comes back as an
            // answer of its own.
            if (!answer) StepFailureNotice::show(console, rows.failure());
            if (!answer || *answer == Questionnaire::kGiveUp) return std::nullopt;
            // This comes after the give-up test, so the give-up answer never lands in `taken`.
            if (other && other->takes(*answer)) {
              other->taken = *answer;
              return std::nullopt;
            }
            return answer;
          },
          ClientNotices::kNoStay,
          ClientNotices::kNoSuchStay};
}

}  // namespace

std::optional<Chosen> choose(Console& console, std::span<const ListText> question, Other* other) {
  std::optional<RoomRecord> room;
  const std::optional<Chooser::Chosen> stay =
      Chooser::choose(console, stayChoice(question, other), [&](RegisterView& hotel, const Chooser::Chosen& found) {
        // The room is looked up in the same view as the stay, so the two belong to one state of
        // the register; without a match `room` stays empty.
        const std::string number = StayRecord::fromBytes(found.bytes).text(StayField::room);
        if (const std::optional<std::size_t> index = Occupancy::roomNumbered(hotel, number)) {
          room = RoomRecord::fromBytes(hotel.record(kRoomRecords, *index));
        }
      });
  if (!stay) return std::nullopt;
  return Chosen{*stay, room};
}

// The number field and the lookup are those the list used; the question is empty because nothing
// is asked here.
std::optional<std::size_t> foundAgain(RegisterView& view, const Chosen& stay) {
  return Chooser::foundAgain(view, stayChoice({}), stay);
}

}  // namespace hotel::StayChoice
