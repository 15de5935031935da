#pragma once

#include "console/console.h"
#include "files/moment.h"

namespace hotel::ChangeCapacity {

// Shows how many rooms are unregistered and takes a new capacity, keeping
// the number of registered rooms; refuses to drop to or below it.
void run(Console& console, const Moment& now);

}  // namespace hotel::ChangeCapacity
