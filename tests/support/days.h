#pragma once

#include <string>

#include "files/calendar.h"

namespace hotel::test {

// The day that many days from today on the local clock, JJ/MM/AAAA.
inline std::string dayText(int fromToday) { return dateText(dateOfDay(dayNumber(*today()) + fromToday)); }

}  // namespace hotel::test
