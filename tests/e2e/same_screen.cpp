/*
 * Compares captured screens cell by cell and stops at the first difference.
 */
#include "same_screen.h"

namespace hotel::e2e {

bool looksAlike(const Cell& a, const Cell& b) {
  if (a.ch != b.ch || a.bg != b.bg) return false;
  return a.ch == " " || (a.fg == b.fg && a.bold == b.bold);
}

bool showsInCorner(const CellScreen& shown, const CellScreen& expected) {
  for (int row = 1; row <= shown.height(); ++row) {
    for (int column = 1; column <= shown.width(); ++column) {
      // Rows and columns count from 1; past the expected screen's edge a default Cell is compared,
      // so expected.at() is not called out of range.
      const bool inside = row <= expected.height() && column <= expected.width();
      if (!looksAlike(shown.at(row, column), inside ? expected.at(row, column) : Cell{})) return false;
    }
  }
  return true;
}

}  // namespace hotel::e2e
