#pragma once

#include <string>

#include "files/history_record.h"
#include "support/stay_fixture.h"

namespace hotel::test {

// How a closed stay ended, for its 127 bytes in the history.
struct Closing {
  std::string departure = "04/03/2026";
  std::string note = "";
  std::int64_t total = 0;
  std::string end = "D";
};

inline std::string historyBytes(const StayFields& stay, const Closing& closing) {
  return std::string(closedStay(stayBytes(stay), closing.departure, closing.note, closing.total, closing.end).stored());
}

// A departure with its note, and a cancellation.
inline std::string departedWith(const std::string& stay, const std::string& note) {
  return historyBytes({.stay = stay}, {.note = note, .total = 24000});
}

inline std::string cancelled(const std::string& stay) {
  return historyBytes({.stay = stay, .state = "R"}, {.end = "A"});
}

}  // namespace hotel::test
