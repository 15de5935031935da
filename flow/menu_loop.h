#pragma once

#include "console/console.h"
#include "console/page.h"

namespace hotel {

// What a menu does with a key it was given.
enum class MenuOutcome { again, leave, wrongKey };

using MenuHandler = MenuOutcome (*)(Console& console, char32_t key);

// The loop every menu runs: its page from a cleared screen, one key, the
// action; a wrong key shows its notice and throws away typed-ahead words.
// Returns when the handler says to leave.
void runMenu(Console& console, const Page& page, MenuHandler handle);

// "Q" and "q" both leave a menu; every other letter is compared exactly.
inline bool isQuitKey(char32_t key) { return key == U'Q' || key == U'q'; }

}  // namespace hotel
