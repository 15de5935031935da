/*
 * Builds a client record's bytes from std::string answers, header-only, by filling a fresh record
 * field by field and copying out its stored form.
 */
#pragma once

#include <string>

#include "files/client_record.h"

namespace hotel::test {

// A guest's 75 bytes as an arrival stores these answers.
inline std::string guestBytes(const std::string& surname, const std::string& firstName, const std::string& phone,
                              const std::string& room, const std::string& arrival, const std::string& nights,
                              const std::string& guests) {
  ClientRecord record;
  // Fields are set by name, so the order of these calls need not follow the record's layout.
  record.set(ClientField::surname, surname);
  record.set(ClientField::first_name, firstName);
  record.set(ClientField::phone, phone);
  record.set(ClientField::room, room);
  record.set(ClientField::arrival, arrival);
  record.set(ClientField::nights, nights);
  record.set(ClientField::guests, guests);
  return std::string(record.stored());
}

}  // namespace hotel::test
