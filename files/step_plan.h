#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hotel {

// A record file changed in place: from `from` on, its bytes become `tail`.
struct PlannedRecords {
  std::string name;
  bool existed = true;  // false: the step creates it
  std::uint64_t before = 0;  // its size before the step
  std::uint64_t from = 0;
  std::string tail;
  unsigned mode = 0;

  std::uint64_t after() const { return from + tail.size(); }
};

// A counter file replaced whole through its temporary.
struct PlannedCounter {
  std::string name;
  std::string bytes;
};

// A copy that keeps a record file's old content before it is emptied.
struct PlannedCopy {
  std::string source;
  std::string copy;
  unsigned mode = 0;
};

// What one step does to the files, as its journal records it.
struct StepPlan {
  std::vector<PlannedRecords> records;
  std::vector<PlannedCounter> counters;
  std::vector<PlannedCopy> copies;
};

// The journal's bytes before its commit mark, checksum included.
std::string journalText(const StepPlan& plan);
// What is appended to a journal once the step is decided.
std::string commitMark(std::string_view journal);

struct JournalContent {
  std::optional<StepPlan> plan;  // none when the journal is torn
  bool committed = false;
};
JournalContent parseJournal(std::string_view bytes);

}  // namespace hotel
