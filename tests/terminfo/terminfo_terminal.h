#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hotel::test {

// What a cell's character is shown with. `fg` is the number given to
// setaf (or, with `legacyColour`, to setf); -1 is the terminal's own.
struct Style {
  int fg = -1;
  bool legacyColour = false;
  bool bold = false;
  bool standout = false;
  bool operator==(const Style&) const = default;
};

struct ShownCell {
  char32_t ch = U' ';
  Style style;
};

// A terminal of the type terminfo is set up for (setupterm), played the
// bytes a program sends it. It knows only what the entry says: a run of
// bytes is a command when it is what one of the entry's capabilities sends
// (without its padding, which the terminal never sees), and does what
// terminfo says that capability does; any other byte is printed, wrapping
// as the entry's am and xenl say. Anything that no terminal of the type
// would show right is noted as a fault.
class TerminfoTerminal {
 public:
  TerminfoTerminal(int rows, int cols);

  void play(std::string_view bytes);

  const ShownCell& at(int row, int col) const { return cells_[row][col]; }
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  int row() const { return row_; }
  int col() const { return col_; }
  // The setaf number that is the same as the terminal's own colour, or -1.
  int ownColour() const { return ownColour_; }
  // The first fault, or empty.
  const std::string& fault() const { return fault_; }

 private:
  enum class Command {
    move, forward, column, home, carriageReturn, eraseLine, eraseBelow, clear,
    resetAttributes, resetColours, foreground, legacyForeground, bold, standout, standoutEnd,
  };
  struct Action {
    Command command;
    int a = 0;
    int b = 0;
  };
  struct Node {
    std::vector<std::pair<unsigned char, int>> next;
    std::optional<Action> action;
  };

  // The meaning the bytes have from now on.
  Action learn(const std::string& sequence, Action action);
  // The length and node of the longest command at `pos`, or 0.
  std::size_t command(std::string_view bytes, std::size_t pos, int& node) const;
  void perform(const Action& action);
  void print(char32_t ch);
  void blank(int row, int from, int to);
  void noteFault(std::string what);

  int rows_;
  int cols_;
  bool autoMargin_;
  bool deferredWrap_;
  bool moveWithAttributes_;
  bool tildeIsCommand_;
  std::vector<Node> nodes_;
  std::vector<std::vector<ShownCell>> cells_;
  int row_ = 0;
  int col_ = 0;
  bool pendingWrap_ = false;
  Style style_;
  int ownColour_ = -1;
  std::string fault_;
};

}  // namespace hotel::test
