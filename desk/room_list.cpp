#include "desk/room_list.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "console/page.h"
#include "files/calendar.h"
#include "files/occupancy.h"
#include "files/record_reader.h"
#include "files/register_step.h"
#include "files/room_record.h"
#include "files/room_stays.h"
#include "desk/night_states.h"
#include "desk/planning.h"
#include "desk/questionnaire.h"
#include "desk/record_rows.h"
#include "desk/step_failure_notice.h"
#include "text/utf8.h"

namespace hotel::RoomList {

namespace {

// Positions 0 and 75 stay blank: no text touches the frame. A type or a
// surname cut to its column ends in the cut mark.
constexpr Column kColumns[] = {
    {1, 6, "Numéro"},  {8, 11, "Type", true},    {20, 8, "Capacité"},           {29, 5, "Prix"},
    {35, 7, "Ce soir"}, {43, 14, "Client", true}, {58, 17, "Prochaine arrivée"},
};

constexpr RoomField kShownFields[] = {RoomField::number, RoomField::type, RoomField::capacity, RoomField::price};

// A stay with no surname (a hand edit) still holds the room.
constexpr std::string_view kNoSurname = "?";
// Tonight is not known when the clock's date is not one of the calendar's.
constexpr std::string_view kUnknown = "?";

std::string surnameOf(const Console& console, const HeldStay& stay) {
  const std::string surname(stay.surname.begin(), std::find(stay.surname.begin(), stay.surname.end(), '\0'));
  return surname.empty() ? std::string(kNoSurname) : console.shownText(surname);
}

// Reads only the records of the page shown, and finds their stays in
// indexes kept in memory: the list costs the same with ten rooms and stays
// and with a hundred thousand. A search narrows it to the rooms whose type
// contains it, as the lists of stays search their names.
class RoomRows final : public ListRows {
 public:
  RoomRows(const Console& console, std::optional<CalendarDate> tonight)
      : console_(console),
        tonight_(tonight),
        rooms_(console, kRoomRecords, {roomFieldSpan(RoomField::type)},
               [this](std::size_t index, std::string_view bytes) { return shownRow(index, bytes); }) {}

  std::optional<std::size_t> count() override {
    const std::optional<std::size_t> count = rooms_.count();
    if (!count) return failed(rooms_.failure());
    return count;
  }

  std::optional<RowValues> rows(std::size_t first, std::size_t count) override {
    shown_.clear();
    std::optional<RowValues> rows = rooms_.rows(first, count);
    if (!rows) return failed(rooms_.failure());
    if (!stays_.look(rooms_.reader())) return failed(stays_.failure());
    for (std::size_t at = 0; at < rows->size(); ++at) {
      std::vector<std::string>& values = (*rows)[at];
      if (!tonight_) {
        values.insert(values.end(), {std::string(kUnknown), "", std::string(kUnknown)});
        continue;
      }
      addNights(values, shown_[at].first, shown_[at].second, dayNumber(*tonight_));
    }
    return rows;
  }

  std::optional<std::size_t> search(std::string_view typed) override {
    const std::optional<std::size_t> count = rooms_.search(typed);
    if (!count) return failed(rooms_.failure());
    return count;
  }

  std::size_t all() const override { return rooms_.all(); }
  std::string_view searched() const override { return rooms_.searched(); }

  StepFailure failure() const { return failure_; }

 private:
  // The room's own fields; its nights come once the stays are looked at,
  // from its place in the file and its number, kept meanwhile.
  std::vector<std::string> shownRow(std::size_t index, std::string_view bytes) {
    const RoomRecord record = RoomRecord::fromBytes(bytes);
    shown_.emplace_back(index, record.text(RoomField::number));
    std::vector<std::string> values;
    for (RoomField field : kShownFields) values.push_back(console_.shownText(record.text(field)));
    return values;
  }

  // Tonight's state and stay, and the next arrival after tonight. A later
  // room of a shared number has none of its number's stays: it is free.
  void addNights(std::vector<std::string>& values, std::size_t index, const std::string& number,
                 std::int32_t tonight) const {
    const bool holds = stays_.holdsItsNumber(index, number);
    const HeldStay* stay = holds ? stays_.stays().on(number, tonight) : nullptr;
    const HeldStay* next = holds ? stays_.stays().nextArrival(number, tonight + 1) : nullptr;
    values.emplace_back(nightLook(nightState(stay)).word);
    values.push_back(stay ? surnameOf(console_, *stay) : std::string());
    values.push_back(next ? dateText(dateOfDay(next->nights.first)) : std::string());
  }

  std::nullopt_t failed(StepFailure failure) {
    failure_ = failure;
    return std::nullopt;
  }

  const Console& console_;
  std::optional<CalendarDate> tonight_;
  RecordRows rooms_;
  RoomStays stays_;
  std::vector<std::pair<std::size_t, std::string>> shown_;
  StepFailure failure_ = StepFailure::otherError;
};

bool opensPlanning(std::string_view answer) { return answer == kPlanning || answer == "p"; }

// Whether an answer is a registered room's number. A register that cannot
// be read is told by the chooser's own read, so the answer is taken.
bool numbersARoom(const Console& console, std::string_view answer) {
  const std::string number = console.storedText(answer, roomFieldSpan(RoomField::number).width);
  bool found = false;
  const StepOutcome seen =
      readRegister([&](RegisterView& hotel) { found = Occupancy::roomNumbered(hotel, number).has_value(); });
  return found || seen.kind != StepOutcome::committed;
}

}  // namespace

std::optional<std::string> ask(Console& console, const Moment& now, std::span<const ListText> question,
                               std::size_t& page, std::string_view alert, bool offersPlanning) {
  std::vector<ListText> lines(question.begin(), question.end());
  const std::string_view hint = offersPlanning ? kPlanningHint : kSearchHint;
  lines.push_back({(kPageWidth - static_cast<int>(utf8::width(hint))) / 2, hint});
  lines.push_back({(kPageWidth - static_cast<int>(utf8::width(Questionnaire::kGiveUpHint))) / 2,
                   Questionnaire::kGiveUpHint});
  const PagedListScreen::IsAnswer isAnswer = [&console, offersPlanning](std::string_view typed) {
    return typed == Questionnaire::kGiveUp || (offersPlanning && opensPlanning(typed)) ||
           numbersARoom(console, typed);
  };
  for (;;) {
    RoomRows rows(console, now.day);
    std::optional<std::string> answer = PagedListScreen::ask(
        console, {kColumns, "Nombre de Chambres", lines, ListAnswer::line}, rows, page, alert, isAnswer);
    if (!answer) {
      StepFailureNotice::show(console, rows.failure());
      return std::nullopt;
    }
    if (*answer == Questionnaire::kGiveUp) return std::nullopt;
    if (!offersPlanning || !opensPlanning(*answer)) return answer;
    if (!Planning::show(console, now.day)) return std::nullopt;
    alert = {};
  }
}

}  // namespace hotel::RoomList
