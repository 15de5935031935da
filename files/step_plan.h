#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hotel {

// Bytes a step writes into a file at `offset`: its own, or `moved` bytes
// that the file held at `source` before the step (the records after a
// removed one, moved up).
struct PlannedWrite {
  std::uint64_t offset = 0;
  std::string bytes;
  std::uint64_t source = 0;
  std::uint64_t moved = 0;

  std::uint64_t length() const { return moved > 0 ? moved : bytes.size(); }
};

// One data file as a step leaves it: the writes in their order, then the
// file cut to `after` bytes. A counter is one write of its whole text.
struct PlannedFile {
  std::string name;
  bool existed = true;  // false: the step creates it
  std::uint64_t before = 0;
  std::uint64_t after = 0;
  unsigned mode = 0;  // what it is created with, whatever the umask
  std::vector<PlannedWrite> writes;
};

// A record file the step empties, its records kept: the file itself takes
// the copy's name, and a new empty file takes its own.
struct PlannedCopy {
  std::string source;
  std::string copy;
};

// What one step does to the files, as its journal records it.
struct StepPlan {
  std::vector<PlannedFile> files;
  std::vector<PlannedCopy> copies;
};

// The journal of a step, as written and as read back (README, "The
// journal"):
//   "hotel journal 2\n"
//   the head's length (8 bytes, little-endian) and the head: the plan
//     without the bytes it writes
//   the bytes of every write, in the plan's order
//   a checksum of all that precedes it (8 bytes)
// A journal is whole, and its step decided, exactly when its length and
// checksum agree with its head.
std::string journalHead(const StepPlan& plan);

// A checksum fed a run at a time: a journal of megabytes is summed as it
// is written, at the speed of memory.
class JournalSum {
 public:
  void add(std::string_view bytes);
  std::uint64_t value() const;

 private:
  void mix(std::uint64_t word);

  std::uint64_t hash_ = 0x9E3779B97F4A7C15ull;
  std::uint64_t length_ = 0;
  unsigned char pending_[8] = {};
  std::size_t pendingSize_ = 0;
};

// The checksum's 8 bytes as the journal ends with them.
std::string sumBytes(std::uint64_t sum);

enum class JournalHead {
  whole,    // a head of ours, and the journal as long as it says
  torn,     // a journal of ours not finished: no data file was touched yet
  foreign,  // not a journal this program writes
};

// A journal's first bytes, enough to tell its kind and its head's length.
inline constexpr std::size_t kJournalStart = 24;
// Where the head ends, from the first kJournalStart bytes: 0 for a journal
// that is not ours, or one whose head is out of all proportion.
std::uint64_t journalHeadEnd(std::string_view start);

// The plan from a journal's bytes up to journalHeadEnd; `size` is the
// journal's whole length. On `whole`, `dataStart` is where the bytes of
// its writes begin. The checksum is the caller's to check.
JournalHead readJournalHead(std::string_view head, std::uint64_t size, StepPlan& plan, std::uint64_t& dataStart);

}  // namespace hotel
