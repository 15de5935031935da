#pragma once

#include <span>
#include <string_view>

#include "console/console.h"

namespace hotel {

// One entry of a menu: its key, the label shown after "<key> : ", and what
// the key does. An entry with no action leaves the menu; the menu is shown
// again after any other.
struct MenuEntry {
  char32_t key;
  std::string_view label;
  void (*action)(Console& console);
};

// A menu's page: its entries on consecutive lines from `firstLine`, all at
// `indent`, and the request for a choice on `choiceLine`.
struct Menu {
  std::span<const MenuEntry> entries;
  int firstLine;
  int indent;
  int choiceLine;
};

// The loop every menu runs: its page from a cleared screen, one key, the
// entry's action; a wrong key shows its notice and throws away typed-ahead
// words. Digits and letters are compared exactly, except that "q" works as
// "Q". Returns when an entry leaves the menu.
void runMenu(Console& console, const Menu& menu);

// For the entries that have no behaviour yet: the menu is only shown again.
inline void showMenuAgain(Console&) {}

}  // namespace hotel
