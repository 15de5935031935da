#include "flow/rooms_menu.h"

#include "flow/menu_loop.h"
#include "rooms/change_capacity.h"
#include "rooms/register_room.h"

namespace hotel::RoomsMenu {

namespace {

constexpr PageLine kPage[] = {
    {8, 21, "1 : Editer les données d'une Chambre"},
    {9, 21, "2 : Ajouter une Chambre"},
    {10, 21, "3 : Supprimer une Chambre"},
    {11, 21, "4 : Redéfinir la Capacité de l'hôtel"},
    {12, 21, "Q : Retour au Menu Principal"},
    {15, 28, "Saisissez votre Choix"},
};

MenuOutcome handle(Console& console, char32_t key) {
  switch (key) {
    case U'1':
    case U'3': return MenuOutcome::again;
    case U'2': RegisterRoom::run(console); return MenuOutcome::again;
    case U'4': ChangeCapacity::run(console); return MenuOutcome::again;
    default: return isQuitKey(key) ? MenuOutcome::leave : MenuOutcome::wrongKey;
  }
}

}  // namespace

void run(Console& console) { runMenu(console, {kPage}, handle); }

}  // namespace hotel::RoomsMenu
