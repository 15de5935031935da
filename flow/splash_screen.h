#pragma once

#include "console/console.h"

namespace hotel::SplashScreen {

// The title page, until a key is pressed.
void show(Console& console);

}  // namespace hotel::SplashScreen
