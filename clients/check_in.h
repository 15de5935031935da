#pragma once

#include "clients/stay_choice.h"
#include "console/console.h"

namespace hotel::CheckIn {

// The guest of a booked stay arrives: the stay on its page with the one-key
// confirmation; on "O" the stay is in the house, in one step that finds it
// again by its number, refused when another desk changed it meanwhile.
void run(Console& console, const StayChoice::Chosen& stay);

}  // namespace hotel::CheckIn
