#pragma once

#include <span>
#include <string_view>

namespace hotel {

inline constexpr int kPageLines = 20;
inline constexpr int kPageWidth = 76;

// One line of a page: its number (1 to 20), the spaces before it, its text.
// An alert line is drawn in light red.
struct PageLine {
  int number;
  int indent;
  std::string_view text;
  bool alert = false;
};

// A page is fixed text: the lines it lists, every other line blank, and
// the rule line on lines 2 and 19 unless it says otherwise.
struct Page {
  std::span<const PageLine> lines;
  bool ruled = true;
};

}  // namespace hotel
