#include "support/screens.h"

#include <string_view>

#include "support/scripted_console.h"

namespace hotel::test {

namespace {

struct Mark {
  int line;
  std::string_view text;
  const char* name;
};

constexpr Mark kMarks[] = {
    {1, "#   #  ##  #####", "title"},
    {9, "Veuillez saisir le nombre de Chambres", "setup"},
    {4, "Le programme va maintenant se couper", "restart"},
    {8, "1 : Gestion des Clients", "main"},
    {7, "1 : Saisie d'un nouveau Client", "clients"},
    {8, "1 : Editer les données d'une Chambre", "rooms"},
    {9, "Votre choix est incorrect", "wrong-key"},
    {9, "Vous n'avez plus de chambres", "no-room-left"},
    {9, "Vous n'avez pas assez de chambres", "not-enough-rooms"},
    {9, "Veuillez saisir le type", "type"},
    {9, "Veuillez saisir le numéro", "number"},
    {9, "Veuillez saisir la capacité", "capacity"},
    {9, "Veuillez saisir le prix", "price"},
    {9, "Il vous reste", "new-capacity"},
    {3, "   Numéro    Type", "room-list"},
    {5, "Veuillez confirmer la suppression", "confirm-removal"},
    {9, "Aucune Chambre n'est enregistrée", "no-room-registered"},
    {9, "Aucune Chambre ne porte ce numéro", "no-such-room"},
    {9, "Une autre Chambre porte déjà ce numéro", "number-taken"},
    {9, "modifiée ou supprimée par un autre poste", "changed-meanwhile"},
    {9, "Cette Chambre a un Client : elle ne peut", "guest-stays-removal"},
    {9, "Cette Chambre a un Client : son numéro", "guest-stays-renumbering"},
    {9, "Le registre n'a pas pu être écrit", "not-written"},
    {9, "Votre hôtel a été initialisé entre-temps", "set-up-meanwhile"},
    {9, "Le fichier hotel.conf", "settings-unread"},
    {18, "Tapez O pour confirmer le départ", "confirm-departure"},
    {3, "Note du Client", "bill"},
    {3, "  Chambre Nom", "guest-list"},
    {9, "Veuillez saisir le nom du Client", "surname"},
    {9, "Veuillez saisir le prénom du Client", "first-name"},
    {9, "Veuillez saisir le téléphone du Client", "phone"},
    {9, "Veuillez saisir le nombre de personnes", "guests"},
    {9, "Veuillez saisir la date d'arrivée", "arrival"},
    {9, "Veuillez saisir le nombre de nuits", "nights"},
    {9, "Vous n'avez aucune Chambre libre", "no-free-room"},
    {9, "Aucun Client n'est enregistré", "no-guest"},
    {9, "Cette Chambre n'a pas de Client", "no-guest-in-room"},
    {9, "a été prise ou supprimée par un autre poste", "room-taken-meanwhile"},
    {9, "Ce Client a été modifié ou supprimé par un autre poste", "guest-changed-meanwhile"},
};

}  // namespace

std::string screenName(const ScreenGrid& grid) {
  for (const Mark& mark : kMarks) {
    if (pageLine(grid, mark.line).find(mark.text) != std::string::npos) return mark.name;
  }
  return "unknown";
}

std::vector<std::string> screenNames(const std::vector<ScreenGrid>& grids) {
  std::vector<std::string> names;
  for (const ScreenGrid& grid : grids) names.push_back(screenName(grid));
  return names;
}

std::vector<std::string> pageNames(const std::vector<ScreenGrid>& grids) {
  std::vector<std::string> names;
  for (const std::string& name : screenNames(grids)) {
    if (names.empty() || names.back() != name) names.push_back(name);
  }
  return names;
}

std::vector<std::string> redLines(const std::vector<ScreenGrid>& grids) {
  std::vector<std::string> found;
  for (const ScreenGrid& grid : grids) {
    for (int line = 1; line <= 20; ++line) {
      if (rowColours(grid, line + 3).substr(2, 76).find('R') == std::string::npos) continue;
      std::string text = pageLine(grid, line);
      text.erase(0, text.find_first_not_of(' '));
      text.erase(text.find_last_not_of(' ') + 1);
      if (found.empty() || found.back() != text) found.push_back(text);
    }
  }
  return found;
}

}  // namespace hotel::test
