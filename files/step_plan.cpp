/*
 * Turns a StepPlan into a journal's head and back, and computes the checksum that closes the
 * journal. On disk come the magic text, the head's length, the head, the writes' bytes in plan
 * order and an 8-byte sum. A reader asks journalHeadEnd how far to read, then gives those bytes to
 * readJournalHead, which fills the plan and judges the file's size. Comparing the sum is left to
 * the caller.
 */
#include "files/step_plan.h"

namespace hotel {

namespace {

constexpr std::string_view kMagic = "hotel journal 2\n";
static_assert(kMagic.size() + 8 == kJournalStart);

// A head names a few files and their writes: a few hundred bytes.
constexpr std::uint64_t kMostHead = 1 << 20;

void putNumber(std::string& out, std::uint64_t value) {
  // Low byte first on every machine: 258 is stored as 02 01 and six zero bytes.
  for (int i = 0; i < 8; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void putText(std::string& out, std::string_view text) {
  putNumber(out, text.size());
  out += text;
}

// Needs at least 8 bytes, which callers check first. The unsigned cast keeps a byte of 0x80 or
// more from spreading its sign over the higher bits.
std::uint64_t numberAt(std::string_view bytes) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
  return value;
}

// Reads what putNumber and putText wrote; fails on bytes that run out.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool number(std::uint64_t& value) {
    if (bytes_.size() < 8) return false;
    value = numberAt(bytes_);
    bytes_.remove_prefix(8);
    return true;
  }

  bool text(std::string& value) {
    std::uint64_t size = 0;
    // The size is checked before use, since substr would quietly shorten the text and
    // remove_prefix must not pass the end.
    if (!number(size) || size > bytes_.size()) return false;
    value.assign(bytes_.substr(0, size));
    bytes_.remove_prefix(size);
    return true;
  }

  // A count of entries of at least 8 bytes each: never more than are left.
  bool count(std::uint64_t& value) { return number(value) && value <= bytes_.size() / 8; }

  bool atEnd() const { return bytes_.empty(); }

