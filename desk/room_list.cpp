#include "desk/room_list.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "console/page.h"
#include "files/calendar.h"
#include "files/record_reader.h"
#include "files/register_step.h"
#include "files/room_record.h"
#include "files/room_stays.h"
#include "desk/night_states.h"
#include "desk/planning.h"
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
// and with a hundred thousand.
class RoomRows final : public ListRows {
 public:
  explicit RoomRows(const Console& console) : console_(console) {}

  std::optional<std::size_t> count() override {
    if (!rooms_.look()) return failed(rooms_.failure());
    return rooms_.count();
  }

  std::optional<RowValues> rows(std::size_t first, std::size_t count) override {
    std::string bytes;
    if (!rooms_.read(first, count, bytes)) return failed(rooms_.failure());
    if (!stays_.look(rooms_)) return failed(stays_.failure());
    const std::optional<CalendarDate> date = today();
    RowValues rows;
    for (std::size_t at = 0; at < bytes.size(); at += RoomRecord::kSize) {
      const RoomRecord record = RoomRecord::fromBytes(std::string_view(bytes).substr(at, RoomRecord::kSize));
      std::vector<std::string>& values = rows.emplace_back();
      for (RoomField field : kShownFields) values.push_back(console_.shownText(record.text(field)));
      if (!date) {
        values.insert(values.end(), {std::string(kUnknown), "", std::string(kUnknown)});
        continue;
      }
      addNights(values, first + at / RoomRecord::kSize, record.text(RoomField::number), dayNumber(*date));
    }
    return rows;
  }

  StepFailure failure() const { return failure_; }

 private:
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
  RecordReader rooms_{kRoomRecords};
  RoomStays stays_;
  StepFailure failure_ = StepFailure::otherError;
};

bool opensPlanning(std::string_view answer) { return answer == kPlanning || answer == "p"; }

}  // namespace

std::optional<std::string> ask(Console& console, std::span<const ListText> question, std::size_t& page,
                               std::string_view alert, ListAnswer reading, bool offersPlanning) {
  std::vector<ListText> lines(question.begin(), question.end());
  if (offersPlanning) lines.push_back({(kPageWidth - static_cast<int>(utf8::width(kPlanningHint))) / 2, kPlanningHint});
  for (;;) {
    RoomRows rows(console);
    std::optional<std::string> answer =
        PagedListScreen::ask(console, {kColumns, "Nombre de Chambres", lines, reading}, rows, page, alert);
    if (!answer) {
      StepFailureNotice::show(console, rows.failure());
      return std::nullopt;
    }
    if (!offersPlanning || !opensPlanning(*answer)) return answer;
    if (!Planning::show(console)) return std::nullopt;
    alert = {};
  }
}

}  // namespace hotel::RoomList
