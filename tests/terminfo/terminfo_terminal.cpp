/*
 * Simulates a terminal from the terminfo entry curses has loaded, to show what a program's bytes
 * would draw. Construction expands the entry's capabilities and stores their bytes in a trie whose
 * nodes carry actions. Playing bytes performs the longest stored sequence at each position, and
 * decodes and prints what matches none. Both paths work on the same cursor, style, pending wrap
 * and cells, and keep the first fault. setupterm must have succeeded before construction.
 */
#include "terminfo/terminfo_terminal.h"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <cstdio>
#include <regex>

#include "text/utf8.h"

namespace hotel::test {

namespace {

// What the terminal receives for a capability: terminfo's padding is a
// delay for the sender, never bytes on the line.
std::string sent(const char* name) {
  // tigetstr gives null for a capability the entry lacks and (char*)-1 for a name that is no
  // string capability; both become empty, which the constructor takes as absent.
  const char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  static const std::regex padding(R"(\$<[0-9.]+[*/]*>)");
  return std::regex_replace(value, padding, "");
}

template <typename... Numbers>
std::string expand(const std::string& capability, Numbers... numbers) {
  // tiparm reuses its buffer at the next call, so the result is copied at once.
  const char* text = tiparm(capability.c_str(), static_cast<long>(numbers)...);
  return text == nullptr ? std::string{} : std::string(text);
}

}  // namespace

TerminfoTerminal::TerminfoTerminal(int rows, int cols)
    : rows_(rows),
      cols_(cols),
      autoMargin_(tigetflag(const_cast<char*>("am")) > 0),
      deferredWrap_(tigetflag(const_cast<char*>("xenl")) > 0),
      moveWithAttributes_(tigetflag(const_cast<char*>("msgr")) > 0),
      tildeIsCommand_(tigetflag(const_cast<char*>("hz")) > 0),
      nodes_(1),
      cells_(static_cast<std::size_t>(rows), std::vector<ShownCell>(static_cast<std::size_t>(cols))) {
  const auto plain = [this](const char* name, Command command) {
    if (const std::string cap = sent(name); !cap.empty()) learn(expand(cap), {command});
  };
  plain("sgr0", Command::resetAttributes);
  plain("op", Command::resetColours);
  const int colours = tigetnum(const_cast<char*>("colors"));
  std::vector<int> numbers;
  for (int n = 0; n < std::min(colours, 256); ++n) numbers.push_back(n);
  // Direct colour has too many numbers to learn one by one, so beyond the first 256 just these
  // three RGB values are known.
  if (colours >= 0x1000000) numbers.insert(numbers.end(), {0x55FF55, 0xFF5555, 0xFFFF55});
  const std::string setaf = sent("setaf"), setf = sent("setf");
  for (const int n : numbers) {
    // A colour sent as op sends is the terminal's own.
    if (!setaf.empty() && learn(expand(setaf, n), {Command::foreground, n}).command == Command::resetColours) {
      // op was learnt earlier, so equal bytes come back as resetColours. If op sent ESC[37m and
      // setaf 7 did too, 7 would be kept here.
      ownColour_ = n;
    }
    // setf is the older way to the same colours, in another order.
    if (!setf.empty() && setaf.empty()) learn(expand(setf, n), {Command::legacyForeground, n});
  }
  plain("rmso", Command::standoutEnd);
  plain("bold", Command::bold);
  plain("smso", Command::standout);
  plain("home", Command::home);
  plain("cr", Command::carriageReturn);
  plain("cuf1", Command::forward);
  plain("el", Command::eraseLine);
  plain("clear", Command::clear);
  plain("ed", Command::eraseBelow);
  // Each address is stored as the bytes it sends, so nothing has to work a row and column back out
  // of them: 25 rows by 80 columns make 2000 sequences. An address off the screen is not learnt.
  if (const std::string cup = sent("cup"); !cup.empty()) {
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) learn(expand(cup, r, c), {Command::move, r, c});
    }
  }
  if (const std::string cuf = sent("cuf"); !cuf.empty()) {
    for (int n = 1; n <= cols; ++n) learn(expand(cuf, n), {Command::forward, n});
  }
  if (const std::string hpa = sent("hpa"); !hpa.empty()) {
    for (int c = 0; c < cols; ++c) learn(expand(hpa, c), {Command::column, c});
  }
}

// Follows the bytes from the root, node 0, adding nodes where the path ends, and puts the action
// on the last one. Edges hold indexes, which stay valid when nodes_ grows.
TerminfoTerminal::Action TerminfoTerminal::learn(const std::string& sequence, Action action) {
  if (sequence.empty()) return action;
  int node = 0;
  for (const char byte : sequence) {
    const auto key = static_cast<unsigned char>(byte);
    auto& next = nodes_[static_cast<std::size_t>(node)].next;
    const auto found = std::find_if(next.begin(), next.end(), [key](const auto& edge) { return edge.first == key; });
    if (found != next.end()) {
      node = found->second;
      continue;
    }
    // The edge goes in before the node: growing nodes_ may move its elements and leave the
    // reference `next` dangling.
    next.emplace_back(key, static_cast<int>(nodes_.size()));
    node = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
  }
  // Where two capabilities send the same bytes, the terminal does one
  // thing: the first learnt (resets before the rest, as sgr0 alike with
  // rmso; a toggling smso and rmso stay a mode the program never leaves).
  std::optional<Action>& known = nodes_[static_cast<std::size_t>(node)].action;
  if (!known) known = action;
  return *known;
}

