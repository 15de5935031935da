/*
 * Folds UTF-8 text into a key in which case and Latin accents no longer differ. Each code point is
 * decoded, then lowered if ASCII, looked up in a table if accented Latin, dropped if a combining
 * mark, or encoded again unchanged. Letters beyond the table, such as Greek, therefore keep their
 * case.
 */
#include "text/search_key.h"

#include "text/utf8.h"

namespace hotel {

namespace {

// U+00C0 to U+017F (Latin-1's letters and Latin Extended-A) without their
// marks, in lower case; × and ÷ stay themselves.
constexpr std::string_view kLatinBases[] = {
    "a", "a", "a", "a", "a", "a", "ae", "c",
    "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", "×",
    "o", "u", "u", "u", "u", "y", "th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c",
    "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", "÷",
    "o", "u", "u", "u", "u", "y", "th", "y",
    "a", "a", "a", "a", "a", "a", "c", "c",
    "c", "c", "c", "c", "c", "c", "d", "d",
    "d", "d", "e", "e", "e", "e", "e", "e",
    "e", "e", "e", "e", "g", "g", "g", "g",
    "g", "g", "g", "g", "h", "h", "h", "h",
    "i", "i", "i", "i", "i", "i", "i", "i",
    "i", "i", "ij", "ij", "j", "j", "k", "k",
    "k", "l", "l", "l", "l", "l", "l", "l",
    "l", "l", "l", "n", "n", "n", "n", "n",
    "n", "n", "n", "n", "o", "o", "o", "o",
    "o", "o", "oe", "oe", "r", "r", "r", "r",
    "r", "r", "s", "s", "s", "s", "s", "s",
    "s", "s", "t", "t", "t", "t", "t", "t",
    "u", "u", "u", "u", "u", "u", "u", "u",
    "u", "u", "u", "u", "w", "w", "y", "y",
    "y", "z", "z", "z", "z", "z", "z", "s",};

// These bounds must match the table, which holds one entry per code point from first to last, 192
// in all.
constexpr char32_t kFirstLatin = 0xC0;
constexpr char32_t kLastLatin = 0x17F;

bool isCombiningMark(char32_t cp) { return cp >= 0x300 && cp <= 0x36F; }

}  // namespace

std::string searchKey(std::string_view utf8Text) {
  std::string key;
  // Only a starting capacity: a malformed byte grows to the three bytes of U+FFFD.
  key.reserve(utf8Text.size());
  for (std::size_t pos = 0; pos < utf8Text.size();) {
    const char32_t cp = utf8::next(utf8Text, pos);
    if (cp < 0x80) {
      key += static_cast<char>(cp >= U'A' && cp <= U'Z' ? cp - U'A' + U'a' : cp);
    } else if (cp >= kFirstLatin && cp <= kLastLatin) {
      // é is U+00E9, so index 0x29 gives "e"; œ, U+0153, gives the two letters "oe" at index 0x93.
      key += kLatinBases[cp - kFirstLatin];
    } else if (!isCombiningMark(cp)) {
      utf8::append(key, cp);
    }
  }
  return key;
}

}  // namespace hotel
