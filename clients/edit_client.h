#pragma once

#include "console/console.h"

namespace hotel::EditClient {

// Asks the arrival's questions again, each showing the guest's value, which a
// short answer keeps, and replaces the record in place.
void run(Console& console);

}  // namespace hotel::EditClient
