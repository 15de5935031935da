#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/screen_grid.h"

namespace hotel {

// A key press: the code point of its character, or one of these.
namespace keys {
inline constexpr char32_t enter = U'\n';
inline constexpr char32_t backspace = U'\b';
inline constexpr char32_t escape = 0x1B;
// Keys with no character (arrows, function keys) are this plus the end's
// own code for them, so that they never equal a character.
inline constexpr char32_t special = 0x110000;
}  // namespace keys

// Thrown to end the process with this status once the terminal is restored:
// the user quit, the first run ended, a signal came or the input is gone.
struct ProgramExit {
  int status;
};

// What the program needs of the console: the drawing effects of the old
// text-mode library, applied to the in-memory grid, and the two ways input
// arrives. A key comes straight from the keyboard; typed words come from a
// line that the console buffers, so a key read never eats typed-ahead words.
class Console {
 public:
  virtual ~Console() = default;

  // The 80x25 colour text mode with the whole screen as window: the grid is
  // always that, so this only resets the drawing colour.
  void textMode() { grid_.setColour(Colour::normal); }
  void clear() { grid_.clear(); }
  void colour(Colour c) { grid_.setColour(c); }
  void write(std::string_view utf8Text) { grid_.write(utf8Text); }
  void repeat(char32_t ch, int count) { grid_.repeat(ch, count); }
  void carriageReturn() { grid_.carriageReturn(); }
  void lineFeed() { grid_.lineFeed(); }

  // Shows the screen and waits for one key press, without echo.
  char32_t key() { return readKey(grid_); }
  // The next typed word: skips white space, stops before the next. When the
  // buffered line holds no more words, a new line is read with echo from
  // the cursor.
  std::string token();
  // A whole typed line, spaces inside kept, those around it dropped: the
  // rest of the buffered line when it still holds words typed ahead, else
  // a new line read as token() reads one. An empty line gives "".
  std::string line();
  // A line typed for the page that asks it: words still waiting from an
  // earlier page are thrown away first, so that they never answer it.
  std::string freshLine();
  // Throws away the words still waiting in the buffered line.
  void discardTypedAhead();

  // A typed word as the data files keep it, at most maxBytes long and never
  // cut inside a character. Words are typed in UTF-8, which is what this
  // keeps; an end whose files hold another encoding converts them.
  virtual std::string storedText(std::string_view word, std::size_t maxBytes) const;
  // The other way: text as a data file keeps it, in UTF-8 to be shown,
  // each control character (utf8::isControl) as "?": a data file is
  // anyone's to edit, and such a character would act on the terminal.
  std::string shownText(std::string_view stored) const;

  const ScreenGrid& screen() const { return grid_; }

 protected:
  // Shows the grid, cursor included, and waits for one key press. Throws
  // ProgramExit when the program has to end instead.
  virtual char32_t readKey(const ScreenGrid& grid) = 0;
  // Text as a data file keeps it, in UTF-8; an end whose files hold
  // another encoding converts it.
  virtual std::string decodedText(std::string_view stored) const;

 private:
  void readLine();

  ScreenGrid grid_;
  std::string typed_;
  std::size_t typedPos_ = 0;
};

}  // namespace hotel
