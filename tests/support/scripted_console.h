#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "support/days.h"

namespace hotel::test {

// Thrown when the program waits for a key that the script does not have.
struct ScriptEnded {};

// The in-memory console: the program draws into its grid, and each wait for
// a key takes the next key of a script. Every screen shown at a wait is
// kept, so a test can look at any of them afterwards.
class ScriptedConsole : public Console {
 public:
  ScriptedConsole& press(char32_t key);
  // Each character a key press; "\n" is Enter.
  ScriptedConsole& type(std::string_view utf8Text);

  // The screens shown at each wait, in order (only when keepScreens).
  const std::vector<ScreenGrid>& screens() const { return screens_; }
  int waits() const { return waits_; }
  bool keepScreens = true;

 protected:
  char32_t readKey(const ScreenGrid& grid) override;

 private:
  std::deque<char32_t> script_;
  std::vector<ScreenGrid> screens_;
  int waits_ = 0;
};

// A row of the grid as UTF-8 text, 80 characters (row 1 to 25).
std::string rowText(const ScreenGrid& grid, int row);
// The 20 page lines of a framed screen (page line 1 to 20), 76 characters.
std::string pageLine(const ScreenGrid& grid, int line);
// A row's colours, one letter a cell: G light green, R light red, Y yellow,
// . never written.
std::string rowColours(const ScreenGrid& grid, int row);

}  // namespace hotel::test

namespace hotel::test {

// Runs the whole program on the console until it ends, its clock standing
// at `now`: the exit status it ended with, or nothing when the script ran
// out first.
std::optional<int> runProgramOn(ScriptedConsole& console, const Moment& now = kTestMoment);

// Runs one operation alone, started at `now`: true when it went back to
// the menu, false when the script ran out first.
bool runOperationOn(void (*operation)(Console&, const Moment&), ScriptedConsole& console,
                    const Moment& now = kTestMoment);

}  // namespace hotel::test
