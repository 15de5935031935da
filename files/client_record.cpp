/*
 * Places each field of a guest's record at a fixed offset and width, and sends reads and writes of
 * the record's bytes through that one table.
 */
#include "files/client_record.h"

#include "files/fixed_field.h"

namespace hotel {

namespace {

// Each offset is the sum of the widths before it: room starts at 20 + 20 + 15 = 55 and arrival at
// 55 + 5 = 60, so widening one field moves those after it.
constexpr FieldSpan spanOf(ClientRecord::Field field) {
  switch (field) {
    case ClientRecord::Field::surname: return {0, 20};
    case ClientRecord::Field::first_name: return {20, 20};
    case ClientRecord::Field::phone: return {40, 15};
    case ClientRecord::Field::room: return {55, 5};
    case ClientRecord::Field::arrival: return {60, 10};
    case ClientRecord::Field::nights: return {70, 3};
    case ClientRecord::Field::guests: return {73, 2};
  }
  return {0, 0};
}

static_assert(spanOf(ClientRecord::Field::guests).offset + spanOf(ClientRecord::Field::guests).width ==
              ClientRecord::kSize);

}  // namespace

std::size_t ClientRecord::width(Field field) { return spanOf(field).width; }

ClientRecord ClientRecord::fromBytes(std::string_view stored) {
  ClientRecord record;
  loadRecord(record.bytes, stored);
  return record;
}

void ClientRecord::set(Field field, std::string_view text) { storeField(bytes, spanOf(field), text); }

std::string ClientRecord::text(Field field) const { return fieldText(bytes, spanOf(field)); }

std::string_view ClientRecord::stored() const { return recordBytes(bytes); }

}  // namespace hotel
