#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace hotel {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;

// Foreground colours by their PC-console numbers; the background is never
// changed. `normal` is what a cleared cell carries.
enum class Colour : std::uint8_t { normal = 7, lightGreen = 10, lightRed = 12, yellow = 14 };

struct Cell {
  char32_t ch = U' ';
  Colour colour = Colour::normal;
  bool operator==(const Cell&) const = default;
};

// The 80x25 text screen as the old console kept it: a cursor that writes
// cells in the current colour and wraps after column 80. Every screen is
// drawn here first; a console end then copies the whole grid out.
class ScreenGrid {
 public:
  ScreenGrid() { clear(); }

  void clear();
  void setColour(Colour colour) { colour_ = colour; }
  Colour colour() const { return colour_; }

  void write(std::string_view utf8Text);
  void repeat(char32_t ch, int count);
  void carriageReturn() { col_ = 0; }
  void lineFeed();
  // Moves the cursor one cell back on its row and blanks that cell.
  void eraseBack();

  int row() const { return row_; }  // 0-based
  int col() const { return col_; }  // 0-based
  const Cell& at(int row, int col) const { return cells_[row][col]; }

  // True once anything reached cell (25,80) or went past the last row, where
  // the old console would have scrolled; the program must never do that.
  bool overflowed() const { return overflowed_; }

 private:
  void put(char32_t ch);

  std::array<std::array<Cell, kColumns>, kRows> cells_{};
  int row_ = 0;
  int col_ = 0;
  Colour colour_ = Colour::normal;
  bool overflowed_ = false;
};

}  // namespace hotel
