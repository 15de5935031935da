#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace hotel::e2e {

// The day the program of every end-to-end test runs on unless the test
// states another: the harness starts it with its clock set there, so that
// no expectation depends on the machine's date.
inline constexpr std::chrono::sys_days kTestDay{std::chrono::year{2027} / 3 / 14};
inline constexpr const char* kTestClock = "2027-03-14 10:00:00";

// JJ/MM/AAAA, by the standard library's calendar rather than the
// program's.
inline std::string dateOf(std::chrono::sys_days day) {
  const std::chrono::year_month_day date{day};
  char text[16];
  std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(date.day()),
                static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
  return text;
}

// The date that many days from the test's day.
inline std::string dayText(int fromTestDay) { return dateOf(kTestDay + std::chrono::days{fromTestDay}); }

}  // namespace hotel::e2e
