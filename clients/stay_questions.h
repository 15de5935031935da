#pragma once

#include <optional>

#include "clients/stay_answers.h"
#include "console/console.h"
#include "files/calendar.h"
#include "files/stay_record.h"

namespace hotel::StayQuestions {

// A new stay's questions from its first night on, one page each, in order:
// the number of nights, the number of guests, the room (among those free
// for every night and large enough), the surname, the first name, the
// phone; each answer a whole line of its page's own, each wrong answer
// asked again under a red line that says why. None when the clerk gave up
// with "*" or the register could not be read, having changed nothing on
// disk.
std::optional<StayAnswers::Answers> askNew(Console& console, CalendarDate arrival);

// The same pages for an edit of `stay`, its arrival first, each showing the
// stay's value, which "=" keeps. A booking's new arrival is not before
// today nor more than three years ahead; a stay in the house cannot
// arrive after today, and new dates must keep it in the house tonight. A
// new room brings its price as the rate.
std::optional<StayAnswers::Answers> askEdit(Console& console, const StayRecord& stay, CalendarDate today);

}  // namespace hotel::StayQuestions
