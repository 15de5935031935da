#include "clients/note_page.h"

#include "clients/note.h"
#include "console/framed_screen.h"
#include "console/page.h"
#include "text/utf8.h"

namespace hotel::NotePage {

namespace {

// A kept note is a file anyone with the folder's rights may have edited: a
// character that would not take one cell shows as "?", and a line no wider
// than a note's, so the frame holds and no text touches it.
std::string shownLine(std::string_view line) {
  std::string shown;
  std::size_t cells = 0;
  for (std::size_t pos = 0; pos < line.size() && cells < Note::kColumns; ++cells) {
    const char32_t cp = utf8::next(line, pos);
    utf8::append(shown, !utf8::isControl(cp) && utf8::takesOneCell(cp) ? cp : U'?');
  }
  return shown;
}

}  // namespace

void show(Console& console, std::span<const std::string> lines, std::string_view closing) {
  PageLines page;
  int number = 1;
  for (const std::string& line : lines) {
    if (number > kPageLines - 2) break;
    if (!line.empty()) page.add({.number = number, .indent = 1}, shownLine(line));
    ++number;
  }
  page.addCentred(kPageLines, std::string(closing));
  FramedScreen::show(console, page.page(false));
}

}  // namespace hotel::NotePage
