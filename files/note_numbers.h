#pragma once

#include <optional>
#include <string>

#include "files/calendar.h"
#include "files/moment.h"
#include "files/register_step.h"

// Notes are numbered AAAA-NNNNNN: the year of issue, then their order in
// that year from 000001, with no gap and no number given twice, whatever
// the desks and the kills. The next number comes from the register's own
// records of the numbers given, read in the step that issues the note,
// under the lock: the history's last note number and the note counter
// (note.num), which a new setup keeps. Never from what the notes folder
// holds: a file there cannot bend the numbering.
namespace hotel::NoteNumbers {

// The last note given, as the note counter keeps it.
struct Given {
  std::string number;
  CalendarDate day;
};

// The note counter's note; none when the file is missing (a register of
// an older version). One that holds no note number and day of issue ends
// the step (StepAborted, noteCounter).
std::optional<Given> lastGiven(RegisterView& view);

// The number of the next note issued in `year`: one more than the later of
// the history's last note number and the counter's, or 000001 when that is
// of an earlier year or there is none. The history is read backwards from
// its end, a run at a time: the cost grows with the cancellations since
// the last note, never with the history's length. Rather than ever give a
// number twice, the step ends (StepAborted, noteNumber) when the history's
// last note number is not of the form AAAA-NNNNNN (a hand edit), either is
// of a later year (a clock set back), or it was the year's 999999th.
std::string next(RegisterView& view, int year);

// Stages the note counter: `number`, issued at `issued`.
void record(RegisterStep& step, std::string_view number, const Moment& issued);

}  // namespace hotel::NoteNumbers
