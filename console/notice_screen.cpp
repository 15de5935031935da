/*
 * Builds a two-line alert page on the stack, draws it framed, then holds it until one key press.
 */
#include "console/notice_screen.h"

#include "console/framed_screen.h"

namespace hotel::NoticeScreen {

void show(Console& console, const Notice& notice) {
  const PageLine lines[] = {
      {9, notice.first.indent, notice.first.text, true},
      {12, notice.second.indent, notice.second.text, true},
  };
  FramedScreen::show(console, {lines});
  console.key();
}

}  // namespace hotel::NoticeScreen
