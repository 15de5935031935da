#include "flow/main_menu.h"

#include "flow/clients_menu.h"
#include "flow/menu_loop.h"
#include "flow/rooms_menu.h"

namespace hotel::MainMenu {

namespace {

constexpr PageLine kPage[] = {
    {8, 27, "1 : Gestion des Clients"},
    {9, 27, "2 : Gestion des Chambres"},
    {10, 27, "Q : Quitter le Programme"},
    {12, 28, "Saisissez votre Choix"},
};

MenuOutcome handle(Console& console, char32_t key) {
  if (key == U'1') {
    ClientsMenu::run(console);
  } else if (key == U'2') {
    RoomsMenu::run(console);
  } else if (isQuitKey(key)) {
    throw ProgramExit{1};
  } else {
    return MenuOutcome::wrongKey;
  }
  return MenuOutcome::again;
}

}  // namespace

void run(Console& console) {
  runMenu(console, {kPage}, handle);
  throw ProgramExit{1};
}

}  // namespace hotel::MainMenu
