#include "flow/clients_menu.h"

#include "flow/menu_loop.h"

namespace hotel::ClientsMenu {

namespace {

constexpr MenuEntry kEntries[] = {
    {U'1', "Saisie d'un nouveau Client", showMenuAgain},
    {U'2', "Consulter la note d'un Client", showMenuAgain},
    {U'3', "Modifier le profil d'un Client", showMenuAgain},
    {U'4', "Supprimer un Client", showMenuAgain},
    {U'Q', "Retour au Menu Principal", nullptr},
};

}  // namespace

void run(Console& console) { runMenu(console, {kEntries, 7, 21, 13}); }

}  // namespace hotel::ClientsMenu
