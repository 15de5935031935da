#pragma once

#include <array>
#include <functional>
#include <string>

#include "console/screen_grid.h"

namespace hotel {

// The control sequences a terminal understands, from its terminfo entry.
// An empty string or function means the terminal lacks the capability.
struct TerminalSequences {
  std::function<std::string(int row, int col)> moveTo;  // required
  std::function<std::string(int count)> forward;
  std::function<std::string(int col)> toColumn;
  std::string forwardOne;
  std::string carriageReturn;
  std::string clearScreen;  // required; leaves the cursor at (0,0)
  std::string clearToLineEnd;
  std::string reset;  // back to the terminal's own colours and no attribute
  // From the reset state to light green, light red and yellow (bold
  // included on 8-colour terminals), and from one of them to another
  // without a reset. A colour with nothing from the reset state is shown
  // plain, as the reset state; one with nothing from another colour is
  // reached through a reset.
  std::array<std::string, 3> colourFromReset;
  std::array<std::string, 3> colourFromColour;
  // Moving the cursor with a colour or attribute on is unsafe: reset first.
  bool movesNeedReset = false;
  // The attribute shows on blanks too (standout): blanks and erases are
  // done in the reset state.
  bool blanksShowColour = false;
};

// Turns each new grid into the bytes that change the terminal from the last
// one to it: only changed cells, reached by the cheapest cursor move, with a
// colour sequence only where a visible character needs another colour.
// Blanks are drawn in whatever colour is current: the background is never
// changed, so a blank looks the same in any colour.
class FrameWriter {
 public:
  explicit FrameWriter(TerminalSequences sequences);

  // The bytes for the grid, cursor placed where the grid has it; on a
  // terminal smaller than the grid, the part of the grid that it has room
  // for.
  const std::string& frame(const ScreenGrid& grid, int rows = kRows, int cols = kColumns);
  // The terminal's screen is no longer known (cleared, resized, resumed):
  // the next frame clears it and draws every cell.
  void forget() { known_ = false; }
  // Bytes that give the terminal back its own colours.
  std::string resetColours();

 private:
  template <bool kWholeGrid>
  const std::string& draw(const ScreenGrid& grid, int rows, int cols);
  void moveTo(int row, int col, const ScreenGrid& grid);
  int look(Colour colour) const { return looks_[static_cast<std::size_t>(colour)]; }
  bool plain(Colour colour) const { return look(colour) == 0; }
  bool sameLook(Colour a, Colour b) const { return look(a) == look(b); }
  static bool isBlank(const Cell& cell) { return cell.ch == U' '; }
  // What the eye sees: a blank in one colour is the blank in another
  // (blanks are written plain where the colour would show on them).
  bool looksSame(const Cell& a, const Cell& b) const {
    return a.ch == b.ch && (a.colour == b.colour || isBlank(a) || sameLook(a.colour, b.colour));
  }
  // The terminal is known to be in a colour that is plain.
  bool inPlain() const { return colourKnown_ && plain(colour_); }
  void setColour(Colour colour);
  void put(const Cell& cell);
  bool rewritable(const ScreenGrid& grid, int row, int from, int to) const;

  TerminalSequences seq_;
  // By colour number: 0 for a colour shown plain, else one number for
  // colours the terminal shows alike (several are one on a terminal with
  // fewer colours).
  std::array<int, 16> looks_{};
  std::string out_;
  std::array<std::array<Cell, kColumns>, kRows> shown_{};
  bool known_ = false;
  int width_ = kColumns;  // of the terminal, or of the grid when narrower
  int row_ = -1;  // -1: the terminal's cursor is not known
  int col_ = -1;
  Colour colour_ = Colour::normal;
  bool colourKnown_ = false;
};

}  // namespace hotel
