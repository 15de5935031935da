#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "files/file_layer.h"
#include "files/record_reader.h"

namespace hotel {

// A field's text as a file stores it, up to its first zero byte, kept in N
// bytes and zero-filled: two are equal when their texts are.
template <std::size_t N>
std::array<char, N> zeroFilled(std::string_view field) {
  std::array<char, N> text{};
  field = field.substr(0, std::min(field.find('\0'), N));
  std::copy(field.begin(), field.end(), text.begin());
  return text;
}

// Each key's first record in a file of records, kept in memory so that a
// lookup reads nothing: it stays while the file keeps the identity it was
// built from, and another identity builds it again, in one pass.
template <std::size_t KeyWidth, typename Value>
class FirstRecordIndex {
 public:
  // The key's bytes in one number, compared in one instruction.
  using Key = std::uint64_t;
  static_assert(KeyWidth <= sizeof(Key));
  struct Entry {
    Key key;
    Value value;
  };
  // A record's entry; none for a record that no key finds.
  using EntryOf = std::function<std::optional<Entry>(std::size_t index, std::string_view record)>;

  // A key text as a file stores it, up to its first zero byte.
  static Key keyOf(std::string_view text) {
    Key key = 0;
    for (const char byte : zeroFilled<KeyWidth>(text)) key = key << 8 | static_cast<unsigned char>(byte);
    return key;
  }

  // Up to date with the file that `reader` last looked at; false when it
  // could not be read, the index then being built again next time.
  bool refresh(RecordReader& reader, const EntryOf& entryOf) {
    if (builtFrom_ == reader.identity()) return true;
    std::vector<Entry> entries;
    entries.reserve(reader.count());
    const bool read = reader.scan([&](std::size_t index, std::string_view record) {
      if (std::optional<Entry> entry = entryOf(index, record)) entries.push_back(*entry);
    });
    if (!read) {
      builtFrom_.reset();
      entries_.clear();
      return false;
    }
    // Sorted by key, file order kept among equal keys: the first of each stays.
    const auto byKey = [](const Entry& a, const Entry& b) { return a.key < b.key; };
    std::stable_sort(entries.begin(), entries.end(), byKey);
    const auto sameKey = [](const Entry& a, const Entry& b) { return a.key == b.key; };
    entries.erase(std::unique(entries.begin(), entries.end(), sameKey), entries.end());
    entries_ = std::move(entries);
    builtFrom_ = reader.identity();
    return true;
  }

  bool empty() const { return entries_.empty(); }

  // The value of the key's first record; none when no record has the key.
  const Value* find(std::string_view text) const {
    const Key key = keyOf(text);
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), key,
                                     [](const Entry& entry, const Key& wanted) { return entry.key < wanted; });
    return at != entries_.end() && at->key == key ? &at->value : nullptr;
  }

 private:
  std::optional<FileIdentity> builtFrom_;
  std::vector<Entry> entries_;
};

}  // namespace hotel
