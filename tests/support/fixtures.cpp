/*
 * Builds the stored bytes of a room or a client for tests: each function sets the answers one by
 * one on a fresh record, then returns what the record would store, so the layout stays the record
 * class's business.
 */
#include "support/fixtures.h"

#include "files/client_record.h"
#include "files/room_record.h"

namespace hotel::test {

std::string roomBytes(std::string_view type, std::string_view number, std::string_view capacity,
                      std::string_view price) {
  RoomRecord room;
  room.set(RoomRecord::Field::type, type);
  room.set(RoomRecord::Field::number, number);
  room.set(RoomRecord::Field::capacity, capacity);
  room.set(RoomRecord::Field::price, price);
  // Copied into a string of its own, since `room` ends with this call.
  return std::string(room.stored());
}

// All seven parameters have one type, so two swapped arguments compile and only show in the bytes.
std::string guestBytes(std::string_view surname, std::string_view firstName, std::string_view phone,
                       std::string_view room, std::string_view arrival, std::string_view nights,
                       std::string_view guests) {
  using Field = ClientRecord::Field;
  ClientRecord guest;
  guest.set(Field::surname, surname);
  guest.set(Field::first_name, firstName);
  guest.set(Field::phone, phone);
  guest.set(Field::room, room);
  guest.set(Field::arrival, arrival);
  guest.set(Field::nights, nights);
  guest.set(Field::guests, guests);
  return std::string(guest.stored());
}

}  // namespace hotel::test
