/*
 * Keeps a copy of what the terminal shows and turns each new grid into the bytes that bring it up
 * to date. frame() clips the size and hands over to draw(), which skips cells that look the same
 * and, for a changed one, calls moveTo() and then put(). The cursor and colour left by the last
 * byte are remembered between calls, so the bytes must all reach the terminal, in order. The
 * returned string is a member that the next frame() overwrites.
 */
#include "console/frame_writer.h"

#include <algorithm>

#include "text/utf8.h"

namespace hotel {

namespace {

// The order of colourFromReset and colourFromColour. Normal has no entry: its look is 0, so
// setColour() takes the plain branch before the -1 is used as an index.
int colourIndex(Colour colour) {
  switch (colour) {
    case Colour::lightGreen: return 0;
    case Colour::lightRed: return 1;
    case Colour::yellow: return 2;
    case Colour::normal: break;
  }
  return -1;
}

}  // namespace

FrameWriter::FrameWriter(TerminalSequences sequences) : seq_(std::move(sequences)) {
  // Each colour takes the number of the first one with the same sequence, plus one: if red and
  // yellow share theirs, both become 2. The search ends at the colour's own entry at the latest.
  for (const Colour colour : {Colour::lightGreen, Colour::lightRed, Colour::yellow}) {
    const std::string& sequence = seq_.colourFromReset[colourIndex(colour)];
    int first = 0;
    while (seq_.colourFromReset[first] != sequence) ++first;
    looks_[static_cast<std::size_t>(colour)] = sequence.empty() ? 0 : first + 1;
  }
}

inline void FrameWriter::put(const Cell& cell) {
  if (!isBlank(cell)) {
    setColour(cell.colour);
  } else if (seq_.blanksShowColour && !inPlain()) {
    setColour(Colour::normal);
  }
  utf8::append(out_, cell.ch);
  if (++col_ == width_) row_ = col_ = -1;  // a pending wrap: the next move is absolute
}

template <bool kWholeGrid>
const std::string& FrameWriter::draw(const ScreenGrid& grid, int rows, int cols) {
  if constexpr (kWholeGrid) {
    rows = kRows;
    cols = kColumns;
  }
  width_ = cols;
  out_.clear();
  if (!known_) {
    out_ += seq_.clearScreen;
    for (auto& row : shown_) row.fill(Cell{});
    row_ = col_ = 0;
    // Some terminals' clear sets colours of its own.
    colourKnown_ = false;
    known_ = true;
  }
  for (int r = 0; r < rows; ++r) {
    // The bottom-right cell is never written: that would scroll.
    const int end = r == rows - 1 ? cols - 1 : cols;
    int last = end - 1;
    while (last >= 0 && looksSame(grid.at(r, last), shown_[r][last])) --last;
    int c = 0;
    while (c <= last) {
      if (looksSame(grid.at(r, c), shown_[r][c])) {
        ++c;
        continue;
      }
      // A changed tail that is all blank goes with one erase.
      if (!seq_.clearToLineEnd.empty()) {
        int blankFrom = end;
        while (blankFrom > c && isBlank(grid.at(r, blankFrom - 1))) --blankFrom;
        // The erase pays only when it is shorter than writing the blanks: a 3-byte sequence is
        // used from 4 cells on.
        if (blankFrom == c && (last - c + 1) > static_cast<int>(seq_.clearToLineEnd.size())) {
          moveTo(r, c, grid);
          if (seq_.blanksShowColour && !inPlain()) setColour(Colour::normal);
          out_ += seq_.clearToLineEnd;
          // The erase runs to the terminal's edge, past `end` on the bottom row, so the copy is
          // blanked to its full width.
          for (int k = c; k < kColumns; ++k) shown_[r][k] = Cell{};
          break;
        }
      }
      moveTo(r, c, grid);
      put(grid.at(r, c));
      shown_[r][c] = grid.at(r, c);
      ++c;
    }
  }
  moveTo(std::min(grid.row(), rows - 1), std::min(grid.col(), cols - 1), grid);
  return out_;
}

const std::string& FrameWriter::frame(const ScreenGrid& grid, int rows, int cols) {
  // The whole grid, by far the most frequent, with its size known to the
  // compiler.
  if (rows >= kRows && cols >= kColumns) return draw<true>(grid, kRows, kColumns);
  return draw<false>(grid, std::min(rows, kRows), std::min(cols, kColumns));
}

std::string FrameWriter::resetColours() {
  colourKnown_ = false;
  return seq_.reset;
}

// Writing the cells in between is the cheapest move when they are few,
// plain, and look right in the current colour.
bool FrameWriter::rewritable(const ScreenGrid& grid, int row, int from, int to) const {
  for (int c = from; c < to; ++c) {
    const Cell& cell = grid.at(row, c);
    // ASCII only, so that one cell is one byte and moveTo() can compare cells with sequence
    // lengths.
    if (cell.ch >= 0x80) return false;
    if (isBlank(cell) ? seq_.blanksShowColour && !inPlain() : !colourKnown_ || !sameLook(cell.colour, colour_)) {
      return false;
    }
  }
  return true;
}

void FrameWriter::moveTo(int row, int col, const ScreenGrid& grid) {
  if (row == row_ && col == col_) return;
  // One cell to skip: nothing is shorter than writing it again.
  if (row == row_ && col_ >= 0 && col == col_ + 1 && rewritable(grid, row, col_, col)) {
    utf8::append(out_, grid.at(row, col_).ch);
    col_ = col;
    return;
  }
  // The absolute move is the one to beat; the others need a known column on the same row, and a
  // tie keeps the earlier choice.
  std::string best = seq_.moveTo(row, col);
  // Where moving needs the reset state, a move costs the reset too.
  const bool resetFirst = seq_.movesNeedReset && !seq_.reset.empty() && !inPlain();
  const int extra = resetFirst ? static_cast<int>(seq_.reset.size()) : 0;
  if (row == row_ && col_ >= 0) {
    const auto consider = [&best](std::string candidate) {
      if (!candidate.empty() && candidate.size() < best.size()) best = std::move(candidate);
    };
    if (seq_.forward && col > col_) consider(seq_.forward(col - col_));
    if (!seq_.forwardOne.empty() && col > col_ && (col - col_) * seq_.forwardOne.size() < best.size()) {
      std::string steps;
      for (int c = col_; c < col; ++c) steps += seq_.forwardOne;
      consider(std::move(steps));
    }
    if (seq_.toColumn) consider(seq_.toColumn(col));
    if (col == 0) consider(seq_.carriageReturn);
    // Skipped cells left of the target already match the grid, so writing them again changes
    // nothing. With a 4-byte move and a 3-byte reset, up to 6 cells are rewritten.
    if (col > col_ && col - col_ < static_cast<int>(best.size()) + extra && rewritable(grid, row, col_, col)) {
      for (int c = col_; c < col; ++c) utf8::append(out_, grid.at(row, c).ch);
      row_ = row;
      col_ = col;
      return;
    }
  }
  if (resetFirst) setColour(Colour::normal);
  out_ += best;
  row_ = row;
  col_ = col;
}

void FrameWriter::setColour(Colour colour) {
  if (colourKnown_ && (colour == colour_ || sameLook(colour, colour_))) return;
  const int index = colourIndex(colour);
  if (plain(colour)) {
    out_ += seq_.reset;
  } else if (colourKnown_ && !plain(colour_) && !seq_.colourFromColour[index].empty()) {
    out_ += seq_.colourFromColour[index];
  } else {
    // With the colour unknown, inPlain() is false, so the reset is sent before a sequence that
    // counts on it.
    if (!inPlain()) out_ += seq_.reset;
    out_ += seq_.colourFromReset[index];
  }
  colour_ = colour;
  colourKnown_ = true;
}

}  // namespace hotel
