#pragma once

#include <optional>
#include <variant>

#include "clients/stay_choice.h"
#include "console/console.h"
#include "files/calendar.h"

namespace hotel::ExpectedStays {

// The first page's answer: the first night of a new stay, or a booked stay
// expected by today, to check its guest in, as a locked read found it.
using Answer = std::variant<CalendarDate, StayChoice::Chosen>;

// The booked stays expected today or earlier and not yet in, a page at a
// time, and the question: one of their numbers, or the first night of a
// new stay, from today to three years ahead, each wrong answer asked again
// under its red line. Any other answer searches the listed stays by
// surname, first name or phone (paged_list.h). None when given up, or
// when the register could not be read (the notice said why).
std::optional<Answer> ask(Console& console, CalendarDate today);

}  // namespace hotel::ExpectedStays
