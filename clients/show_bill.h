#pragma once

#include "console/console.h"

namespace hotel::ShowBill {

// Shows the bill of the guest of a room until a key is pressed.
void run(Console& console);

}  // namespace hotel::ShowBill
