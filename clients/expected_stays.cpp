#include "clients/expected_stays.h"

#include <span>
#include <string>
#include <string_view>

#include "clients/stay_dates.h"
#include "console/paged_list.h"
#include "desk/date_answer.h"
#include "desk/list_question.h"
#include "desk/questionnaire.h"
#include "desk/searched_rows.h"
#include "desk/step_failure_notice.h"
#include "files/decimal.h"
#include "files/occupancy.h"
#include "files/stay_index.h"

namespace hotel::ExpectedStays {

namespace {

// Each column as wide as its field: nothing is cut. Positions 0 and 75
// stay blank: no text touches the frame.
constexpr Column kColumns[] = {
    {1, 8, "N°"}, {10, 7, "Chambre"}, {18, 20, "Nom"}, {39, 20, "Prénom"}, {60, 10, "Arrivée"},
};

constexpr ListText kQuestion[] = {
    {6, "Veuillez saisir la date d'arrivée du Client (JJ/MM/AAAA)"},
    {6, "ou le numéro de son Séjour ci-dessus, ou un nom pour le chercher"},
    {6, "Tapez J pour la date du jour, * pour revenir sans rien enregistrer"},
};

constexpr std::string_view kNotExpected = "Aucun Séjour attendu ne porte ce numéro";

// The expected stays come from the pages' index, which finds them with no
// pass over the file; each row is its own record, read for the page shown,
// and a search reads each of them once.
class ExpectedRows final : public SearchedRows {
 public:
  ExpectedRows(const Console& console, std::int32_t today) : console_(console), today_(today) {}

  // Whether a stay of that number is listed, as last counted.
  bool lists(std::int64_t number) const {
    for (const HeldStay& stay : index_.bookedBy(today_)) {
      const std::string_view held(stay.number.data(), stay.number.size());
      if (digitsValue(held.substr(0, held.find('\0'))) == number) return true;
    }
    return false;
  }

  StepFailure failure() const { return index_.failure(); }

 private:
  std::optional<std::size_t> countAll(bool& changed) override {
    if (!index_.look()) return std::nullopt;
    changed = index_.identity() != counted_;
    counted_ = index_.identity();
    return index_.bookedBy(today_).size();
  }

  std::optional<std::vector<std::string>> rowAt(std::size_t at) override {
    const std::optional<StayRecord> stay = read(at);
    if (!stay) return std::nullopt;
    const auto shown = [&](StayField field) { return console_.shownText(stay->text(field)); };
    return std::vector<std::string>{shown(StayField::stay), shown(StayField::room), shown(StayField::surname),
                                    shown(StayField::first_name), shown(StayField::arrival)};
  }

  std::optional<std::vector<std::string>> searchedAt(std::size_t at) override {
    const std::optional<StayRecord> stay = read(at);
    if (!stay) return std::nullopt;
    const auto shown = [&](StayField field) { return console_.shownText(stay->text(field)); };
    return std::vector<std::string>{shown(StayField::surname), shown(StayField::first_name), shown(StayField::phone)};
  }

  std::optional<StayRecord> read(std::size_t at) {
    std::string bytes;
    if (!index_.read(index_.bookedBy(today_)[at].index, bytes)) return std::nullopt;
    return StayRecord::fromBytes(bytes);
  }

  const Console& console_;
  std::int32_t today_;
  StayIndex index_;
  std::optional<FileIdentity> counted_;
};

// Whether an answer has a date's form, right or wrong: one word of digits
// and the separators of a date. A mistyped date is told its form under its
// red line rather than searched for.
bool hasDateForm(std::string_view answer) {
  return answer.find_first_of("/-.") != std::string_view::npos &&
         answer.find_first_of("0123456789") != std::string_view::npos &&
         answer.find_first_not_of("0123456789/-.") == std::string_view::npos;
}

// The stay of that number when it is booked and expected by today, read
// under the lock with its room; none when it is not, or when the register
// could not be read, as `seen` tells.
std::optional<StayChoice::Chosen> expectedStay(std::int64_t number, std::int32_t today, StepOutcome& seen) {
  std::optional<StayChoice::Chosen> chosen;
  seen = readRegister([&](RegisterView& hotel) {
    const std::optional<std::size_t> index = Occupancy::stayNumbered(hotel, decimalText(number));
    if (!index) return;
    const std::string bytes = hotel.record(kStayRecords, *index);
    const StayRecord stay = StayRecord::fromBytes(bytes);
    const std::optional<Nights> nights = nightsOf(stay);
    if (stay.text(StayField::state) != kBooked || !nights || nights->first > today) return;
    chosen = StayChoice::Chosen{{bytes}, std::nullopt};
    if (const std::optional<std::size_t> room = Occupancy::roomNumbered(hotel, stay.text(StayField::room))) {
      chosen->room = RoomRecord::fromBytes(hotel.record(kRoomRecords, *room));
    }
  });
  return chosen;
}

}  // namespace

std::optional<Answer> ask(Console& console, CalendarDate today) {
  const std::int32_t day = dayNumber(today);
  ExpectedRows rows(console, day);
  // Anything else, a listed stay's surname, first name or phone, is a
  // search of the list.
  const PagedListScreen::IsAnswer isAnswer = [&](std::string_view typed) {
    if (typed == Questionnaire::kGiveUp || DateAnswer::meansToday(typed) || hasDateForm(typed)) return true;
    const std::optional<std::int64_t> number = digitsValue(console.storedText(typed, std::string::npos));
    return number && rows.lists(*number);
  };
  return ListQuestion::ask<Answer>(
      console, {kColumns, "Nombre de Séjours attendus", kQuestion, ListAnswer::line}, rows,
      [&] { return rows.failure(); },
      [&](const std::string& answer) -> ListQuestion::Verdict<Answer> {
        const std::string stored = console.storedText(answer, std::string::npos);
        if (const std::optional<std::int64_t> number = digitsValue(stored)) {
          StepOutcome seen;
          std::optional<StayChoice::Chosen> chosen = expectedStay(*number, day, seen);
          if (StepFailureNotice::showIfFailed(console, seen)) return std::optional<Answer>();
          // Checked in or changed by another desk since the list was read.
          if (!chosen) return std::string(kNotExpected);
          return std::optional<Answer>(std::move(*chosen));
        }
        const std::variant<CalendarDate, std::string> date = StayDates::readDate(stored, today);
        if (const std::string* refusal = std::get_if<std::string>(&date)) return *refusal;
        const CalendarDate first = std::get<CalendarDate>(date);
        if (std::optional<std::string> refusal = StayDates::bookingRefusal(first, today)) return std::move(*refusal);
        return std::optional<Answer>(first);
      },
      isAnswer);
}

}  // namespace hotel::ExpectedStays
