#pragma once

#include "console/console.h"

namespace hotel::ClientsMenu {

// The client entries are placeholders: each shows the menu again.
// Returns on "Q" or "q".
void run(Console& console);

}  // namespace hotel::ClientsMenu
