/*
 * Closes a stay by staging its move from the stay file to the history, for a departure with a
 * numbered note or a cancellation without one. Both go through close(), and nothing is written
 * until the step commits.
 */
#include "files/stay_closing.h"

#include "files/history_record.h"
#include "files/note_numbers.h"
#include "files/stay_record.h"

namespace hotel::StayClosing {

namespace {

void close(RegisterStep& step, std::size_t index, CalendarDate day, std::string_view note, std::int64_t totalCents,
           std::string_view end) {
  // The record is read before the removal: once the later records move up, this index means
  // another stay.
  const HistoryRecord closed = closedStay(step.record(kStayRecords, index), dateText(day), note, totalCents, end);
  step.append(kHistoryRecords, closed.stored());
  step.remove(kStayRecords, index);
}

}  // namespace

std::string depart(RegisterStep& step, std::size_t index, CalendarDate departure, CalendarDate issued,
                   std::int64_t totalCents, const std::function<std::string(std::string_view number)>& note) {
  // The number is taken first because both the history record and the note's text carry it.
  const std::string number = NoteNumbers::next(step, static_cast<int>(issued.year()));
  close(step, index, departure, number, totalCents, kDeparted);
  step.addNote(number, note(number));
  return number;
}

void cancel(RegisterStep& step, std::size_t index, CalendarDate day) { close(step, index, day, {}, 0, kCancelled); }

}  // namespace hotel::StayClosing
