#pragma once

#include "console/console.h"

namespace hotel::RemoveClient {

// Shows the guest's bill and, confirmed with one key, takes the record out:
// the room is free again.
void run(Console& console);

}  // namespace hotel::RemoveClient
