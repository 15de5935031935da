#include "files/step_plan.h"

namespace hotel {

namespace {

constexpr std::string_view kMagic = "hotel journal 1\n";
constexpr std::string_view kCommitted = "committed";

// FNV-1a: enough to tell a journal cut short or torn by a crash.
std::uint64_t checksum(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

void putNumber(std::string& out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void putText(std::string& out, std::string_view text) {
  putNumber(out, text.size());
  out += text;
}

// Reads what putNumber and putText wrote; fails on bytes that run out.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool number(std::uint64_t& value) {
    if (bytes_.size() < 8) return false;
    value = 0;
    for (int i = 7; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes_[static_cast<std::size_t>(i)]);
    bytes_.remove_prefix(8);
    return true;
  }

  bool text(std::string& value) {
    std::uint64_t size = 0;
    if (!number(size) || size > bytes_.size()) return false;
    value.assign(bytes_.substr(0, size));
    bytes_.remove_prefix(size);
    return true;
  }

  bool count(std::uint64_t& value) { return number(value) && value <= bytes_.size(); }

 private:
  std::string_view bytes_;
};

bool parsePlan(std::string_view body, StepPlan& plan) {
  Reader in(body);
  std::uint64_t n = 0, flag = 0, mode = 0;
  if (!in.count(n)) return false;
  plan.records.resize(n);
  for (PlannedRecords& r : plan.records) {
    if (!in.text(r.name) || !in.number(flag) || !in.number(r.before) || !in.number(r.from) || !in.text(r.tail) ||
        !in.number(mode)) {
      return false;
    }
    r.existed = flag != 0;
    r.mode = static_cast<unsigned>(mode);
  }
  if (!in.count(n)) return false;
  plan.counters.resize(n);
  for (PlannedCounter& c : plan.counters) {
    if (!in.text(c.name) || !in.text(c.bytes)) return false;
  }
  if (!in.count(n)) return false;
  plan.copies.resize(n);
  for (PlannedCopy& c : plan.copies) {
    if (!in.text(c.source) || !in.text(c.copy) || !in.number(mode)) return false;
    c.mode = static_cast<unsigned>(mode);
  }
  return true;
}

}  // namespace

std::string journalText(const StepPlan& plan) {
  std::string out(kMagic);
  std::string body;
  putNumber(body, plan.records.size());
  for (const PlannedRecords& r : plan.records) {
    putText(body, r.name);
    putNumber(body, r.existed ? 1 : 0);
    putNumber(body, r.before);
    putNumber(body, r.from);
    putText(body, r.tail);
    putNumber(body, r.mode);
  }
  putNumber(body, plan.counters.size());
  for (const PlannedCounter& c : plan.counters) {
    putText(body, c.name);
    putText(body, c.bytes);
  }
  putNumber(body, plan.copies.size());
  for (const PlannedCopy& c : plan.copies) {
    putText(body, c.source);
    putText(body, c.copy);
    putNumber(body, c.mode);
  }
  putText(out, body);
  putNumber(out, checksum(out));
  return out;
}

std::string commitMark(std::string_view journal) {
  std::string mark(kCommitted);
  putNumber(mark, checksum(journal));
  return mark;
}

JournalContent parseJournal(std::string_view bytes) {
  JournalContent content;
  if (bytes.substr(0, kMagic.size()) != kMagic) return content;
  Reader in(bytes.substr(kMagic.size()));
  std::string body;
  std::uint64_t sum = 0;
  if (!in.text(body) || !in.number(sum)) return content;
  const std::size_t length = kMagic.size() + 8 + body.size() + 8;
  const std::string_view journal = bytes.substr(0, length);
  if (checksum(journal.substr(0, length - 8)) != sum) return content;
  StepPlan plan;
  if (!parsePlan(body, plan)) return content;
  content.plan = std::move(plan);
  content.committed = bytes.substr(length) == commitMark(journal);
  return content;
}

}  // namespace hotel
