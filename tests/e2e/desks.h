#pragma once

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

}  // namespace hotel::e2e
