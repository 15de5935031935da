#include "flow/menu_loop.h"

#include "console/framed_screen.h"
#include "console/notice_screen.h"

namespace hotel {

void runMenu(Console& console, const Page& page, MenuHandler handle) {
  for (;;) {
    FramedScreen::show(console, page);
    switch (handle(console, console.key())) {
      case MenuOutcome::again: break;
      case MenuOutcome::leave: return;
      case MenuOutcome::wrongKey:
        NoticeScreen::show(console, Notice::wrongKey);
        console.discardTypedAhead();
        break;
    }
  }
}

}  // namespace hotel
