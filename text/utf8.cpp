/*
 * Decodes UTF-8 strictly through next(), which the width, prefix and control-masking functions
 * call in a loop until the text or the cell budget runs out. append() is the encoding counterpart,
 * and two range tables classify code points. No state is kept between calls: the caller's pos
 * carries the progress.
 */
#include "text/utf8.h"

namespace hotel::utf8 {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// C0, C1 and F5 to F7 get a length here although they start no valid character; next() rejects
// them by the decoded value.
std::size_t sequenceLength(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// Needs pos < text.size(), as the first byte is read unchecked.
char32_t next(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;
  const std::size_t extra = sequenceLength(lead) - 1;
  if (extra == 0) return kReplacement;
  // The lead's payload bits, and the least code point that needs this length.
  static constexpr unsigned char kPayload[] = {0, 0x1F, 0x0F, 0x07};
  static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  char32_t cp = lead & kPayload[extra];
  const char32_t least = kLeast[extra];
  if (pos + extra > text.size()) return kReplacement;
  // All continuations are checked before pos moves, so a failure consumes the lead alone and a
  // good character behind it survives.
  for (std::size_t i = 0; i < extra; ++i) {
    if (!isContinuation(static_cast<unsigned char>(text[pos + i]))) return kReplacement;
  }
  for (std::size_t i = 0; i < extra; ++i) {
    // E2 82 AC: 0x2 from the lead, then 0x82, then 0x20AC.
    cp = (cp << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
  }
  // Overlong forms, surrogates and values past the last code point fail here, after the whole
  // sequence was consumed: C0 AF gives 0x2F, below 0x80.
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

std::size_t width(std::string_view text) {
  std::size_t cells = 0;
  for (std::size_t pos = 0; pos < text.size(); ++cells) next(text, pos);
  return cells;
}

// The result is a byte offset: two cells of "Hélène" give 3, as é takes two bytes.
std::size_t prefixOfWidth(std::string_view text, std::size_t cells) {
  std::size_t pos = 0;
  for (std::size_t used = 0; pos < text.size() && used < cells; ++used) next(text, pos);
  return pos;
}

void append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

namespace {

struct Range {
  char32_t first, last;
};

template <std::size_t N>
bool inRanges(const Range (&ranges)[N], char32_t cp) {
  for (const Range& range : ranges) {
    if (cp >= range.first && cp <= range.last) return true;
  }
  return false;
}

}  // namespace

// Controls such as 0x1B are not in this table and pass as one cell; isControl() is the separate
// check for them.
bool takesOneCell(char32_t cp) {
  static constexpr Range kOther[] = {
      {0x0300, 0x036F}, {0x1100, 0x115F}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200F},
      {0x2028, 0x202E}, {0x2060, 0x206F}, {0x20D0, 0x20FF}, {0x2E80, 0x303E}, {0x3040, 0xA4CF},
      {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFE20, 0xFE4F}, {0xFEFF, 0xFEFF}, {0xFF00, 0xFF60},
      {0xFFE0, 0xFFE6}, {0x1F300, 0x1FAFF}, {0x20000, 0x3FFFD},
  };
  return !inRanges(kOther, cp);
}

bool isControl(char32_t cp) {
  static constexpr Range kControls[] = {
      {0x0000, 0x001F}, {0x007F, 0x009F}, {0x061C, 0x061C}, {0x180E, 0x180E}, {0x200B, 0x200F},
      {0x2028, 0x202E}, {0x2060, 0x2064}, {0x2066, 0x206F}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB},
  };
  return inRanges(kControls, cp);
}

std::string withoutControls(std::string_view text) {
  std::string shown;
  // Only a first guess: a malformed byte grows to the three bytes of U+FFFD.
  shown.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t cp = next(text, pos);
    append(shown, isControl(cp) ? U'?' : cp);
  }
  return shown;
}

std::size_t wholeCharacters(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  // text[end] is the first byte left out. If it is a continuation, the cut splits a character, so
  // end backs up to that character's lead: "é" with limit 1 gives 0.
  std::size_t end = limit;
  while (end > 0 && isContinuation(static_cast<unsigned char>(text[end]))) --end;
  return end;
}

}  // namespace hotel::utf8
