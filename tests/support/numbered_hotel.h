#pragma once

#include <string>

#include "support/room_fixture.h"
#include "support/stay_fixture.h"

namespace hotel::test {

// A large hotel as the cost tests want it: rooms numbered 1 to `rooms`, in
// that order, and a stay of three nights from `arrival` in every room whose
// number `every` divides.
struct NumberedHotel {
  std::string rooms;
  std::string stays;
};

inline NumberedHotel numberedHotel(int rooms, const std::string& arrival, int every = 1) {
  NumberedHotel hotel;
  for (int n = 1; n <= rooms; ++n) {
    hotel.rooms += roomBytes("suite", std::to_string(n), "2", "80");
    if (n % every == 0) hotel.stays += stayBytes({.stay = std::to_string(n), .room = std::to_string(n), .arrival = arrival});
  }
  return hotel;
}

}  // namespace hotel::test
