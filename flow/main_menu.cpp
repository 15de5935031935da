/*
 * Offers the clients, the rooms or leaving. runMenu returns only for the entry that has no action,
 * so the throw after it is what quitting does.
 */
#include "flow/main_menu.h"

#include "flow/clients_menu.h"
#include "flow/menu_loop.h"
#include "flow/rooms_menu.h"

namespace hotel::MainMenu {

namespace {

constexpr MenuEntry kEntries[] = {
    {U'1', "Gestion des Clients", nullptr, ClientsMenu::run},
    {U'2', "Gestion des Chambres", nullptr, RoomsMenu::run},
    {U'Q', "Quitter le Programme"},
};

}  // namespace

void run(Console& console, const Clock& clock) {
  runMenu(console, clock, {kEntries, 8, 27, 12});
  throw ProgramExit{1};
}

}  // namespace hotel::MainMenu
