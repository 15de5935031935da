#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hotel::e2e {

inline constexpr int kDefaultColour = -1;

// An RGB colour (0xRRGGBB) as a cell's colour, apart from palette numbers.
constexpr int trueColour(int rgb) { return 0x1000000 | rgb; }

// One cell of the pane as tmux keeps it. Colours are palette numbers:
// SGR 30-37 give 0-7, 90-97 give 8-15, 38;5;n gives n, 38;2;r;g;b gives
// trueColour, and 39 (or nothing set) is kDefaultColour.
struct Cell {
  std::string ch = " ";  // the character, UTF-8
  int fg = kDefaultColour;
  int bg = kDefaultColour;
  bool bold = false;
};

// The pane's rows as text, each padded with spaces to the pane's width.
// Rows are numbered from 1, as the program's screens are.
class Screen {
 public:
  explicit Screen(std::vector<std::string> rows) : rows_(std::move(rows)) {}

  const std::string& row(int number) const { return rows_.at(static_cast<std::size_t>(number - 1)); }
  const std::vector<std::string>& rows() const { return rows_; }
  int height() const { return static_cast<int>(rows_.size()); }
  bool contains(std::string_view text) const;
  // Every row on its own line, framed by bars so trailing blanks show.
  std::string printed() const;

 private:
  std::vector<std::string> rows_;
};

// The pane cell by cell; rows and columns are numbered from 1.
class CellScreen {
 public:
  explicit CellScreen(std::vector<std::vector<Cell>> cells) : cells_(std::move(cells)) {}

  const Cell& at(int row, int column) const {
    return cells_.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(column - 1));
  }
  int height() const { return static_cast<int>(cells_.size()); }
  int width() const { return cells_.empty() ? 0 : static_cast<int>(cells_.front().size()); }
  Screen text() const;

 private:
  std::vector<std::vector<Cell>> cells_;
};

// Reads the output of `capture-pane -p -e`: rows split at line ends, each
// character a cell, SGR sequences setting the attributes of what follows
// (they carry over from one row to the next, as tmux writes them).
CellScreen parseCapture(std::string_view captured, int height, int width);

}  // namespace hotel::e2e
