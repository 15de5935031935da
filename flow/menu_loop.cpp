#include "flow/menu_loop.h"

#include "console/framed_screen.h"
#include "console/notice_screen.h"

namespace hotel {

namespace {

constexpr Notice kWrongKey{{15, "Votre choix est incorrect veuillez le ressaisir"}, kBackToMenu};

}  // namespace

void runMenu(Console& console, const Page& page, MenuHandler handle) {
  for (;;) {
    FramedScreen::show(console, page);
    switch (handle(console, console.key())) {
      case MenuOutcome::again: break;
      case MenuOutcome::leave: return;
      case MenuOutcome::wrongKey:
        NoticeScreen::show(console, kWrongKey);
        console.discardTypedAhead();
        break;
    }
  }
}

}  // namespace hotel
