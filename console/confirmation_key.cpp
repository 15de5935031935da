/*
 * Loops on unechoed key presses, showing the screen before each, until one answers.
 */
#include "console/confirmation_key.h"

namespace hotel {

bool confirmedByKey(Console& console) {
  for (;;) {
    const char32_t key = console.key();
    if (key == U'O' || key == U'o') return true;
    if (key == U'N' || key == U'n') return false;
  }
}

}  // namespace hotel
