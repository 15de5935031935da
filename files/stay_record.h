#pragma once

#include <cstdint>
#include <optional>

#include "files/fixed_record.h"
#include "files/record_file.h"

namespace hotel {

enum class StayField { stay, surname, first_name, phone, room, arrival, nights, guests, rate, state };

constexpr FieldSpan stayFieldSpan(StayField field) {
  switch (field) {
    case StayField::stay: return {0, 8};
    case StayField::surname: return {8, 20};
    case StayField::first_name: return {28, 20};
    case StayField::phone: return {48, 15};
    case StayField::room: return {63, 5};
    case StayField::arrival: return {68, 10};
    case StayField::nights: return {78, 3};
    case StayField::guests: return {81, 2};
    case StayField::rate: return {83, 9};
    case StayField::state: return {92, 1};
  }
  return {0, 0};
}

// One guest's stay over dates, booked or in the house, as the stay file
// stores it: ten fixed-width text fields, 93 bytes in all, with the room
// record's text rules. `stay` is its number, given once and never again,
// by which it is found; `room` is the room's number byte for byte as the
// room file holds it; `rate` is one night's price in cents, fixed when the
// stay was taken.
using StayRecord = FixedRecord<StayField, 93, stayFieldSpan>;

static_assert(stayFieldSpan(StayField::state).offset + stayFieldSpan(StayField::state).width == StayRecord::kSize);

// The state field: booked and not yet arrived, or in the house.
inline constexpr std::string_view kBooked = "R";
inline constexpr std::string_view kInHouse = "P";

// Personal data: readable and writable by the owner and the group (the
// desks share one), never by other users.
inline constexpr RecordFile kStayRecords{"sejour.txt", StayRecord::kSize, true};

// The most nights one stay holds, and the most guests.
inline constexpr std::int64_t kMostNights = 999;
inline constexpr std::int64_t kMostGuests = 99;

// The nights a stay holds its room: from its first night (a day number,
// calendar.h) to the night before its departure.
struct Nights {
  std::int32_t first = 0;
  std::int32_t count = 0;

  // The departure's day: the first night that is no longer held.
  std::int32_t end() const { return first + count; }
  bool holds(std::int32_t night) const { return night >= first && night < end(); }
  // A departure on the day of the next arrival shares no night with it.
  bool overlaps(const Nights& other) const { return first < other.end() && other.first < end(); }
};

// The nights a stay's record says it holds: none when its arrival is not a
// date or its nights not a number from 1 to 999 (a file edited by hand).
std::optional<Nights> nightsOf(const StayRecord& stay);

// How many nights the record plans, whatever its arrival: none when its
// nights are not a number from 1 to 999.
std::optional<std::int64_t> plannedNights(const StayRecord& stay);

}  // namespace hotel
