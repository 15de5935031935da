/*
 * Turns captured screens into short names and plain text that a test can compare. A screen is
 * known by one text on one line of its page: screenName() goes through kMarks in order and takes
 * the first that fits, and the lists of names and the search for a screen are built on it. The
 * other functions read text off a page: its red lines, a note, or the value behind a label.
 */
#include "support/screens.h"

#include <string_view>

#include "support/scripted_console.h"

namespace hotel::test {

namespace {

// The text may begin anywhere on its page line, since it is searched for and not compared with the
// whole line.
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
    {1, "Planning des Chambres du", "planning"},
    {3, " Numéro Type        Capacité", "room-list"},
    {5, "Veuillez confirmer la suppression", "confirm-removal"},
    {9, "Aucune Chambre n'est enregistrée", "no-room-registered"},
    {9, "Aucune Chambre ne porte ce numéro", "no-such-room"},
    {9, "Une autre Chambre porte déjà ce numéro", "number-taken"},
    {9, "modifiée ou supprimée par un autre poste", "changed-meanwhile"},
    {9, "réservée ou occupée : elle ne peut", "stay-keeps-room"},
    {9, "réservée ou occupée : son numéro", "stay-keeps-number"},
    {9, "Un Séjour de cette Chambre compte plus de personnes", "stays-need-room"},
    {9, "Le registre n'a pas pu être écrit", "not-written"},
    {9, "Enregistré ; à terminer dès que le disque le permettra", "decided"},
    {9, "Votre hôtel a été initialisé entre-temps", "set-up-meanwhile"},
    {3, " N°       Chambre", "expected-stays"},
    {3, " Numéro Type", "free-rooms"},
    {18, "Tapez O pour enregistrer ce Séjour", "summary"},
    // Before the stay edit's summary: the same line closes it.
    {3, "Modification de la Chambre n°", "room-summary"},
    {18, "Tapez O pour enregistrer ces changements", "edit-summary"},
    {18, "Tapez O pour confirmer l'arrivée", "confirm-arrival"},
    {9, "Le Séjour est enregistré sous le numéro", "stay-number"},
    {9, "Aucune Chambre n'est libre et assez grande", "no-room-for-stay"},
    {9, "La date du jour n'est pas connue", "no-today"},
    {9, "Tous les numéros de Séjour ont été donnés", "no-stay-number-left"},
    {9, "Ce Séjour a été modifié ou supprimé par un autre poste", "stay-changed-meanwhile"},
    {3, " N°     Chambre", "stay-list"},
    {9, "Aucun Séjour n'est enregistré", "no-stay"},
    {9, "Aucun Séjour ne porte ce numéro", "no-such-stay"},
    {9, "Le fichier hotel.conf", "settings-unread"},
    {9, "Veuillez saisir la date de départ du Client", "departure-date"},
    {20, "Tapez O pour confirmer le départ du Client", "confirm-departure"},
    {20, "Note enregistrée dans notes/", "issued-note"},
    {20, "Tapez sur une touche pour revenir au menu", "note"},
    {9, "sa note ne peut être faite", "no-note"},
    {9, "La note n'a pas pu être numérotée", "note-not-numbered"},
    {9, "le dernier Séjour a été clos le", "clock-behind"},
    {9, "est déjà là : la note n'a pas pu être numérotée", "note-file-there"},
    {9, "Aucune note ne porte ce numéro", "no-such-note"},
    {9, "Aucun Séjour n'est terminé", "no-closed-stay"},
    {18, "Tapez O pour confirmer l'annulation", "confirm-cancellation"},
    // Before the guests' list: its heading has "  Chambre Nom" too.
    {3, " Note        Séjour", "closed-stays"},
    {3, "  Chambre Nom", "guest-list"},
    {9, "Veuillez saisir le nom du Client", "surname"},
    {9, "Veuillez saisir le prénom du Client", "first-name"},
    {9, "Veuillez saisir le téléphone du Client", "phone"},
    {9, "Veuillez saisir le nombre de personnes", "guests"},
    {9, "Veuillez saisir la date d'arrivée", "arrival"},
    {9, "Veuillez saisir le nombre de nuits", "nights"},
    {9, "Aucun Client n'est enregistré", "no-guest"},
    {9, "Cette Chambre n'a pas de Client", "no-guest-in-room"},
    {9, "a été prise pour ces nuits par un autre poste", "room-taken-meanwhile"},
};

}  // namespace

// A page that fits no mark gives "unknown" and not a failure, so it shows up in the lists of
// names.
std::string screenName(const ScreenGrid& grid) {
  for (const Mark& mark : kMarks) {
    if (pageLine(grid, mark.line).find(mark.text) != std::string::npos) return mark.name;
  }
  return "unknown";
}

// One name for each grid, in the same order and with repeats, so that an index here is also an
// index in `grids`.
std::vector<std::string> screenNames(const std::vector<ScreenGrid>& grids) {
  std::vector<std::string> names;
  for (const ScreenGrid& grid : grids) names.push_back(screenName(grid));
  return names;
}

// Only neighbours that repeat are merged: main, rooms, rooms, main gives main, rooms, main. Two
// visits in a row to screens of one name thus count as one.
std::vector<std::string> pageNames(const std::vector<ScreenGrid>& grids) {
  std::vector<std::string> names;
  for (const std::string& name : screenNames(grids)) {
    if (names.empty() || names.back() != name) names.push_back(name);
  }
  return names;
}

// One 'R' among the cells looked at is enough for the line's whole text to be taken, not just its
// red part.
std::vector<std::string> redLines(const std::vector<ScreenGrid>& grids) {
  std::vector<std::string> found;
  for (const ScreenGrid& grid : grids) {
    for (int line = 1; line <= 20; ++line) {
      if (rowColours(grid, line + 3).substr(2, 76).find('R') == std::string::npos) continue;
      std::string text = pageLine(grid, line);
      // On a blank line nothing is found, and npos as the count erases it all; npos + 1 is then 0
      // in the next erase, which is valid on an empty string.
      text.erase(0, text.find_first_not_of(' '));
      text.erase(text.find_last_not_of(' ') + 1);
      // Compared with the last text only: a message that stays over several grids is listed once,
      // but two red lines a and b that stay over two grids give a, b, a, b.
      if (found.empty() || found.back() != text) found.push_back(text);
    }
  }
  return found;
}

// Searched from the end. The pointer is into `grids`, so it is valid only while that vector lives
// unchanged, and it is null when no grid has the name.
const ScreenGrid* lastNamed(const std::vector<ScreenGrid>& grids, const std::string& name) {
  for (auto grid = grids.rbegin(); grid != grids.rend(); ++grid) {
    if (screenName(*grid) == name) return &*grid;
  }
  return nullptr;
}

std::vector<std::string> noteLines(const ScreenGrid& grid) {
  std::vector<std::string> lines;
  for (int line = 1; line <= 18; ++line) {
    // Only the first character is dropped; the other leading spaces stay, so that the note's
    // columns can be checked.
    std::string text = pageLine(grid, line).substr(1);
    text.erase(text.find_last_not_of(' ') + 1);
    lines.push_back(text);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// Cuts at the first colon only: "Prix : 80  " gives "80", and "a : b : c" gives "b : c".
std::string valueAfterLabel(std::string line) {
  // Without a colon, npos + 1 is 0 and nothing is erased here: the whole line comes back, trimmed.
  line.erase(0, line.find(':') + 1);
  // With nothing but spaces after the colon the line becomes empty, and so does the result.
  line.erase(0, line.find_first_not_of(' '));
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

}  // namespace hotel::test
