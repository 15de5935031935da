#include "files/stay_closing.h"

#include <variant>

#include "files/decimal.h"
#include "files/history_record.h"
#include "files/note_numbers.h"
#include "files/register_names.h"
#include "files/stay_record.h"

namespace hotel::StayClosing {

namespace {

void close(RegisterStep& step, std::size_t index, CalendarDate day, std::string_view note, std::int64_t totalCents,
           std::string_view end) {
  const HistoryRecord closed = closedStay(step.record(kStayRecords, index), dateText(day), note, totalCents, end);
  step.append(kHistoryRecords, closed.stored());
  step.remove(kStayRecords, index);
}

}  // namespace

std::string depart(RegisterStep& step, std::size_t index, CalendarDate departure, CalendarDate issued,
                   std::int64_t totalCents, const std::function<std::string(std::string_view number)>& note) {
  const std::string number = NoteNumbers::next(step, static_cast<int>(issued.year()));
  close(step, index, departure, number, totalCents, kDeparted);
  step.addNote(number, note(number));
  return number;
}

void cancel(RegisterStep& step, std::size_t index, CalendarDate day) { close(step, index, day, {}, 0, kCancelled); }

std::optional<CalendarDate> lastClosingDay(RegisterView& view) {
  const std::size_t count = view.recordCount(kHistoryRecords);
  if (count == 0) return std::nullopt;
  const HistoryRecord last = HistoryRecord::fromBytes(view.record(kHistoryRecords, count - 1));
  const std::variant<CalendarDate, DateRefusal> kept = parseDate(last.text(HistoryField::departure));
  const CalendarDate* day = std::get_if<CalendarDate>(&kept);
  if (day == nullptr) return std::nullopt;
  const std::string note = last.text(HistoryField::note);
  if (!isNoteNumber(note)) return *day;
  const std::optional<CalendarDate> yearStart = realDate(1, 1, *digitsValue(std::string_view(note).substr(0, 4)));
  return yearStart && *yearStart > *day ? *yearStart : *day;
}

}  // namespace hotel::StayClosing
