#pragma once

#include <string>

#include "files/register_step.h"

// Notes are numbered AAAA-NNNNNN: the year of issue, then their order in
// that year from 000001, with no gap and no number given twice, whatever
// the desks and the kills. The next number comes from the history itself,
// read in the step that appends the note's stay to it, under the lock: no
// counter of its own to keep in step with it.
namespace hotel::NoteNumbers {

// The number of the next note issued in `year`: one more than the last
// note number of the history, or 000001 when that is of an earlier year or
// there is none. Read backwards from the history's end, a run at a time:
// the cost grows with the cancellations since the last note, never with
// the history's length. Rather than ever give a number twice, the step
// ends (StepAborted, noteNumber) when the last note number is not of the
// form AAAA-NNNNNN (a hand edit), is of a later year (a clock set back),
// or was the year's 999999th.
std::string next(RegisterView& view, int year);

}  // namespace hotel::NoteNumbers
