/*
 * Answers which stay holds a room on a night, who arrives next and whether nights are free, from
 * memory instead of the stay file. look() comes first: it scans the file only when its identity
 * differs from the one indexed, then sorts two lists that all StayIndex objects share. The queries
 * search those lists by halves and so depend on their order. The pointers and spans they return
 * point into the lists and hold only until a look() rebuilds or clears them.
 */
#include "files/stay_index.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "files/first_record_index.h"

namespace hotel {

namespace {

constexpr std::size_t kNumberWidth = stayFieldSpan(StayField::room).width;

// As long as the program runs: one serves every page it shows.
struct Built {
  std::optional<FileIdentity> from;
  std::vector<HeldStay> stays;   // by room key, then first night
  std::vector<HeldStay> booked;  // booked with readable dates, by first night
};

Built& built() {
  static Built index;
  return index;
}

std::string_view fieldOf(std::string_view record, StayField field) {
  const FieldSpan span = stayFieldSpan(field);
  return record.substr(span.offset, span.width);
}

// A room's stays from the first whose first night is `night` or later.
std::span<const HeldStay> startingFrom(std::span<const HeldStay> stays, std::int32_t night) {
  const auto from = std::lower_bound(stays.begin(), stays.end(), night,
                                     [](const HeldStay& stay, std::int32_t wanted) { return stay.nights.first < wanted; });
  return {from, stays.end()};
}

}  // namespace

std::uint64_t StayIndex::keyOf(std::string_view number) {
  return FirstRecordIndex<kNumberWidth, char>::keyOf(number);
}

bool StayIndex::look() {
  if (!reader_.look()) return false;
  Built& index = built();
  if (index.from == reader_.identity()) return true;
  std::vector<HeldStay> stays;
  stays.reserve(reader_.count());
  const bool read = reader_.scan([&](std::size_t at, std::string_view record) {
    // A record with an empty room field is left out, yet `at` still counts it, so held.index stays
    // the position in the file.
    if (record[stayFieldSpan(StayField::room).offset] == '\0') return;
    const StayRecord stay = StayRecord::fromBytes(record);
    HeldStay& held = stays.emplace_back();
    held.room = keyOf(fieldOf(record, StayField::room));
    // A stay with unreadable dates is kept, so numbered() can still find it; the tests for count >
    // 0 pass over it where dates matter.
    held.nights = nightsOf(stay).value_or(Nights{});
    held.inHouse = stay.text(StayField::state) == kInHouse;
    held.index = at;
    held.number = zeroFilled<8>(fieldOf(record, StayField::stay));
    held.surname = zeroFilled<20>(fieldOf(record, StayField::surname));
  });
  // A scan that failed midway empties the index and forgets its identity, so no query answers from
  // old stays and a later look() reads the file again.
  if (!read) {
    index.from.reset();
    index.stays.clear();
    index.booked.clear();
    return false;
  }
  std::vector<HeldStay> booked;
  std::copy_if(stays.begin(), stays.end(), std::back_inserter(booked),
               [](const HeldStay& stay) { return !stay.inHouse && stay.nights.count > 0; });
  std::stable_sort(booked.begin(), booked.end(),
                   [](const HeldStay& a, const HeldStay& b) { return a.nights.first < b.nights.first; });
  // Room key first, so that one room's stays lie together, then first night, so that they can be
  // searched by date; equal ones keep their file order.
  std::stable_sort(stays.begin(), stays.end(), [](const HeldStay& a, const HeldStay& b) {
    return a.room != b.room ? a.room < b.room : a.nights.first < b.nights.first;
  });
  index.stays = std::move(stays);
  index.booked = std::move(booked);
  index.from = reader_.identity();
  return true;
}

std::span<const HeldStay> StayIndex::of(std::string_view number) const {
  if (number.empty()) return {};
  const std::vector<HeldStay>& stays = built().stays;
  const std::uint64_t key = keyOf(number);
  // The comparison looks at the room key alone, so the empty nights of the probe play no part.
  const auto [from, to] = std::equal_range(stays.begin(), stays.end(), HeldStay{.room = key, .nights = {}},
                                           [](const HeldStay& a, const HeldStay& b) { return a.room < b.room; });
  return {from, to};
}

const HeldStay* StayIndex::on(std::string_view number, std::int32_t night) const {
  // No stay holds more nights than kMostNights: one that starts earlier
  // has left, however many stays the room has had.
  for (const HeldStay& stay : startingFrom(of(number), night - static_cast<std::int32_t>(kMostNights) + 1)) {
    // Stays come by first night, so once one starts after `night` no later one can hold it.
    if (stay.nights.first > night) break;
    if (stay.nights.holds(night)) return &stay;
  }
  return nullptr;
}

const HeldStay* StayIndex::nextArrival(std::string_view number, std::int32_t night) const {
  // A booking that starts on `night` itself counts as the next arrival.
  for (const HeldStay& stay : startingFrom(of(number), night)) {
    if (!stay.inHouse && stay.nights.count > 0) return &stay;
  }
  return nullptr;
}

bool StayIndex::freeFor(std::string_view number, const Nights& nights, std::optional<std::size_t> except) const {
  const std::span<const HeldStay> stays = of(number);
  // No stay holds more than kMostNights nights: only one that starts at
  // most that many nights before can hold one of these, however many
  // stays the room had before.
  const auto from = std::lower_bound(stays.begin(), stays.end(), nights.first - kMostNights,
                                     [](const HeldStay& stay, std::int32_t night) { return stay.nights.first < night; });
  // The end is exclusive: for nights 10 to 12, end() is 13, and a stay that starts on 13 stops the
  // loop without a clash.
  for (auto stay = from; stay != stays.end() && stay->nights.first < nights.end(); ++stay) {
    // `except` lets a stay be moved without clashing with itself; when it is empty it equals no
    // index, and every stay counts.
    if (stay->index != except && stay->nights.count > 0 && stay->nights.overlaps(nights)) return false;
  }
  return true;
}

const HeldStay* StayIndex::numbered(std::string_view number, std::string_view stay) const {
  // Brought to the same eight-byte form as the stored numbers, so whole arrays can be compared.
  const std::array<char, 8> wanted = zeroFilled<8>(stay);
  for (const HeldStay& held : of(number)) {
    if (held.number == wanted) return &held;
  }
  return nullptr;
}

std::span<const HeldStay> StayIndex::bookedBy(std::int32_t night) const {
  const std::vector<HeldStay>& booked = built().booked;
  // Bookings that start on `night` are included: with first nights 5, 8, 8 and 9, night 8 gives
  // the first three.
  const auto end = std::upper_bound(booked.begin(), booked.end(), night,
                                    [](std::int32_t wanted, const HeldStay& stay) { return wanted < stay.nights.first; });
  return {booked.begin(), end};
}

}  // namespace hotel
