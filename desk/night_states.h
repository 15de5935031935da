#pragma once

#include <string_view>

#include "console/screen_grid.h"
#include "files/stay_index.h"

namespace hotel {

// What a room is on one night, as the pages tell it: free, booked by a stay
// that has not arrived, or held by a stay in the house.
enum class NightState { free, booked, inHouse };

inline NightState nightState(const HeldStay* stay) {
  if (stay == nullptr) return NightState::free;
  return stay->inHouse ? NightState::inHouse : NightState::booked;
}

// How the pages show each state: its word, the two letters of a night's
// cell on the planning, which read alike without colours, and its colour.
struct NightLook {
  std::string_view word;
  std::string_view cell;
  Colour colour;
};

inline constexpr NightLook kNightLooks[] = {
    {"libre", "..", Colour::lightGreen},
    {"réservé", "RR", Colour::yellow},
    {"présent", "PP", Colour::lightRed},
};

inline const NightLook& nightLook(NightState state) { return kNightLooks[static_cast<int>(state)]; }

}  // namespace hotel
