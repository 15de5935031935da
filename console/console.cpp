#include "console/console.h"

#include "text/utf8.h"

namespace hotel {

namespace {

bool isSeparator(char c) { return c == ' ' || c == '\n'; }

// Only characters that take one cell are echoed and kept: control codes,
// the keys with no character and malformed input never reach a field.
bool isTypable(char32_t k) {
  return k >= 0x20 && k != 0x7F && !(k >= 0x80 && k < 0xA0) && k != 0xFFFD && k < keys::special;
}

}  // namespace

std::string Console::token() {
  for (;;) {
    while (typedPos_ < typed_.size() && isSeparator(typed_[typedPos_])) ++typedPos_;
    if (typedPos_ < typed_.size()) break;
    readLine();
  }
  const std::size_t start = typedPos_;
  while (typedPos_ < typed_.size() && !isSeparator(typed_[typedPos_])) ++typedPos_;
  return typed_.substr(start, typedPos_ - start);
}

std::string Console::line() {
  const auto wordAt = typed_.find_first_not_of(" \n", typedPos_);
  if (wordAt == std::string::npos) readLine();
  const std::string_view rest = std::string_view(typed_).substr(typedPos_);
  typedPos_ = typed_.size();
  const auto first = rest.find_first_not_of(" \n");
  if (first == std::string_view::npos) return {};
  return std::string(rest.substr(first, rest.find_last_not_of(" \n") - first + 1));
}

std::string Console::freshLine() {
  discardTypedAhead();
  return line();
}

void Console::discardTypedAhead() {
  typed_.clear();
  typedPos_ = 0;
}

std::string Console::storedText(std::string_view word, std::size_t maxBytes) const {
  return std::string(word.substr(0, utf8::wholeCharacters(word, maxBytes)));
}

std::string Console::shownText(std::string_view stored) const { return utf8::withoutControls(decodedText(stored)); }

std::string Console::decodedText(std::string_view stored) const { return std::string(stored); }

void Console::readLine() {
  std::string line;
  for (;;) {
    const char32_t k = readKey(grid_);
    if (k == keys::enter) break;
    if (k == keys::backspace) {
      if (line.empty()) continue;
      std::size_t last = line.size() - 1;
      while (last > 0 && (static_cast<unsigned char>(line[last]) & 0xC0) == 0x80) --last;
      line.erase(last);
      grid_.eraseBack();
      continue;
    }
    const char32_t ch = k == U'\t' ? U' ' : k;
    // The echo stays on the cursor's row and never reaches its last cell,
    // so typing can neither wrap nor scroll the screen.
    if (!isTypable(ch) || grid_.col() >= kColumns - 1) continue;
    std::string encoded;
    utf8::append(encoded, ch);
    grid_.write(encoded);
    line += encoded;
  }
  typed_ = std::move(line);
  typed_ += '\n';
  typedPos_ = 0;
}

}  // namespace hotel
