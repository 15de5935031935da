#pragma once

#include "console/console.h"
#include "files/moment.h"

namespace hotel::ShowBill {

// Shows the note of a stay, chosen on the list of stays by its number,
// for the nights it plans, until a key is pressed.
void run(Console& console, const Moment& now);

}  // namespace hotel::ShowBill
