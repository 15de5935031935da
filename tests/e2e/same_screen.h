#pragma once

#include "captured_screen.h"

namespace hotel::e2e {

// Two cells that look the same: the same character in the same colours. A
// blank shows only its background, so its foreground and boldness, which
// the terminal library leaves as it finds them, do not count.
bool looksAlike(const Cell& a, const Cell& b);

// `shown` holds `expected` in its top-left corner, cell for cell, and blank
// cells on the terminal's own background everywhere else.
bool showsInCorner(const CellScreen& shown, const CellScreen& expected);

}  // namespace hotel::e2e
