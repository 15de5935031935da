/*
 * Finds the number the next note takes and keeps the counter that remembers the last one given.
 * The next number is one more than the later of two sources, the history's last note field and the
 * counter's text, and either of them in a form that cannot be read ends the step. The counter's
 * text is written and parsed here, so both sides must agree on its layout to the character.
 * Working out a number stages nothing: the caller stages the counter itself, in the same step.
 */
#include "files/note_numbers.h"

#include <cstdio>
#include <optional>
#include <string_view>
#include <variant>

#include "files/decimal.h"
#include "files/history_record.h"
#include "files/register_names.h"

namespace hotel::NoteNumbers {

namespace {

// As many records as one read of a run brings.
constexpr std::size_t kRunRecords = 64 * 1024 / kHistoryRecords.recordSize;

// The most that six digits hold. A larger order would also make the count of padding zeros in
// numbered wrap around.
constexpr std::int64_t kMostInYear = 999999;

// The note counter's bytes: "AAAA-NNNNNN JJ/MM/AAAA HH:MM:SS".
constexpr std::size_t kCounterSize = 31;

// The note field of the last record of [first, end) that has one.
std::optional<std::string> lastNoteBetween(RegisterView& view, std::size_t first, std::size_t end) {
  const FieldSpan note = historyFieldSpan(HistoryField::note);
  std::optional<std::string> last;
  for (std::size_t index = first; index < end;) {
    // The run starts at record index and may reach past end, so the inner loop checks both bounds.
    const std::string_view run = view.records(kHistoryRecords, index);
    for (std::size_t at = 0; at + kHistoryRecords.recordSize <= run.size() && index < end;
         at += kHistoryRecords.recordSize, ++index) {
      const std::string_view field = run.substr(at + note.offset, note.width);
      // Copied, because the next read may replace the run this view points into. A field filled to
      // its full width has no zero byte and is taken whole.
      if (field.front() != '\0') last = std::string(field.substr(0, field.find('\0')));
    }
  }
  return last;
}

std::optional<std::string> lastNote(RegisterView& view) {
  // Goes back one stretch at a time and stops at the first that has a note. Were a run 100
  // records, a history of 250 would be read as 150 to 249, 50 to 149, then 0 to 49. An empty
  // history skips the loop.
  for (std::size_t end = view.recordCount(kHistoryRecords); end > 0;) {
    const std::size_t first = end > kRunRecords ? end - kRunRecords : 0;
    if (std::optional<std::string> last = lastNoteBetween(view, first, end)) return last;
    end = first;
  }
  return std::nullopt;
}

// Year 2026 and order 42 give "2026-000042". The fixed width is what lets later compare numbers as
// text.
std::string numbered(int year, std::int64_t order) {
  std::string digits = decimalText(order);
  return decimalText(year) + "-" + std::string(6 - digits.size(), '0') + digits;
}

// The later of two note numbers of the form AAAA-NNNNNN: their text
// orders them, year first.
std::optional<std::string> later(std::optional<std::string> one, const std::optional<std::string>& other) {
  if (!one || (other && *other > *one)) return other;
  return one;
}

}  // namespace

std::optional<Given> lastGiven(RegisterView& view) {
  const std::optional<std::string> text = view.lastNoteText();
  if (!text) return std::nullopt;
  // AAAA-NNNNNN JJ/MM/AAAA HH:MM:SS
  if (text->size() != kCounterSize || (*text)[11] != ' ' || (*text)[22] != ' ') {
    throw StepAborted{StepFailure::noteCounter};
  }
  // The number is characters 0 to 10 and the day 12 to 21, with the spaces between them already
  // checked. The time, from 23 on, is not examined.
  const std::string number = text->substr(0, 11);
  const std::variant<CalendarDate, DateRefusal> day = parseDate(std::string_view(*text).substr(12, 10));
  if (!isNoteNumber(number) || !std::holds_alternative<CalendarDate>(day)) {
    throw StepAborted{StepFailure::noteCounter};
  }
  return Given{number, std::get<CalendarDate>(day)};
}

std::string next(RegisterView& view, int year) {
  // Four digits exactly: another width would break both the number's form and its order as text.
  if (year < 1000 || year > 9999) throw StepAborted{StepFailure::noteNumber};
  const std::optional<std::string> inHistory = lastNote(view);
  // Checked before later compares the two as text. The counter's number has passed the same check
  // in lastGiven, so the digits read below are there whichever is chosen.
  if (inHistory && !isNoteNumber(*inHistory)) throw StepAborted{StepFailure::noteNumber};
  const std::optional<Given> given = lastGiven(view);
  const std::optional<std::string> last = later(inHistory, given ? std::optional(given->number) : std::nullopt);
  if (!last) return numbered(year, 1);
  const std::int64_t lastYear = *digitsValue(std::string_view(*last).substr(0, 4));
  const std::int64_t order = *digitsValue(std::string_view(*last).substr(5));
  // With 2025-000310 as the last, 2026 gets 2026-000001, 2025 gets 2025-000311, and 2024 ends the
  // step.
  if (lastYear < year) return numbered(year, 1);
  if (lastYear > year || order >= kMostInYear) throw StepAborted{StepFailure::noteNumber};
  return numbered(year, order + 1);
}

void record(RegisterStep& step, std::string_view number, const Moment& issued) {
  char time[16];
  // The moment counts seconds from midnight: 70200 gives 19:30:00.
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", issued.second / 3600, issued.second / 60 % 60,
                issued.second % 60);
  step.setLastNoteText(std::string(number) + " " + (issued.day ? dateText(*issued.day) : "00/00/0000") + " " + time);
}

}  // namespace hotel::NoteNumbers
