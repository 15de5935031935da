#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

#include "files/moment.h"

namespace hotel {

// Where the program learns the time: the menus ask it once for each
// operation they start, the start once for its own steps. Unit tests give
// one that stands still on the day they state.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual Moment now() const = 0;
};

// The name of the setting that starts the desk's clock at another time,
// for the end-to-end tests: "AAAA-MM-JJ HH:MM:SS", local time.
inline constexpr const char* kTestClockSetting = "HOTEL_TEST_CLOCK";

// The desk's own clock, in local time: the one place that reads it. Given
// a test time, it starts there and runs on as the desk's clock does; a
// test time it cannot read gives no day, so that no test runs on the
// machine's date unawares.
class DeskClock final : public Clock {
 public:
  explicit DeskClock(const char* testTime = nullptr);
  Moment now() const override;

 private:
  bool pinned_ = false;
  // The test time as seconds of the local day count, when it was read.
  std::optional<std::int64_t> start_;
  std::time_t started_ = 0;
};

// The moment of a local time as the C library splits it.
Moment momentOf(const std::tm& local);

// A test time "AAAA-MM-JJ HH:MM:SS" as the days since 1970 times 86 400
// plus its second within the day; none when it is not of that form or
// names no day of the calendar.
std::optional<std::int64_t> testTimeSeconds(const char* text);

}  // namespace hotel
