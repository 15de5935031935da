#include <curses.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <term.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/frame_writer.h"
#include "console/terminfo_sequences.h"
#include "flow/program.h"
#include "support/scripted_console.h"
#include "support/screens.h"
#include "support/temp_directory.h"
#include "terminfo/terminfo_terminal.h"

namespace hotel::test {
namespace {

// One compiled entry of the terminfo database and every name it goes by.
struct Entry {
  std::string name;
  std::vector<std::string> aliases;
};

// Every entry of the system's terminfo database, in the places curses
// looks, a name found earlier hiding the same name later.
std::vector<Entry> terminfoDatabase(int& names) {
  namespace fs = std::filesystem;
  std::set<std::string> seen;
  std::map<std::pair<dev_t, ino_t>, Entry> files;
  for (const char* top : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) {
    std::error_code error;
    for (fs::recursive_directory_iterator it(top, error), end; !error && it != end; it.increment(error)) {
      if (it.depth() != 1 || !seen.insert(it->path().filename()).second) continue;
      struct stat info {};
      if (::stat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
      Entry& entry = files[{info.st_dev, info.st_ino}];
      (entry.name.empty() ? entry.name : entry.aliases.emplace_back()) = it->path().filename();
    }
  }
  names = static_cast<int>(seen.size());
  std::vector<Entry> entries;
  for (auto& [file, entry] : files) entries.push_back(std::move(entry));
  return entries;
}

bool present(const char* name) {
  const char* value = tigetstr(const_cast<char*>(name));
  return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

// The entry has the capability, and what it sends does not hang on what
// was sent before (terminfo's static variables, read by "%gA" to "%gZ").
bool has(const char* name) {
  static const std::regex readsStatic("%g[A-Z]");
  return present(name) && !std::regex_search(tigetstr(const_cast<char*>(name)), readsStatic);
}
bool flag(const char* name) { return tigetflag(const_cast<char*>(name)) > 0; }
int number(const char* name) { return tigetnum(const_cast<char*>(name)); }

// How each of the program's colours must look on the terminal: the bright
// light green, light red and yellow where it has 16 colours or more (their
// RGB values where the colour number is one), green, red and yellow in bold
// where it has 8, and where it has none plain text with light red in bold
// or standout. Colours and attributes that take a cell or stick to cells
// (xmc, xhp, xt) are never used, nor bold where ncv forbids it with colour,
// nor an attribute that cannot be told from its end.
bool same(const char* a, const char* b) {
  return has(a) && has(b) && std::string(tigetstr(const_cast<char*>(a))) == tigetstr(const_cast<char*>(b));
}

struct Looks {
  std::string kind;
  Style green, red, yellow;

  const Style& of(Colour colour) const {
    static const Style plain;
    switch (colour) {
      case Colour::lightGreen: return green;
      case Colour::lightRed: return red;
      case Colour::yellow: return yellow;
      case Colour::normal: break;
    }
    return plain;
  }
};

Looks expectedLooks() {
  const int colours = number("colors");
  const bool setaf = has("setaf");
  const bool setf = has("setf") && !setaf;
  const bool cookies = number("xmc") >= 0 || flag("xhp") || flag("xt");
  if (cookies) return {"no colour, no attribute (magic cookies)", {}, {}, {}};
  if (colours >= 8 && (setaf || setf) && (has("sgr0") || has("op"))) {
    if (colours >= 0x1000000 && setaf) return {"direct colour", {0x55FF55}, {0xFF5555}, {0xFFFF55}};
    if (colours >= 16) {
      return {"16 colours or more", {10, setf}, {setf ? 12 : 9, setf}, {setf ? 14 : 11, setf}};
    }
    const bool bold = has("bold") && has("sgr0") && !same("bold", "sgr0") && (std::max(number("ncv"), 0) & 32) == 0;
    return {bold ? "8 colours, bold" : "8 colours, no bold", {2, setf, bold}, {setf ? 4 : 1, setf, bold},
            {setf ? 6 : 3, setf, bold}};
  }
  if (has("bold") && has("sgr0") && !same("bold", "sgr0")) return {"no colour, light red in bold", {}, {-1, false, true}, {}};
  if (has("smso") && (has("sgr0") || has("rmso")) && !same("smso", "rmso") && !same("smso", "sgr0")) {
    return {"no colour, light red in standout", {}, {-1, false, false, true}, {}};
  }
  return {"no colour, no attribute", {}, {}, {}};
}

std::string describe(const Style& style) {
  return "fg " + std::to_string(style.fg) + (style.legacyColour ? " (setf)" : "") + (style.bold ? " bold" : "") +
         (style.standout ? " standout" : "");
}

// How a terminal's screen differs from the grid it was sent, in the part of
// the grid the terminal has room for: empty when it does not. `detail`
// tells where.
std::string difference(const TerminfoTerminal& terminal, const ScreenGrid& grid, const Looks& looks,
                       std::string& detail) {
  if (!terminal.fault().empty()) return terminal.fault();
  for (int r = 0; r < std::min(terminal.rows(), kRows); ++r) {
    for (int c = 0; c < std::min(terminal.cols(), kColumns); ++c) {
      const ShownCell& shown = terminal.at(r, c);
      const Cell& wanted = grid.at(r, c);
      const auto at = [r, c] { return "(" + std::to_string(r + 1) + "," + std::to_string(c + 1) + ") "; };
      if (shown.ch != wanted.ch) {
        detail = at() + "U+" + std::to_string(shown.ch) + " for U+" + std::to_string(wanted.ch);
        return "wrong characters";
      }
      // A blank shows nothing of its colour or boldness, but standout.
      const auto own = [&terminal](Style style) {
        if (style.fg == terminal.ownColour()) style.fg = -1;
        return style;
      };
      if (wanted.ch == U' ' ? shown.style.standout : own(shown.style) != own(looks.of(wanted.colour))) {
        detail = at() + describe(shown.style) + " for " + describe(looks.of(wanted.colour));
        return "wrong colours or attributes";
      }
    }
  }
  if (terminal.row() != grid.row() || terminal.col() != grid.col()) return "the cursor misplaced";
  return {};
}

// The program's screens, from the title page to quitting: every menu,
// notice and prompt, with answers being typed and erased.
std::vector<ScreenGrid> programScreens() {
  ScriptedConsole console;
  console.type(" 1qx 22suitx\bé\n12\n2\n80\n2 4");
  console.type("0\n q");
  console.type("q");
  EXPECT_EQ(runProgramOn(console), 1);
  EXPECT_EQ(screenNames(console.screens()),
            (std::vector<std::string>{"title", "main", "clients", "main", "wrong-key", "main", "rooms", "type",
                                      "type", "type", "type", "type", "type", "type", "type", "number", "number",
                                      "number", "capacity", "capacity", "price", "price", "price", "rooms",
                                      "no-room-left", "rooms", "new-capacity", "new-capacity", "not-enough-rooms",
                                      "rooms", "main"}));
  return console.screens();
}

// A screen in the terminal's own colours, as the request to enlarge the
// window is.
ScreenGrid plainScreen() {
  ScreenGrid grid;
  grid.write("Agrandissez la fenêtre à 80 colonnes sur 25 lignes.");
  grid.lineFeed();
  grid.lineFeed();
  grid.write("Q : Quitter le Programme");
  return grid;
}

// Every screen, one after another as the program sends them, then all of
// them again from a forgotten screen (after a resize or a stop), then a
// screen too small for the page shows the plain one.
std::string outcome(const std::vector<ScreenGrid>& screens, std::string& detail) {
  const std::optional<TerminalSequences> sequences = readSequences();
  if (!sequences) return "refused: cursor addressing, but no way to show every screen";
  const Looks looks = expectedLooks();
  FrameWriter writer(*sequences);
  TerminfoTerminal terminal(kRows, kColumns);
  for (int pass = 0; pass < 2; ++pass) {
    writer.forget();
    for (std::size_t i = 0; i < screens.size(); ++i) {
      terminal.play(writer.frame(screens[i]));
      if (std::string wrong = difference(terminal, screens[i], looks, detail); !wrong.empty()) {
        return wrong + " (screen " + std::to_string(i + 1) + ")";
      }
    }
  }
  terminal.play(writer.resetColours());
  if (!terminal.fault().empty()) return terminal.fault();
  const int rows = number("lines"), cols = number("cols");
  if (rows > 2 && cols > 0 && (rows < kRows || cols < kColumns)) {
    TerminfoTerminal small(rows, cols);
    writer.forget();
    small.play(writer.frame(plainScreen(), rows, cols));
    if (std::string wrong = difference(small, plainScreen(), looks, detail); !wrong.empty()) {
      return wrong + " at its own size, " + std::to_string(cols) + "x" + std::to_string(rows);
    }
  }
  return "drawn right, " + looks.kind;
}

class TerminfoSweep : public InTempDirectory {
 protected:
  void SetUp() override {
    InTempDirectory::SetUp();
    writeFile("init.ini", "1");
    writeFile("init.txt", "1");
  }
};

TEST_F(TerminfoSweep, EveryTerminalTypeDrawsEveryScreenRightOrIsRefused) {
  const std::vector<ScreenGrid> screens = programScreens();
  int names = 0;
  const std::vector<Entry> entries = terminfoDatabase(names);
  // ncurses-term holds most of the database; without it the sweep would
  // pass on the common entries alone.
  ASSERT_GE(entries.size(), 1500u) << "the terminfo database is not whole: install ncurses-term";

  const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  std::map<std::string, std::vector<std::string>> byOutcome;
  std::map<std::string, std::string> details;  // the first entry's, for each outcome
  int noCursorAddressing = 0;
  for (const Entry& entry : entries) {
    int status = 0;
    // Curses turns down hardcopy and generic types: the program then
    // refuses them too.
    if (setupterm(entry.name.c_str(), quiet, &status) != OK) {
      // The entry is loaded all the same.
      if (cur_term != nullptr) del_curterm(cur_term);
      byOutcome["refused: curses turns it down (hardcopy or generic)"].push_back(entry.name);
      continue;
    }
    TERMINAL* const loaded = cur_term;
    std::string detail;
    const std::string found = outcome(screens, detail);
    if (!detail.empty()) details.emplace(found, entry.name + ": " + detail);
    if (found.starts_with("refused") && !present("cup")) {
      ++noCursorAddressing;
    } else {
      byOutcome[found].push_back(entry.name);
    }
    del_curterm(loaded);
  }
  ::close(quiet);

  int right = 0, refused = noCursorAddressing;
  std::map<std::string, std::vector<std::string>> others;
  for (const auto& [found, which] : byOutcome) {
    if (found.starts_with("drawn right")) {
      right += static_cast<int>(which.size());
    } else if (found.starts_with("refused")) {
      refused += static_cast<int>(which.size());
    } else {
      others[found] = which;
    }
  }
  std::cout << "terminfo entries tried: " << entries.size() << " (" << names << " names)\n"
            << "  drawn right: " << right << "\n";
  for (const auto& [found, which] : byOutcome) {
    if (found.starts_with("drawn right")) std::cout << "    " << found.substr(13) << ": " << which.size() << "\n";
  }
  std::cout << "  refused with the message: " << refused << "\n"
            << "    no cursor addressing: " << noCursorAddressing << "\n";
  for (const auto& [found, which] : byOutcome) {
    if (!found.starts_with("refused")) continue;
    std::cout << "    " << found.substr(9) << ": " << which.size() << ":";
    for (const std::string& name : which) std::cout << " " << name;
    std::cout << "\n";
  }
  int otherCount = 0;
  for (const auto& [found, which] : others) otherCount += static_cast<int>(which.size());
  std::cout << "  other outcomes: " << otherCount << "\n";
  for (const auto& [found, which] : others) {
    std::cout << "    " << found << ":";
    for (const std::string& name : which) std::cout << " " << name;
    if (details.contains(found)) std::cout << "\n      first, " << details[found];
    std::cout << "\n";
  }
  EXPECT_EQ(otherCount, 0);
}

// The kinds of terminal the sweep sorts entries into, on entries whose
// kind is known beforehand.
TEST_F(TerminfoSweep, KnownTerminalsAreDrawnInTheirKindOfColour) {
  const std::vector<ScreenGrid> screens = programScreens();
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"xterm-direct", "direct colour"},
      {"xterm-256color", "16 colours or more"},
      {"tmux-256color", "16 colours or more"},
      {"rxvt-unicode", "16 colours or more"},
      {"xterm", "8 colours, bold"},
      {"screen", "8 colours, bold"},
      {"linux", "8 colours, bold"},
      {"putty", "8 colours, bold"},
      {"ansi", "8 colours, bold"},
      {"vt100", "no colour, light red in bold"},
      {"vt220", "no colour, light red in bold"},
      {"xterm-mono", "no colour, light red in bold"},
      {"wy50", "no colour, light red in standout"},
      {"adm3a", "no colour, no attribute"},
      {"vt52", "no colour, no attribute"},
  };
  const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  for (const auto& [term, kind] : cases) {
    int status = 0;
    ASSERT_EQ(setupterm(term, quiet, &status), OK) << term;
    TERMINAL* const loaded = cur_term;
    std::string detail;
    EXPECT_EQ(outcome(screens, detail), std::string("drawn right, ") + kind) << term << " " << detail;
    del_curterm(loaded);
  }
  ::close(quiet);
}

}  // namespace
}  // namespace hotel::test
