#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "files/calendar.h"

namespace hotel {

// When an operation works: the desk's clock read once as it starts
// (flow/clock.h), so that all its pages and its step see one day.
struct Moment {
  // None when the clock's date is not one of the calendar's years.
  std::optional<CalendarDate> day;
  // The local time within the day, 0 to 86 399.
  std::int32_t second = 0;
};

// A moment at the start of `day`, then `second` seconds in.
inline Moment momentOf(CalendarDate day, std::int32_t second = 0) { return {day, second}; }

// The moment as a file name says it: 2026-12-18-193000, or
// 0000-00-00-193000 when its day is not known.
std::string stamp(const Moment& moment);

}  // namespace hotel
