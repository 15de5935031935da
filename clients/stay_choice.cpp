#include "clients/stay_choice.h"

#include <string>
#include <variant>
#include <vector>

#include "clients/client_notices.h"
#include "files/calendar.h"
#include "files/occupancy.h"
#include "files/record_reader.h"
#include "files/stay_record.h"
#include "desk/questionnaire.h"
#include "desk/step_failure_notice.h"

namespace hotel::StayChoice {

namespace {

// Positions 0 and 75 stay blank: no text touches the frame.
constexpr Column kColumns[] = {{1, 6, "N°"},       {8, 7, "Chambre"},  {16, 15, "Nom"},    {32, 12, "Prénom"},
                               {45, 10, "Arrivée"}, {56, 10, "Départ"}, {67, 8, "État"}};

constexpr std::string_view kBookedWord = "réservé";
constexpr std::string_view kInHouseWord = "présent";

// A stay's number is one word: the red line of an empty answer or one of
// several words.
constexpr std::string_view kOneWordNumber = "Le numéro du séjour se saisit en un seul mot, sans espaces";

// The departure, as far as the record tells it.
std::string departureText(const StayRecord& stay) {
  const std::optional<Nights> nights = nightsOf(stay);
  return nights ? dateText(dateOfDay(nights->end())) : "?";
}

std::string stateText(const StayRecord& stay) {
  const std::string state = stay.text(StayField::state);
  if (state == kBooked) return std::string(kBookedWord);
  if (state == kInHouse) return std::string(kInHouseWord);
  return state;
}

// Reads only the records of the page shown: the list costs the same with
// ten stays and with a hundred thousand.
class StayRows final : public ListRows {
 public:
  explicit StayRows(const Console& console) : console_(console) {}

  std::optional<std::size_t> count() override {
    if (!reader_.look()) return std::nullopt;
    return reader_.count();
  }

  std::optional<RowValues> rows(std::size_t first, std::size_t count) override {
    std::string bytes;
    if (!reader_.read(first, count, bytes)) return std::nullopt;
    RowValues rows;
    for (std::size_t at = 0; at < bytes.size(); at += StayRecord::kSize) {
      const StayRecord stay = StayRecord::fromBytes(std::string_view(bytes).substr(at, StayRecord::kSize));
      const auto shown = [&](StayField field) { return console_.shownText(stay.text(field)); };
      rows.push_back({shown(StayField::stay), shown(StayField::room), shown(StayField::surname),
                      shown(StayField::first_name), shown(StayField::arrival), departureText(stay),
                      console_.shownText(stateText(stay))});
    }
    return rows;
  }

  StepFailure failure() const { return reader_.failure(); }

 private:
  const Console& console_;
  RecordReader reader_{kStayRecords};
};

Chooser::Choice stayChoice(std::span<const ListText> question) {
  return {kStayRecords,
          stayFieldSpan(StayField::stay),
          Occupancy::stayNumbered,
          [question](Console& console) -> std::optional<std::string> {
            std::vector<ListText> lines(question.begin(), question.end());
            lines.push_back({question.empty() ? 0 : question.front().indent, Questionnaire::kGiveUpHint});
            StayRows rows(console);
            std::size_t page = 0;
            std::string_view alert;
            for (;;) {
              const std::optional<std::string> answer = PagedListScreen::ask(
                  console, {kColumns, "Nombre de Séjours", lines, ListAnswer::line}, rows, page, alert);
              if (!answer) StepFailureNotice::show(console, rows.failure());
              if (!answer || *answer == Questionnaire::kGiveUp) return std::nullopt;
              if (Questionnaire::isOneWord(*answer)) return answer;
              alert = kOneWordNumber;
            }
          },
          ClientNotices::kNoStay,
          ClientNotices::kNoSuchStay};
}

}  // namespace

std::optional<Chosen> choose(Console& console, std::span<const ListText> question) {
  std::optional<RoomRecord> room;
  const std::optional<Chooser::Chosen> stay =
      Chooser::choose(console, stayChoice(question), [&](RegisterView& hotel, const Chooser::Chosen& found) {
        const std::string number = StayRecord::fromBytes(found.bytes).text(StayField::room);
        if (const std::optional<std::size_t> index = Occupancy::roomNumbered(hotel, number)) {
          room = RoomRecord::fromBytes(hotel.record(kRoomRecords, *index));
        }
      });
  if (!stay) return std::nullopt;
  return Chosen{*stay, room};
}

std::optional<std::size_t> foundAgain(RegisterView& view, const Chosen& stay) {
  return Chooser::foundAgain(view, stayChoice({}), stay);
}

}  // namespace hotel::StayChoice
