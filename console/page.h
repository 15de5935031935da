#pragma once

#include <algorithm>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/screen_grid.h"
#include "text/utf8.h"

namespace hotel {

inline constexpr int kPageLines = 20;
inline constexpr int kPageWidth = 76;

// Cells of a page line's text drawn in a colour of their own: from cell
// `from` up to, not including, cell `to`, counted from the line's first cell
// (0 to 75) as columns are. A terminal without colours shows them plain, so
// what they mean is in their letters too.
struct ColouredPart {
  int from;
  int to;
  Colour colour;
};

// One line of a page: its number (1 to 20), the spaces before it, its text.
// An alert line is drawn in light red. An open line ends in a line break
// instead of the right border, so its text may run one cell further, up to
// column 79. A text longer than its room is cut to it: nothing on a page
// moves the frame. Its coloured parts colour its text's cells only, never
// the spaces around it.
struct PageLine {
  int number;
  int indent;
  std::string_view text = {};
  bool alert = false;
  bool open = false;
  std::span<const ColouredPart> parts = {};
};

// The page line a text takes centred on the page; the text must outlive it.
inline PageLine centredLine(int number, std::string_view text, bool alert = false) {
  const int width = static_cast<int>(utf8::width(text));
  return {.number = number, .indent = std::max(0, (kPageWidth - width) / 2), .text = text, .alert = alert};
}

// A page: the lines it lists, every other line blank, and the rule line on
// lines 2 and 19 unless it says otherwise.
struct Page {
  std::span<const PageLine> lines;
  bool ruled = true;
};

// The lines of a page built at run time. It keeps the texts it is given, so
// the page it makes is valid for as long as it lives.
class PageLines {
 public:
  PageLines() = default;
  explicit PageLines(std::span<const PageLine> fixed) : lines_(fixed.begin(), fixed.end()) {}
  PageLines(const PageLines&) = delete;
  PageLines& operator=(const PageLines&) = delete;

  // A line whose text lives elsewhere, as long as the page.
  void add(const PageLine& line) { lines_.push_back(line); }
  // The line with this text in place of its own, kept here.
  void add(PageLine line, std::string text) {
    line.text = texts_.emplace_back(std::move(text));
    lines_.push_back(line);
  }
  // The line of this number with the text centred on the page, kept here.
  void addCentred(int number, std::string text, bool alert = false) {
    const PageLine line = centredLine(number, text, alert);
    add(line, std::move(text));
  }
  // The same with coloured parts of its own, kept here too.
  void add(PageLine line, std::string text, std::vector<ColouredPart> parts) {
    line.parts = parts_.emplace_back(std::move(parts));
    add(line, std::move(text));
  }

  Page page(bool ruled = true) const { return {lines_, ruled}; }

 private:
  std::deque<std::string> texts_;  // a deque never moves what it holds
  std::deque<std::vector<ColouredPart>> parts_;
  std::vector<PageLine> lines_;
};

}  // namespace hotel