 private:
  std::string_view bytes_;
};

// The order of the fields is the format: parseHead reads the same sequence, so the two change
// together.
std::string headOf(const StepPlan& plan) {
  std::string head;
  putNumber(head, plan.files.size());
  for (const PlannedFile& f : plan.files) {
    putText(head, f.name);
    putNumber(head, f.existed ? 1 : 0);
    putNumber(head, f.before);
    putNumber(head, f.after);
    putNumber(head, f.mode);
    putNumber(head, f.writes.size());
    for (const PlannedWrite& w : f.writes) {
      putNumber(head, w.offset);
      putNumber(head, w.length());
    }
  }
  putNumber(head, plan.copies.size());
  for (const PlannedCopy& c : plan.copies) {
    putText(head, c.source);
    putText(head, c.copy);
  }
  return head;
}

// The plan is filled as the head is read, so after a false it may hold only a part.
bool parseHead(std::string_view head, StepPlan& plan, std::uint64_t& dataBytes) {
  Reader in(head);
  std::uint64_t n = 0, flag = 0, mode = 0, writes = 0;
  if (!in.count(n)) return false;
  plan.files.resize(n);
  dataBytes = 0;
  for (PlannedFile& f : plan.files) {
    if (!in.text(f.name) || !in.number(flag) || !in.number(f.before) || !in.number(f.after) || !in.number(mode) ||
        !in.count(writes)) {
      return false;
    }
    f.existed = flag != 0;
    f.mode = static_cast<unsigned>(mode & 0777u);
    f.writes.resize(writes);
    for (PlannedWrite& w : f.writes) {
      // Read back, every write's bytes are in the journal: `moved` only
      // says how many.
      if (!in.number(w.offset) || !in.number(w.moved) || w.moved > kMostHead * kMostHead) return false;
      // Cannot overflow: a head of at most 2^20 bytes has room for fewer than 2^16 writes, each of
      // at most 2^40 bytes.
      dataBytes += w.moved;
    }
  }
  if (!in.count(n)) return false;
  plan.copies.resize(n);
  for (PlannedCopy& c : plan.copies) {
    if (!in.text(c.source) || !in.text(c.copy)) return false;
  }
  return in.atEnd();
}

std::uint64_t rotateLeft(std::uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

}  // namespace

std::string journalHead(const StepPlan& plan) {
  const std::string head = headOf(plan);
  std::string out(kMagic);
  putNumber(out, head.size());
  return out + head;
}

void JournalSum::mix(std::uint64_t word) {
  hash_ ^= word * 0xFF51AFD7ED558CCDull;
  hash_ = rotateLeft(hash_, 29) * 0xC4CEB9FE1A85EC53ull;
}

// The sum does not depend on how the bytes are split between calls, as writer and checker cut them
// differently. With 3 bytes pending and 10 added, 5 complete a word and the other 5 wait.
void JournalSum::add(std::string_view bytes) {
  length_ += bytes.size();
  while (!bytes.empty() && pendingSize_ > 0 && pendingSize_ < 8) {
    pending_[pendingSize_++] = static_cast<unsigned char>(bytes.front());
    bytes.remove_prefix(1);
    if (pendingSize_ == 8) {
      mix(numberAt(std::string_view(reinterpret_cast<const char*>(pending_), 8)));
      pendingSize_ = 0;
    }
  }
  while (bytes.size() >= 8) {
    mix(numberAt(bytes));
    bytes.remove_prefix(8);
  }
  for (const char c : bytes) pending_[pendingSize_++] = static_cast<unsigned char>(c);
}

std::uint64_t JournalSum::value() const {
  // Works on a copy, so more bytes can still be added afterwards.
  JournalSum last = *this;
  std::uint64_t tail = 0;
  for (std::size_t i = pendingSize_; i-- > 0;) tail = (tail << 8) | pending_[i];
  last.mix(tail);
  // The length tells apart inputs whose last bytes differ only by trailing zeros, which give the
  // same tail.
  last.mix(length_);
  std::uint64_t h = last.hash_;
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  return h;
}

std::string sumBytes(std::uint64_t sum) {
  std::string out;
  putNumber(out, sum);
  return out;
}

std::uint64_t journalHeadEnd(std::string_view start) {
  if (start.size() < kJournalStart || start.substr(0, kMagic.size()) != kMagic) return 0;
  const std::uint64_t length = numberAt(start.substr(kMagic.size()));
  return length > kMostHead ? 0 : kJournalStart + length;
}

JournalHead readJournalHead(std::string_view head, std::uint64_t size, StepPlan& plan, std::uint64_t& dataStart) {
  const std::uint64_t end = journalHeadEnd(head);
  if (end == 0) {
    // Cut short, or left as zeros by a crash: a journal of ours never
    // finished. Anything else is somebody else's.
    const std::string_view start = head.substr(0, kMagic.size());
    const bool ours = kMagic.substr(0, start.size()) == start || start.find_first_not_of('\0') == std::string_view::npos;
    // A file cut after "hotel j" is torn, and so is an empty one; 24 bytes under another magic are
    // foreign, as is our magic with a head length past the limit.
    return ours && (head.size() < kJournalStart || start.find_first_not_of('\0') == std::string_view::npos)
               ? JournalHead::torn
               : JournalHead::foreign;
  }
  std::uint64_t dataBytes = 0;
  if (head.size() < end || !parseHead(head.substr(kJournalStart, end - kJournalStart), plan, dataBytes)) {
    return JournalHead::torn;
  }
  dataStart = end;
  // The size must match exactly: a 100-byte head with 50 bytes of writes makes 24 + 100 + 50 + 8 =
  // 182, and one byte more or less is torn.
  return size == end + dataBytes + 8 ? JournalHead::whole : JournalHead::torn;
}

}  // namespace hotel
