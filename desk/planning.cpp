#include "desk/planning.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "console/columns.h"
#include "console/framed_screen.h"
#include "console/paged_list.h"
#include "files/record_reader.h"
#include "files/room_record.h"
#include "files/room_stays.h"
#include "desk/date_answer.h"
#include "desk/night_states.h"
#include "desk/step_failure_notice.h"
#include "text/utf8.h"

namespace hotel::Planning {

namespace {

constexpr int kNights = 14;
constexpr int kWeek = 7;
constexpr std::size_t kRoomsPerPage = 9;

// From the top: the title, the heading of the nights, the rooms, where the
// page stands, the legend, the alert and the two lines of answers.
constexpr int kTitleLine = 1;
constexpr int kHeadingLine = 3;
constexpr int kFirstRoomLine = 4;
constexpr int kPositionLine = 14;
constexpr int kLegendLine = 15;
constexpr int kAlertLine = 16;

const PageLine kAnswers[] = {
    centredLine(17, "Tapez une date (JJ/MM/AAAA) ou J pour aujourd'hui, * pour revenir"),
    centredLine(18, "Tapez > ou < pour la semaine suivante ou précédente, + ou - pour la page"),
};

constexpr std::string_view kBack = "*";
constexpr std::string_view kNextWeek = ">";
constexpr std::string_view kPreviousWeek = "<";

constexpr std::string_view kWrongAnswer = "Votre choix est incorrect : tapez une date, J, >, <, +, - ou *";

// The number and the type cut to its column; each night is a cell of four
// page cells from kFirstNight on: a blank, then two cells under the day's
// two digits. Nothing reaches the page's last cell.
constexpr Column kRoomColumns[] = {{1, 6, "Numéro"}, {8, 10, "Type", true}};
constexpr int kFirstNight = 19;
constexpr int kNightWidth = 4;
static_assert(kFirstNight + kNights * kNightWidth < kPageWidth);

// A later room of a shared number holds none of its number's stays, and a
// room with no number none at all: their nights are not free to book.
constexpr std::string_view kSharedNumber = "Même numéro qu'une Chambre précédente : aucun Séjour";
constexpr std::string_view kNoNumber = "Chambre sans numéro : aucun Séjour";

constexpr Column kPositionColumns[] = {{3, 30}, {40, 36}};

// The calendar's days: no start moves out of them.
const std::int32_t kFirstDay =
    dayNumber(CalendarDate{std::chrono::year{1900}, std::chrono::January, std::chrono::day{1}});
const std::int32_t kLastDay =
    dayNumber(CalendarDate{std::chrono::year{9999}, std::chrono::December, std::chrono::day{31}});

// Lundi to dimanche, as a French calendar heads its columns.
char weekdayInitial(std::int32_t day) {
  static constexpr char kInitials[] = "DLMMJVS";
  return kInitials[std::chrono::weekday{std::chrono::sys_days{std::chrono::days{day}}}.c_encoding()];
}

std::string twoDigits(unsigned value) {
  return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// A line of page cells: the text padded with spaces up to cell `cells`.
std::string paddedTo(std::string text, int cells) {
  const auto width = static_cast<int>(utf8::width(text));
  if (width < cells) text.append(static_cast<std::size_t>(cells - width), ' ');
  return text;
}

std::string headingText(std::int32_t first) {
  std::string text = paddedTo(headingLine(kRoomColumns), kFirstNight);
  for (std::int32_t night = first; night < first + kNights; ++night) {
    text += weekdayInitial(night);
    text += twoDigits(static_cast<unsigned>(dateOfDay(night).day())) + " ";
  }
  return text;
}

struct RoomRow {
  std::string text;
  std::vector<ColouredPart> parts;
};

RoomRow roomRow(const Console& console, const RoomRecord& room, std::size_t index, const RoomStays& stays,
                std::int32_t first) {
  const std::string number = room.text(RoomField::number);
  const std::string values[] = {console.shownText(number), console.shownText(room.text(RoomField::type))};
  RoomRow row{paddedTo(columnLine(kRoomColumns, values), kFirstNight), {}};
  if (number.empty()) {
    row.text += kNoNumber;
  } else if (!stays.holdsItsNumber(index, number)) {
    row.text += kSharedNumber;
  } else {
    for (int night = 0; night < kNights; ++night) {
      const NightLook& look = nightLook(nightState(stays.stays().on(number, first + night)));
      const int cell = kFirstNight + night * kNightWidth + 1;
      row.text += " " + std::string(look.cell) + " ";
      row.parts.push_back({cell, cell + static_cast<int>(look.cell.size()), look.colour});
    }
  }
  return row;
}

// "PP : présent", and the others, each state's cell in its colour.
void addLegend(PageLines& page) {
  std::string text;
  std::vector<ColouredPart> parts;
  for (const NightLook& look : kNightLooks) {
    if (!text.empty()) text += "     ";
    const int at = static_cast<int>(utf8::width(text));
    parts.push_back({at, at + static_cast<int>(look.cell.size()), look.colour});
    text += std::string(look.cell) + " : " + std::string(look.word);
  }
  const int indent = (kPageWidth - static_cast<int>(utf8::width(text))) / 2;
  for (ColouredPart& part : parts) {
    part.from += indent;
    part.to += indent;
  }
  page.add({.number = kLegendLine, .indent = indent}, std::move(text), std::move(parts));
}

struct View {
  std::int32_t first;
  std::size_t page = 0;
  std::string alert;
};

// The page of the view, read afresh; false when the register could not be
// read, its notice shown.
bool showPage(Console& console, RecordReader& rooms, RoomStays& stays, View& view) {
  if (!rooms.look()) {
    StepFailureNotice::show(console, rooms.failure());
    return false;
  }
  const ListPage shown = listPage(rooms.count(), kRoomsPerPage, view.page);
  view.page = shown.page;
  std::string bytes;
  if (!rooms.read(shown.first, shown.count, bytes)) {
    StepFailureNotice::show(console, rooms.failure());
    return false;
  }
  if (!stays.look(rooms)) {
    StepFailureNotice::show(console, stays.failure());
    return false;
  }
  PageLines page(kAnswers);
  page.addCentred(kTitleLine, "Planning des Chambres du " + dateText(dateOfDay(view.first)) + " au " +
                                  dateText(dateOfDay(view.first + kNights - 1)));
  page.add({.number = kHeadingLine, .indent = 0}, headingText(view.first));
  int number = kFirstRoomLine;
  for (std::size_t at = 0; at < bytes.size(); at += RoomRecord::kSize) {
    const RoomRecord room = RoomRecord::fromBytes(std::string_view(bytes).substr(at, RoomRecord::kSize));
    RoomRow row = roomRow(console, room, shown.first + at / RoomRecord::kSize, stays, view.first);
    page.add({.number = number++, .indent = 0}, std::move(row.text), std::move(row.parts));
  }
  const std::string position[] = {
      "Page " + std::to_string(shown.page + 1) + " sur " + std::to_string(shown.pages),
      "Nombre de Chambres : " + std::to_string(rooms.count()),
  };
  page.add({.number = kPositionLine, .indent = 0}, columnLine(kPositionColumns, position));
  addLegend(page);
  if (!view.alert.empty()) page.addCentred(kAlertLine, view.alert, true);
  FramedScreen::show(console, page.page());
  return true;
}

std::int32_t withinCalendar(std::int64_t day) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(day, kFirstDay, kLastDay));
}

// Takes one answer into the view: false when it leaves the planning.
bool take(View& view, std::optional<CalendarDate> today, const std::string& answer) {
  view.alert.clear();
  if (answer == kBack) return false;
  if (answer == kNextWeek || answer == kPreviousWeek) {
    view.first = withinCalendar(std::int64_t{view.first} + (answer == kNextWeek ? kWeek : -kWeek));
  } else if (answer == PagedListScreen::kNextPage) {
    ++view.page;
  } else if (answer == PagedListScreen::kPreviousPage) {
    if (view.page > 0) --view.page;
  } else {
    std::variant<CalendarDate, std::string> date = DateAnswer::read(answer, kWrongAnswer, today);
    if (const CalendarDate* day = std::get_if<CalendarDate>(&date)) {
      view.first = dayNumber(*day);
    } else {
      view.alert = std::move(std::get<std::string>(date));
    }
  }
  return true;
}

bool run(Console& console, std::optional<CalendarDate> today, View view) {
  RecordReader rooms(kRoomRecords);
  RoomStays stays;
  for (;;) {
    if (!showPage(console, rooms, stays, view)) return false;
    if (!take(view, today, console.freshLine())) return true;
  }
}

}  // namespace

bool show(Console& console, std::optional<CalendarDate> today) {
  if (!today) return run(console, today, {.first = kFirstDay, .page = 0, .alert = std::string(DateAnswer::kNoToday)});
  return showFrom(console, today, *today);
}

bool showFrom(Console& console, std::optional<CalendarDate> today, CalendarDate first) {
  return run(console, today, {.first = withinCalendar(dayNumber(first)), .alert = {}});
}

}  // namespace hotel::Planning
