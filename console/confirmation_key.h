#pragma once

#include "console/console.h"

namespace hotel {

// Waits for "O" or "o" (yes) or "N" or "n" (no); any other key is taken
// for neither, so a stray key never removes anything.
bool confirmedByKey(Console& console);

}  // namespace hotel
