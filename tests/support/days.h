#pragma once

#include <chrono>
#include <string>

#include "files/calendar.h"
#include "files/moment.h"
#include "flow/clock.h"

namespace hotel::test {

// The day the unit tests work on, unless a test states another: the
// operations are given it, never the machine's date.
inline constexpr CalendarDate kTestDay{std::chrono::year{2027}, std::chrono::month{3}, std::chrono::day{14}};
inline constexpr Moment kTestMoment{kTestDay, 10 * 3600};

// The day that many days from the test's day, JJ/MM/AAAA.
inline std::string dayText(int fromToday) { return dateText(dateOfDay(dayNumber(kTestDay) + fromToday)); }

// A clock that stands still.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(Moment moment = kTestMoment) : moment_(moment) {}
  Moment now() const override { return moment_; }

 private:
  Moment moment_;
};

}  // namespace hotel::test
