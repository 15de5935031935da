#pragma once

#include "files/fixed_record.h"
#include "files/record_file.h"

namespace hotel {

enum class ClientField { surname, first_name, phone, room, arrival, nights, guests };

constexpr FieldSpan clientFieldSpan(ClientField field) {
  switch (field) {
    case ClientField::surname: return {0, 20};
    case ClientField::first_name: return {20, 20};
    case ClientField::phone: return {40, 15};
    case ClientField::room: return {55, 5};
    case ClientField::arrival: return {60, 10};
    case ClientField::nights: return {70, 3};
    case ClientField::guests: return {73, 2};
  }
  return {0, 0};
}

// One guest, staying in or booked into a room, as the client file stores
// it: seven fixed-width text fields, 75 bytes in all, with the room
// record's text rules. A room holds at most one guest, so `room` (the
// room's number, byte for byte as the room file holds it) finds the guest.
using ClientRecord = FixedRecord<ClientField, 75, clientFieldSpan>;

static_assert(clientFieldSpan(ClientField::guests).offset + clientFieldSpan(ClientField::guests).width ==
              ClientRecord::kSize);

// Personal data: readable and writable by the owner and the group (the
// desks share one), never by other users.
inline constexpr RecordFile kClientRecords{"client.txt", ClientRecord::kSize, true};

}  // namespace hotel
