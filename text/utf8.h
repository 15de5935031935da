#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hotel::utf8 {

// What a malformed byte decodes as.
inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point that starts at text[pos] and advances pos past it.
// A malformed byte decodes as U+FFFD and is skipped alone, so bad input
// still advances and never reads past the end.
char32_t next(std::string_view text, std::size_t& pos);

// Bytes of the character that this byte starts, by its high bits alone: 1
// for ASCII and for a byte that starts no character, else 2 to 4.
std::size_t sequenceLength(unsigned char lead);

bool isContinuation(unsigned char byte);

// Number of code points, i.e. of screen cells, that the text fills.
std::size_t width(std::string_view text);

void append(std::string& out, char32_t cp);

// False for combining marks and wide characters, which do not take exactly
// one cell of the screen and would shift the frame.
bool takesOneCell(char32_t cp);

// Characters that act rather than show: the C0 and C1 controls and DEL (a
// terminal takes them as commands), the bidirectional embeddings,
// overrides, isolates and marks (they reorder what is shown), the
// zero-width characters and the line and paragraph separators. Stored or
// configured text is never shown nor written into a note with them.
bool isControl(char32_t cp);

// The text with each control character (isControl) as "?"; a malformed
// byte decodes as U+FFFD, as next() does.
std::string withoutControls(std::string_view text);

// Length of the longest prefix of text, at most limit bytes, that does not
// end inside a multibyte character.
std::size_t wholeCharacters(std::string_view text, std::size_t limit);

// Length of the longest prefix of text that fills at most `cells` screen
// cells, as the screen decodes it: a cut never falls inside a character.
std::size_t prefixOfWidth(std::string_view text, std::size_t cells);

}  // namespace hotel::utf8
