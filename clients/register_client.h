#pragma once

#include "console/console.h"

namespace hotel::RegisterClient {

// Asks for an arrival's or a booking's seven answers and appends the guest's
// record once the room is checked again under the lock; refuses when no room
// is free.
void run(Console& console);

}  // namespace hotel::RegisterClient
