#pragma once

#include <chrono>
#include <optional>

#include "hotel_register.h"
#include "test_day.h"

namespace hotel::e2e {

// Copies of the program at their desks in one hotel.
struct Desks {
  const char* name;
  int desks;
  int operationsEach;
  bool oneKilledSometimes;  // the first desk's program, now and then during an operation
};

// Each desk in its own terminal, all in one directory, at once through
// random registrations, capacity changes, room edits and removals,
// arrivals, departures and profile edits; then the files are checked,
// after a start, against what every desk was shown.
void runDesksAtOnce(const Desks& desks);

// Desks each with guests of their own who leave today, all at once, the
// first desk's program killed now and then: every guest once in the
// history, every note number from 000001 on with its kept note, none
// skipped, none twice. The desks' clocks start at `clock`, on `day`: one
// a few seconds before midnight takes the departures into the next day,
// numbered from 000001 again when that is a new year. With `halfway`,
// each desk's second half of departures waits until that long after its
// program's start. The files after.
HotelFiles runDeparturesAtOnce(int desks, int guestsEach, bool oneKilledSometimes, const char* clock = kTestClock,
                               std::chrono::sys_days day = kTestDay,
                               std::optional<std::chrono::seconds> halfway = std::nullopt);

}  // namespace hotel::e2e
