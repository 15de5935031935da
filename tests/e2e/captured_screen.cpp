/*
 * Turns tmux's captured text into a grid of cells, and the grid into plain rows. parseCapture
 * walks the bytes once, keeping one running set of attributes that applySgr updates at each SGR
 * sequence and that is copied into each character's cell. CellScreen::text then drops the colours
 * and yields a Screen, on which the text searches work.
 */
#include "captured_screen.h"

#include <cstdlib>

namespace hotel::e2e {

namespace {

struct Attributes {
  int fg = kDefaultColour;
  int bg = kDefaultColour;
  bool bold = false;
};

// An empty parameter counts as 0, so the empty text of `ESC[m` gives {0}, a full reset, and "1;"
// gives {1, 0}.
std::vector<int> sgrParameters(std::string_view text) {
  std::vector<int> numbers;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find_first_of(";:", start);
    const std::string_view part = text.substr(start, end == std::string_view::npos ? end : end - start);
    numbers.push_back(part.empty() ? 0 : std::atoi(std::string(part).c_str()));
    if (end == std::string_view::npos) return numbers;
    start = end + 1;
  }
}

// 38/48 ;5;n picks palette colour n; 38/48 ;2;r;g;b a true colour.
std::size_t extendedColour(const std::vector<int>& p, std::size_t i, int& colour) {
  // Returns the index of the last parameter used, so that the caller's ++i lands on the next code:
  // for 38;5;196 at index 0 it returns 2. When too few parameters follow, the colour stays as it
  // was and i comes back unchanged.
  if (i + 2 < p.size() && p[i + 1] == 5) {
    colour = p[i + 2];
    return i + 2;
  }
  if (i + 4 < p.size() && p[i + 1] == 2) {
    colour = trueColour((p[i + 2] << 16) | (p[i + 3] << 8) | p[i + 4]);
    return i + 4;
  }
  return i;
}

// Applies the codes from left to right onto the attributes already set, so in "0;31" the reset
// comes before the red. Codes not listed here change nothing.
void applySgr(std::string_view parameters, Attributes& a) {
  const std::vector<int> p = sgrParameters(parameters);
  for (std::size_t i = 0; i < p.size(); ++i) {
    const int n = p[i];
    if (n == 0) {
      a = {};
    } else if (n == 1) {
      a.bold = true;
    } else if (n == 22) {
      a.bold = false;
    } else if (n >= 30 && n <= 37) {
      a.fg = n - 30;
    } else if (n == 38) {
      i = extendedColour(p, i, a.fg);
    } else if (n == 39) {
      a.fg = kDefaultColour;
    } else if (n >= 40 && n <= 47) {
      a.bg = n - 40;
    } else if (n == 48) {
      i = extendedColour(p, i, a.bg);
    } else if (n == 49) {
      a.bg = kDefaultColour;
    } else if (n >= 90 && n <= 97) {
      a.fg = n - 90 + 8;
    } else if (n >= 100 && n <= 107) {
      a.bg = n - 100 + 8;
    }
  }
}

// The lead byte alone decides the length: 0xC3 gives 2. A stray continuation byte (0x80 to 0xBF)
// gives 1, so the scan still moves forward.
std::size_t utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

bool Screen::contains(std::string_view text) const {
  for (const std::string& row : rows_) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

std::string Screen::printed() const {
  std::string out;
  for (const std::string& row : rows_) out += "|" + row + "|\n";
  return out;
}

Screen CellScreen::text() const {
  std::vector<std::string> rows;
  for (const std::vector<Cell>& cells : cells_) {
    std::string row;
    for (const Cell& cell : cells) row += cell.ch;
    rows.push_back(std::move(row));
  }
  return Screen(std::move(rows));
}

CellScreen parseCapture(std::string_view captured, int height, int width) {
  std::vector<std::vector<Cell>> cells(static_cast<std::size_t>(height));
  Attributes current;
  std::size_t row = 0;
  std::size_t i = 0;
  while (i < captured.size() && row < cells.size()) {
    const char c = captured[i];
    if (c == '\n') {
      ++row;
      ++i;
    } else if (c == '\x1b' && i + 1 < captured.size() && captured[i + 1] == '[') {
      // The sequence runs to its final byte, 0x40 to 0x7E. One that does not end in 'm' is skipped
      // without effect, and one cut off by the end of the text ends the loop.
      std::size_t end = i + 2;
      while (end < captured.size() && !(captured[end] >= 0x40 && captured[end] <= 0x7E)) ++end;
      if (end < captured.size() && captured[end] == 'm') applySgr(captured.substr(i + 2, end - i - 2), current);
      i = end + 1;
    } else {
      const std::size_t length = utf8Length(static_cast<unsigned char>(c));
      // Characters beyond the width are still consumed, but get no cell.
      if (static_cast<int>(cells[row].size()) < width) {
        cells[row].push_back({std::string(captured.substr(i, length)), current.fg, current.bg, current.bold});
      }
      i += length;
    }
  }
  // Short and missing rows are filled with default cells, blanks without colour, so that each row
  // has exactly width cells.
  for (std::vector<Cell>& line : cells) line.resize(static_cast<std::size_t>(width));
  return CellScreen(std::move(cells));
}

}  // namespace hotel::e2e