// Goes on past a match in case a longer one follows. With AB and ABCD learnt, the bytes ABCX give
// length 2 and the node of AB; `found` is left alone when nothing matches.
std::size_t TerminfoTerminal::command(std::string_view bytes, std::size_t pos, int& found) const {
  std::size_t length = 0;
  int node = 0;
  for (std::size_t i = pos; i < bytes.size(); ++i) {
    const auto& next = nodes_[static_cast<std::size_t>(node)].next;
    const auto key = static_cast<unsigned char>(bytes[i]);
    const auto edge = std::find_if(next.begin(), next.end(), [key](const auto& e) { return e.first == key; });
    if (edge == next.end()) break;
    node = edge->second;
    if (nodes_[static_cast<std::size_t>(node)].action) {
      length = i + 1 - pos;
      found = node;
    }
  }
  return length;
}

// No partial sequence is kept between calls, so each command must arrive whole in one call.
void TerminfoTerminal::play(std::string_view bytes) {
  for (std::size_t pos = 0; pos < bytes.size();) {
    int node = 0;
    if (const std::size_t length = command(bytes, pos, node); length > 0) {
      perform(*nodes_[static_cast<std::size_t>(node)].action);
      pos += length;
      continue;
    }
    const auto byte = static_cast<unsigned char>(bytes[pos]);
    // Just this byte is skipped: after an unknown ESC[9z, the "[9z" is printed as text.
    if (byte < 0x20 || byte == 0x7F) {
      char what[64];
      std::snprintf(what, sizeof what, "a control byte 0x%02X that is no command of the terminal", byte);
      noteFault(what);
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    const char32_t ch = utf8::next(bytes, pos);
    // A replacement character really sent has these three bytes; any other source of it is a
    // decoding failure.
    if (ch == U'\uFFFD' && bytes.substr(start, pos - start) != "\xEF\xBF\xBD") noteFault("bytes that are not UTF-8");
    if (ch == U'~' && tildeIsCommand_) noteFault("a \"~\", which this terminal takes as a command");
    print(ch);
  }
}

void TerminfoTerminal::perform(const Action& action) {
  const bool moves = action.command == Command::move || action.command == Command::forward ||
                     action.command == Command::column || action.command == Command::home ||
                     action.command == Command::carriageReturn;
  if (moves && !moveWithAttributes_ && style_ != Style{}) noteFault("a cursor move with colour or attributes on");
  // Colours, attributes and line erases leave a pending wrap standing.
  if (moves || action.command == Command::clear) pendingWrap_ = false;
  switch (action.command) {
    case Command::move: row_ = action.a, col_ = action.b; break;
    // cuf1 is learnt without a count, so its 0 means one column. The cursor stops at the last
    // column.
    case Command::forward: col_ = std::min(cols_ - 1, col_ + std::max(action.a, 1)); break;
    case Command::column: col_ = action.a; break;
    case Command::home: row_ = col_ = 0; break;
    case Command::carriageReturn: col_ = 0; break;
    case Command::eraseLine: blank(row_, col_, cols_); break;
    case Command::eraseBelow:
      blank(row_, col_, cols_);
      for (int r = row_ + 1; r < rows_; ++r) blank(r, 0, cols_);
      break;
    case Command::clear:
      // Unlike blank, this ignores the current style, which itself stays on.
      for (auto& line : cells_) std::fill(line.begin(), line.end(), ShownCell{});
      row_ = col_ = 0;
      break;
    // As curses takes it: sgr0 ends colours too.
    case Command::resetAttributes: style_ = Style{}; break;
    case Command::resetColours: style_.fg = -1, style_.legacyColour = false; break;
    case Command::foreground: style_.fg = action.a, style_.legacyColour = false; break;
    case Command::legacyForeground: style_.fg = action.a, style_.legacyColour = true; break;
    case Command::bold: style_.bold = true; break;
    case Command::standout: style_.standout = true; break;
    case Command::standoutEnd: style_.standout = false; break;
  }
}

// An erase leaves blanks in the current attributes: in standout they show.
void TerminfoTerminal::blank(int row, int from, int to) {
  for (int c = from; c < to; ++c) cells_[row][c] = {U' ', style_};
}

void TerminfoTerminal::print(char32_t ch) {
  // With am and xenl, a character in the last column leaves the cursor there, and the next one
  // wraps first. At 80 columns, the 81st character lands in column 0 of the next row, while a
  // carriage return after the 80th stays on the same row.
  if (pendingWrap_) {
    pendingWrap_ = false;
    col_ = 0;
    if (++row_ == rows_) {
      noteFault("the screen scrolled");
      // The rows are not shifted up; the fault alone records the scroll, and the cursor is kept
      // inside cells_.
      row_ = rows_ - 1;
    }
  }
  if (row_ == rows_ - 1 && col_ == cols_ - 1) noteFault("the bottom-right cell written");
  cells_[row_][col_] = {ch, style_};
  // Without am the cursor stays in the last column, where the next character overwrites this one.
  if (col_ < cols_ - 1) {
    ++col_;
  } else if (autoMargin_ && deferredWrap_) {
    pendingWrap_ = true;
  } else if (autoMargin_) {
    col_ = 0;
    if (++row_ == rows_) {
      noteFault("the screen scrolled");
      row_ = rows_ - 1;
    }
  }
}

void TerminfoTerminal::noteFault(std::string what) {
  if (fault_.empty()) fault_ = std::move(what);
}

}  // namespace hotel::test
