#pragma once

#include <span>
#include <string_view>

#include "console/console.h"
#include "flow/clock.h"

namespace hotel {

// One entry of a menu: its key, the label shown after "<key> : ", and what
// the key does: an operation, given the moment it starts, or another menu.
// An entry with neither leaves the menu; the menu is shown again after any
// other.
struct MenuEntry {
  char32_t key;
  std::string_view label;
  void (*operation)(Console& console, const Moment& now) = nullptr;
  void (*menu)(Console& console, const Clock& clock) = nullptr;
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
// "Q". The clock is read as an operation starts, once. Returns when an
// entry leaves the menu.
void runMenu(Console& console, const Clock& clock, const Menu& menu);

}  // namespace hotel
