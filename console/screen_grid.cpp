#include "console/screen_grid.h"

#include "text/utf8.h"

namespace hotel {

void ScreenGrid::clear() {
  // The current colour is kept for the next write.
  for (auto& row : cells_) row.fill(Cell{});
  row_ = 0;
  col_ = 0;
  overflowed_ = false;
}

void ScreenGrid::put(char32_t ch) {
  if (row_ >= kRows || (row_ == kRows - 1 && col_ == kColumns - 1)) {
    overflowed_ = true;
    return;
  }
  // The last guard of the terminal: a cell never holds a character that
  // would act on it.
  cells_[row_][col_] = Cell{utf8::isControl(ch) ? U'?' : ch, colour_};
  if (++col_ == kColumns) {
    col_ = 0;
    ++row_;
  }
}

void ScreenGrid::write(std::string_view utf8Text) {
  for (std::size_t pos = 0; pos < utf8Text.size();) put(utf8::next(utf8Text, pos));
}

void ScreenGrid::repeat(char32_t ch, int count) {
  for (int i = 0; i < count; ++i) put(ch);
}

void ScreenGrid::lineFeed() {
  col_ = 0;
  if (++row_ >= kRows) {
    overflowed_ = true;
    // Text after this overwrites the last row from column 0.
    row_ = kRows - 1;
  }
}

void ScreenGrid::eraseBack() {
  // Never goes back over a wrap to the row above.
  if (col_ == 0) return;
  --col_;
  cells_[row_][col_] = Cell{U' ', colour_};
}

}  // namespace hotel
