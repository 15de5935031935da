#include "flow/clients_menu.h"

#include "flow/menu_loop.h"

namespace hotel::ClientsMenu {

namespace {

constexpr PageLine kPage[] = {
    {7, 21, "1 : Saisie d'un nouveau Client"},
    {8, 21, "2 : Consulter la note d'un Client"},
    {9, 21, "3 : Modifier le profil d'un Client"},
    {10, 21, "4 : Supprimer un Client"},
    {11, 21, "Q : Retour au Menu Principal"},
    {13, 28, "Saisissez votre Choix"},
};

MenuOutcome handle(Console&, char32_t key) {
  if (key >= U'1' && key <= U'4') return MenuOutcome::again;
  if (isQuitKey(key)) return MenuOutcome::leave;
  return MenuOutcome::wrongKey;
}

}  // namespace

void run(Console& console) { runMenu(console, {kPage}, handle); }

}  // namespace hotel::ClientsMenu
