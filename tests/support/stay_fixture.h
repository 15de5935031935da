/*
 * Builds a stay record's bytes from a set of named fields whose defaults already describe a whole
 * stay, so a test writes only those that matter to it, as in stayBytes({.stay = "7", .room =
 * "101"}). Designated fields must follow the order of declaration.
 */
#pragma once

#include <string>

#include "files/stay_record.h"

namespace hotel::test {

// A stay's 93 bytes with these fields; the rest of the record zero.
struct StayFields {
  std::string stay = "1";
  std::string surname = "Martin";
  std::string firstName = "Jean";
  std::string phone = "0102030405";
  std::string room = "12";
  std::string arrival = "01/03/2026";
  std::string nights = "3";
  std::string guests = "2";
  // Over the 3 nights above this comes to 24000, the total departedWith gives its closed stay.
  std::string rate = "8000";
  std::string state = "P";
};

inline std::string stayBytes(const StayFields& fields) {
  StayRecord record;
  record.set(StayField::stay, fields.stay);
  record.set(StayField::surname, fields.surname);
  record.set(StayField::first_name, fields.firstName);
  record.set(StayField::phone, fields.phone);
  record.set(StayField::room, fields.room);
  record.set(StayField::arrival, fields.arrival);
  record.set(StayField::nights, fields.nights);
  record.set(StayField::guests, fields.guests);
  record.set(StayField::rate, fields.rate);
  record.set(StayField::state, fields.state);
  return std::string(record.stored());
}

}  // namespace hotel::test
