#pragma once

#include "console/console.h"

namespace hotel {

enum class Notice { wrongKey, noRoomLeft, notEnoughRooms };

// A refusal in two red lines; any key dismisses it.
namespace NoticeScreen {
void show(Console& console, Notice notice);
}

}  // namespace hotel
