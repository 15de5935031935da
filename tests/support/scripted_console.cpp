/*
 * Plays scripted keys to the program and turns what it drew into comparable text. Keys queue up in
 * order; each wait takes the oldest, and an empty queue throws ScriptEnded, which unwinds the
 * running code up to the run functions, where it becomes a return value.
 */
#include "support/scripted_console.h"

#include "text/utf8.h"
#include "flow/program.h"

namespace hotel::test {

ScriptedConsole& ScriptedConsole::press(char32_t key) {
  script_.push_back(key);
  return *this;
}

ScriptedConsole& ScriptedConsole::type(std::string_view utf8Text) {
  for (std::size_t pos = 0; pos < utf8Text.size();) {
    // Moves pos past the decoded character, so the loop header needs no step.
    const char32_t ch = utf8::next(utf8Text, pos);
    script_.push_back(ch == U'\n' ? keys::enter : ch);
  }
  return *this;
}

char32_t ScriptedConsole::readKey(const ScreenGrid& grid) {
  ++waits_;
  // Kept before the empty check, so the screen where the script ran out is recorded too.
  if (keepScreens) screens_.push_back(grid);
  if (script_.empty()) throw ScriptEnded{};
  const char32_t key = script_.front();
  script_.pop_front();
  return key;
}

std::string rowText(const ScreenGrid& grid, int row) {
  std::string text;
  for (int col = 0; col < kColumns; ++col) utf8::append(text, grid.at(row - 1, col).ch);
  return text;
}

std::string pageLine(const ScreenGrid& grid, int line) {
  std::string text;
  for (int col = 2; col < 2 + 76; ++col) utf8::append(text, grid.at(line + 2, col).ch);
  return text;
}

std::string rowColours(const ScreenGrid& grid, int row) {
  std::string letters;
  for (int col = 0; col < kColumns; ++col) {
    switch (grid.at(row - 1, col).colour) {
      case Colour::lightGreen: letters += 'G'; break;
      case Colour::lightRed: letters += 'R'; break;
      case Colour::yellow: letters += 'Y'; break;
      case Colour::normal: letters += '.'; break;
    }
  }
  return letters;
}

}  // namespace hotel::test

namespace hotel::test {

std::optional<int> runProgramOn(ScriptedConsole& console, const Moment& now) {
  try {
    const FixedClock clock(now);
    runProgram(console, clock);
  } catch (const ProgramExit& exit) {
    return exit.status;
  } catch (const ScriptEnded&) {
  }
  // Also reached if runProgram returns without throwing ProgramExit.
  return std::nullopt;
}

bool runOperationOn(void (*operation)(Console&, const Moment&), ScriptedConsole& console, const Moment& now) {
  try {
    // A ProgramExit thrown in here is not caught and reaches the caller.
    operation(console, now);
    return true;
  } catch (const ScriptEnded&) {
    return false;
  }
}

}  // namespace hotel::test
