#pragma once

#include <string_view>

#include "console/console.h"
#include "console/page.h"

namespace hotel {

// 9 spaces, 59 "~", 8 spaces: lines 2 and 19 of every ruled page.
inline constexpr PageLine ruleLine(int number) {
  return {number, 9, "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~"};
}

// The double border around every screen, written as one stream of cells
// that only the wrap at column 80 moves from row to row, exactly in the
// order the old program wrote it.
namespace FramedScreen {

// Text mode, whole-screen window, cleared screen.
void open(Console& console);
// Rows 1 to 3 and the left border of row 4; leaves the cursor at (4,3).
void top(Console& console);
// One page line: indent, text and fill to 76 cells, then the side joint. A
// text longer than the room left after its indent is cut to it.
void line(Console& console, int indent, std::string_view text);
// A line cut short by a line break instead of the right border; its text
// is cut to end by column 79.
void openLine(Console& console, std::string_view text);
// Page lines first to last (1-based, inclusive) of a page.
void lines(Console& console, const Page& page, int first, int last);
// Rows 24 and 25 but their last cell; parks the cursor at (25,1).
void bottom(Console& console);
// The whole screen for a page.
void show(Console& console, const Page& page);

}  // namespace FramedScreen

}  // namespace hotel
