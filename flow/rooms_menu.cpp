/*
 * Ties the keys 1 to 4 to the room operations and hands the table to runMenu. Q has no action, so
 * choosing it returns to the caller's menu, where main_menu's quitting ends the program.
 */
#include "flow/rooms_menu.h"

#include "flow/menu_loop.h"
#include "rooms/change_capacity.h"
#include "rooms/edit_room.h"
#include "rooms/register_room.h"
#include "rooms/remove_room.h"

namespace hotel::RoomsMenu {

namespace {

constexpr MenuEntry kEntries[] = {
    {U'1', "Editer les données d'une Chambre", EditRoom::run},
    {U'2', "Ajouter une Chambre", RegisterRoom::run},
    {U'3', "Supprimer une Chambre", RemoveRoom::run},
    {U'4', "Redéfinir la Capacité de l'hôtel", ChangeCapacity::run},
    {U'Q', "Retour au Menu Principal"},
};

}  // namespace

void run(Console& console, const Clock& clock) { runMenu(console, clock, {kEntries, 8, 21, 15}); }

}  // namespace hotel::RoomsMenu
