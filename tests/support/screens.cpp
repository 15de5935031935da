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
    {9, "Le registre n'a pas pu être écrit", "not-written"},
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

}  // namespace hotel::test
