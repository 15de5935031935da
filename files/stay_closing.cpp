/*
 * Closing a stay stages a history record and the removal of the stay's own record, so the step
 * makes both or neither. A departure adds a note and updates its counter; a cancellation does
 * neither. The last closing day is read back from that counter and the history's end.
 */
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
  // Copied before the removal: once the later records move up, `index` names the next stay.
  const HistoryRecord closed = closedStay(step.record(kStayRecords, index), dateText(day), note, totalCents, end);
  step.append(kHistoryRecords, closed.stored());
  step.remove(kStayRecords, index);
}

}  // namespace

void depart(RegisterStep& step, std::size_t index, CalendarDate departure, const Moment& issued,
            std::string_view number, std::int64_t totalCents, const std::string& note) {
  close(step, index, departure, number, totalCents, kDeparted);
  step.addNote(number, note);
  NoteNumbers::record(step, number, issued);
}

void cancel(RegisterStep& step, std::size_t index, CalendarDate day) { close(step, index, day, {}, 0, kCancelled); }

std::optional<CalendarDate> lastClosingDay(RegisterView& view) {
  std::optional<CalendarDate> latest;
  const auto take = [&latest](std::optional<CalendarDate> day) {
    if (day && (!latest || dayNumber(*day) > dayNumber(*latest))) latest = day;
  };
  if (const std::optional<NoteNumbers::Given> given = NoteNumbers::lastGiven(view)) take(given->day);
  const std::size_t count = view.recordCount(kHistoryRecords);
  if (count == 0) return latest;
  // Closings append to the history, so its last record is the latest one closed.
  const HistoryRecord last = HistoryRecord::fromBytes(view.record(kHistoryRecords, count - 1));
  const std::variant<CalendarDate, DateRefusal> kept = parseDate(last.text(HistoryField::departure));
  if (const CalendarDate* day = std::get_if<CalendarDate>(&kept)) take(*day);
  const std::string note = last.text(HistoryField::note);
  // A departure on 31 December 2025 with note 2026-000001 raises the day to 1 January 2026; a
  // cancellation's empty note adds nothing.
  if (isNoteNumber(note)) take(realDate(1, 1, *digitsValue(std::string_view(note).substr(0, 4))));
  return latest;
}

}  // namespace hotel::StayClosing
