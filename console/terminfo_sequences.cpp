#include "console/terminfo_sequences.h"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace hotel {

namespace {

// terminfo's padding, "$<5>" or "$<2*/>", asks for a delay that today's
// terminals do not need; sent as it is, it would show on the screen.
std::string withoutPadding(std::string_view text) {
  std::string kept;
  for (std::size_t i = 0; i < text.size();) {
    if (text.substr(i, 2) == "$<") {
      std::size_t end = i + 2;
      bool digits = false;
      for (; end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.'); ++end) {
        digits = digits || text[end] != '.';
      }
      while (end < text.size() && (text[end] == '*' || text[end] == '/')) ++end;
      if (digits && end < text.size() && text[end] == '>') {
        i = end + 1;
        continue;
      }
    }
    kept += text[i++];
  }
  return kept;
}

bool readsStaticVariable(std::string_view text) {
  for (std::size_t at = text.find("%g"); at != std::string_view::npos; at = text.find("%g", at + 2)) {
    if (at + 2 < text.size() && std::isupper(static_cast<unsigned char>(text[at + 2]))) return true;
  }
  return false;
}

// A capability as it is sent: padding dropped, terminfo's own syntax ("%%",
// its variables, its parameters) worked out. Empty when the terminal lacks it.
class Capability {
 public:
  explicit Capability(const char* name) {
    const char* value = tigetstr(const_cast<char*>(name));
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return;
    // What it sends may hang on the static variables ("%gA" to "%gZ") that
    // earlier capabilities set: it cannot be worked out once for the run.
    if (readsStaticVariable(value)) return;
    text_ = withoutPadding(value);
  }
  bool present() const { return !text_.empty(); }
  template <typename... Numbers>
  std::string operator()(Numbers... numbers) const {
    if (text_.empty()) return {};
    const char* sent = tiparm(text_.c_str(), static_cast<long>(numbers)...);
    return sent == nullptr ? std::string{} : std::string(sent);
  }
  // One parameter: a function of it, or none when the terminal lacks it.
  std::function<std::string(int)> withOne() const {
    if (text_.empty()) return {};
    return [copy = *this](int n) { return copy(n); };
  }

 private:
  std::string text_;
};

bool flag(const char* name) { return tigetflag(const_cast<char*>(name)) > 0; }
int number(const char* name) { return tigetnum(const_cast<char*>(name)); }

// Starts with a byte that a terminal prints: such a capability cannot be
// told from text, so it is never used to move.
bool printable(const std::string& sequence) {
  const auto first = static_cast<unsigned char>(sequence.front());
  return first >= 0x20 && first != 0x7F;
}

// Light green, light red and yellow as the terminal can show them; the
// background is never set.
void readColours(TerminalSequences& seq) {
  const Capability sgr0("sgr0"), op("op"), setaf("setaf"), setf("setf"), bold("bold");
  const Capability smso("smso"), rmso("rmso");
  const int colours = number("colors");
  // Colours and attributes that take a cell of their own (magic cookies) or
  // stay in the cells they were written to would shift or stain the frame.
  if (number("xmc") >= 0 || flag("xhp") || flag("xt")) return;
  // An attribute that sends the same bytes as its end cannot be relied on.
  const bool boldEnds = bold.present() && sgr0.present() && bold() != sgr0();
  const bool standoutEnds = smso.present() && (sgr0.present() || rmso.present()) && smso() != rmso() && smso() != sgr0();
  const Capability& foreground = setaf.present() ? setaf : setf;
  if (colours >= 8 && foreground.present() && (sgr0.present() || op.present())) {
    // sgr0 ends colours too where the terminal has it, as curses takes it.
    seq.reset = sgr0.present() ? sgr0() : op();
    // Direct colour: the parameter is the RGB value itself.
    const bool direct = colours >= 0x1000000 && setaf.present();
    // Numbers in setaf's ANSI order; setf's order swaps red and blue.
    const int ansi[2][3] = {{2, 1, 3}, {10, 9, 11}};
    const int legacy[2][3] = {{2, 4, 6}, {10, 12, 14}};
    const int rgb[3] = {0x55FF55, 0xFF5555, 0xFFFF55};
    const bool bright = colours >= 16;
    constexpr int kBoldWithColourUnsafe = 32;  // ncv's bit for bold
    const int unsafeWithColour = std::max(number("ncv"), 0);
    const bool withBold = !bright && boldEnds && (unsafeWithColour & kBoldWithColourUnsafe) == 0;
    const std::string prefix = withBold ? bold() : std::string{};
    for (int i = 0; i < 3; ++i) {
      const int n = direct ? rgb[i] : setaf.present() ? ansi[bright][i] : legacy[bright][i];
      seq.colourFromColour[i] = foreground(n);
      seq.colourFromReset[i] = prefix + seq.colourFromColour[i];
    }
    return;
  }
  // No colours: plain text, light red (alert lines, the outer border) in
  // bold, else in standout.
  if (boldEnds) {
    seq.reset = sgr0();
    seq.colourFromReset[1] = bold();
  } else if (standoutEnds) {
    seq.reset = sgr0.present() ? sgr0() : rmso();
    seq.colourFromReset[1] = smso();
    seq.blanksShowColour = true;
  }
}

// A clear screen that homes the cursor: the terminal's own, or built from
// erasing to the end of the screen or of each line.
std::string clearScreen(const Capability& cup, const Capability& el) {
  if (const Capability clear("clear"); clear.present()) return clear();
  const std::string home = cup(0, 0);
  if (const Capability ed("ed"); ed.present()) return home + ed();
  if (!el.present()) return {};
  std::string rows;
  for (int row = 0; row < kRows; ++row) rows += cup(row, 0) + el();
  return rows + home;
}

}  // namespace

std::optional<TerminalSequences> readSequences() {
  const Capability cup("cup"), el("el");
  // Hazeltine terminals take "~" as a command; an overstriking terminal
  // shows the old character under the new; a hardcopy one cannot redraw.
  if (!cup.present() || flag("hz") || flag("os") || flag("hc")) return std::nullopt;
  TerminalSequences seq;
  seq.clearScreen = clearScreen(cup, el);
  if (seq.clearScreen.empty()) return std::nullopt;
  seq.moveTo = [cup](int row, int col) { return cup(row, col); };
  seq.forward = Capability("cuf").withOne();
  seq.toColumn = Capability("hpa").withOne();
  if (const std::string cuf1 = Capability("cuf1")(); !cuf1.empty() && !printable(cuf1)) seq.forwardOne = cuf1;
  if (const std::string cr = Capability("cr")(); !cr.empty() && !printable(cr)) seq.carriageReturn = cr;
  seq.clearToLineEnd = el();
  seq.movesNeedReset = !flag("msgr");
  readColours(seq);
  return seq;
}

std::string givingBackSequence() {
  std::string bytes;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) bytes += Capability(name)();
  return bytes;
}

}  // namespace hotel
