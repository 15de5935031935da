/*
 * Gives the date and the second of the day, from the system's local time or from a pinned start
 * that moves on with real time. The constructor reads the start once and notes the real time
 * beside it; now() adds the seconds elapsed since then. Both paths build their date through
 * realDate.
 */
#include "flow/clock.h"

#include <string_view>

#include "files/decimal.h"

namespace hotel {

namespace {

constexpr std::int64_t kDaySeconds = 24 * 3600;

std::optional<std::int64_t> digitsAt(std::string_view text, std::size_t at, std::size_t count) {
  return digitsValue(text.substr(at, count));
}

}  // namespace

Moment momentOf(const std::tm& local) {
  // A leap second counts as the last second of its day.
  const int second = local.tm_sec < 60 ? local.tm_sec : 59;
  return {realDate(local.tm_mday, local.tm_mon + 1, std::int64_t{local.tm_year} + 1900),
          local.tm_hour * 3600 + local.tm_min * 60 + second};
}

std::optional<std::int64_t> testTimeSeconds(const char* text) {
  const std::string_view time(text);
  // The shape is checked before any digits are taken: 19 characters, as in "2024-02-29 23:59:58",
  // so every piece cut below lies inside the text.
  if (time.size() != 19 || time[4] != '-' || time[7] != '-' || time[10] != ' ' || time[13] != ':' ||
      time[16] != ':') {
    return std::nullopt;
  }
  const auto year = digitsAt(time, 0, 4);
  const auto month = digitsAt(time, 5, 2);
  const auto day = digitsAt(time, 8, 2);
  const auto hour = digitsAt(time, 11, 2);
  const auto minute = digitsAt(time, 14, 2);
  const auto second = digitsAt(time, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59) {
    return std::nullopt;
  }
  const std::optional<CalendarDate> date = realDate(*day, *month, *year);
  if (!date) return std::nullopt;
  return std::int64_t{dayNumber(*date)} * kDaySeconds + *hour * 3600 + *minute * 60 + *second;
}

DeskClock::DeskClock(const char* testTime) {
  if (testTime == nullptr) return;
  pinned_ = true;
  start_ = testTimeSeconds(testTime);
  started_ = std::time(nullptr);
}

Moment DeskClock::now() const {
  const std::time_t now = std::time(nullptr);
  if (pinned_) {
    // A pinned start that could not be read gives a default moment, not the real time.
    if (!start_) return {};
    const std::int64_t at = *start_ + (now - started_);
    // Division rounds toward zero, so a negative remainder takes one more day off: -1 gives day -1
    // and second 86399, never a negative second.
    const std::int64_t day = at / kDaySeconds - (at % kDaySeconds < 0 ? 1 : 0);
    const CalendarDate date = dateOfDay(static_cast<std::int32_t>(day));
    return {realDate(static_cast<unsigned>(date.day()), static_cast<unsigned>(date.month()),
                     static_cast<int>(date.year())),
            static_cast<std::int32_t>(at - day * kDaySeconds)};
  }
  // One thread, and the result is copied at once: the shared buffer is safe.
  const std::tm* local = std::localtime(&now);
  if (local == nullptr) return {};
  return momentOf(*local);
}

}  // namespace hotel
