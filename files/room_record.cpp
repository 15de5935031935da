#include "files/room_record.h"

#include <algorithm>

#include "text/utf8.h"

namespace hotel {

namespace {

struct Span {
  std::size_t offset;
  std::size_t width;
};

constexpr Span spanOf(RoomRecord::Field field) {
  switch (field) {
    case RoomRecord::Field::type: return {0, 20};
    case RoomRecord::Field::number: return {20, 5};
    case RoomRecord::Field::capacity: return {25, 2};
    case RoomRecord::Field::price: return {27, 5};
    case RoomRecord::Field::reserved_a: return {32, 3};
    case RoomRecord::Field::reserved_b: return {35, 12};
  }
  return {0, 0};
}

static_assert(spanOf(RoomRecord::Field::reserved_b).offset + spanOf(RoomRecord::Field::reserved_b).width ==
              RoomRecord::kSize);

}  // namespace

std::size_t RoomRecord::width(Field field) { return spanOf(field).width; }

void RoomRecord::set(Field field, std::string_view token) {
  const Span span = spanOf(field);
  const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(span.offset);
  std::fill_n(first, span.width, 0);
  const std::size_t kept = utf8::wholeCharacters(token, span.width);
  std::copy_n(token.begin(), kept, first);
}

}  // namespace hotel
