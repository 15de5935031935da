#include "files/note_numbers.h"

#include <optional>
#include <string_view>

#include "files/decimal.h"
#include "files/history_record.h"
#include "files/register_names.h"

namespace hotel::NoteNumbers {

namespace {

// As many records as one read of a run brings.
constexpr std::size_t kRunRecords = 64 * 1024 / kHistoryRecords.recordSize;

constexpr std::int64_t kMostInYear = 999999;

// The note field of the last record of [first, end) that has one.
std::optional<std::string> lastNoteBetween(RegisterView& view, std::size_t first, std::size_t end) {
  const FieldSpan note = historyFieldSpan(HistoryField::note);
  std::optional<std::string> last;
  for (std::size_t index = first; index < end;) {
    const std::string_view run = view.records(kHistoryRecords, index);
    for (std::size_t at = 0; at + kHistoryRecords.recordSize <= run.size() && index < end;
         at += kHistoryRecords.recordSize, ++index) {
      const std::string_view field = run.substr(at + note.offset, note.width);
      if (field.front() != '\0') last = std::string(field.substr(0, field.find('\0')));
    }
  }
  return last;
}

std::optional<std::string> lastNote(RegisterView& view) {
  for (std::size_t end = view.recordCount(kHistoryRecords); end > 0;) {
    const std::size_t first = end > kRunRecords ? end - kRunRecords : 0;
    if (std::optional<std::string> last = lastNoteBetween(view, first, end)) return last;
    end = first;
  }
  return std::nullopt;
}

std::string numbered(int year, std::int64_t order) {
  std::string digits = decimalText(order);
  return decimalText(year) + "-" + std::string(6 - digits.size(), '0') + digits;
}

// The order the history's last note leaves next in `year`.
std::int64_t nextInHistory(RegisterView& view, int year) {
  const std::optional<std::string> last = lastNote(view);
  if (!last) return 1;
  if (!isNoteNumber(*last)) throw StepAborted{StepFailure::noteNumber};
  const std::int64_t lastYear = *digitsValue(std::string_view(*last).substr(0, 4));
  const std::int64_t order = *digitsValue(std::string_view(*last).substr(5));
  if (lastYear < year) return 1;
  if (lastYear > year) throw StepAborted{StepFailure::noteNumber};
  return order + 1;
}

// The first order from `order` on whose note is not kept. The kept notes
// follow one another from the first, so a few looks find it: doubling the
// stride past the last kept, then halving it back.
std::int64_t firstNotKept(RegisterView& view, int year, std::int64_t order) {
  if (order > kMostInYear || !view.noteKept(numbered(year, order))) return order;
  std::int64_t kept = order;
  std::int64_t stride = 1;
  while (kept + stride <= kMostInYear && view.noteKept(numbered(year, kept + stride))) {
    kept += stride;
    stride *= 2;
  }
  for (; stride > 0; stride /= 2) {
    if (kept + stride <= kMostInYear && view.noteKept(numbered(year, kept + stride))) kept += stride;
  }
  return kept + 1;
}

}  // namespace

std::string next(RegisterView& view, int year) {
  if (year < 1000 || year > 9999) throw StepAborted{StepFailure::noteNumber};
  // A history emptied by a new setup in the same year leaves its notes
  // kept: the numbering goes on after them, never over one.
  const std::int64_t order = firstNotKept(view, year, nextInHistory(view, year));
  if (order > kMostInYear) throw StepAborted{StepFailure::noteNumber};
  return numbered(year, order);
}

}  // namespace hotel::NoteNumbers
