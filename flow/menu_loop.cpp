/*
 * Builds a menu's page once from its table, then shows it, reads a key and runs the matching
 * entry, until one with neither an operation nor a submenu is chosen.
 */
#include "flow/menu_loop.h"

#include <string>
#include <utility>

#include "console/framed_screen.h"
#include "console/notice_screen.h"
#include "text/utf8.h"

namespace hotel {

namespace {

constexpr Notice kWrongKey{{15, "Votre choix est incorrect veuillez le ressaisir"}, kBackToMenu};

constexpr PageLine kChoice{0, 28, "Saisissez votre Choix"};

bool opens(const MenuEntry& entry, char32_t key) {
  return key == entry.key || (entry.key == U'Q' && key == U'q');
}

const MenuEntry* entryFor(const Menu& menu, char32_t key) {
  for (const MenuEntry& entry : menu.entries) {
    if (opens(entry, key)) return &entry;
  }
  return nullptr;
}

}  // namespace

void runMenu(Console& console, const Clock& clock, const Menu& menu) {
  PageLines page;
  int number = menu.firstLine;
  for (const MenuEntry& entry : menu.entries) {
    std::string label;
    utf8::append(label, entry.key);
    label.append(" : ").append(entry.label);
    page.add({.number = number++, .indent = menu.indent}, std::move(label));
  }
  PageLine choice = kChoice;
  choice.number = menu.choiceLine;
  page.add(choice);
  for (;;) {
    FramedScreen::show(console, page.page());
    const MenuEntry* entry = entryFor(menu, console.key());
    if (entry == nullptr) {
      NoticeScreen::show(console, kWrongKey);
      // Keys typed after the wrong one were meant for another page; left waiting, they would be
      // taken as choices here.
      console.discardTypedAhead();
    } else if (entry->operation != nullptr) {
      // The clock is read after the key, so a menu left open past midnight still gives the
      // operation the new day.
      entry->operation(console, clock.now());
    } else if (entry->menu != nullptr) {
      entry->menu(console, clock);
    } else {
      return;
    }
  }
}

}  // namespace hotel
