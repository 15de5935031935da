#pragma once

#include <span>
#include <string>
#include <string_view>

namespace hotel {

// A column of a page line: where it starts, in cells from the line's first
// cell (0 to 75), how many cells it has, the title a heading line shows for
// it, and whether a value cut to it says so: its last cell then shows
// kCutMark in place of the rest.
struct Column {
  int position;
  int width;
  std::string_view heading = {};
  bool marksCut = false;
};

inline constexpr std::string_view kCutMark = "…";

// A page line made of columns, as the text of a line with no indent: each
// value at its column's position, cut to the column's width in cells (and
// to the page's edge), never inside a character; spaces before and between.
// A value never wraps and never moves the next column; a character that
// would not take one cell (a control, a wide character) shows as U+FFFD.
// Columns are given left to right; values beyond the last column are not
// shown; a column with no value stays blank.
std::string columnLine(std::span<const Column> columns, std::span<const std::string> values);

// The same line with each column's heading as its value.
std::string headingLine(std::span<const Column> columns);

}  // namespace hotel
