#include "room_screens.h"

namespace hotel::e2e {

ExpectedScreen noRoomRegistered() {
  return backToMenuNotice("no room registered", 22, "Aucune Chambre n'est enregistrée");
}
ExpectedScreen noSuchRoom() { return backToMenuNotice("no such room", 22, "Aucune Chambre ne porte ce numéro"); }
ExpectedScreen numberTaken() {
  return backToMenuNotice("number taken", 19, "Une autre Chambre porte déjà ce numéro");
}
ExpectedScreen guestStaysRemoval() {
  return backToMenuNotice("guest stays, removal", 9, "Cette Chambre a un Client : elle ne peut pas être supprimée");
}
ExpectedScreen guestStaysRenumbering() {
  return backToMenuNotice("guest stays, renumbering", 9, "Cette Chambre a un Client : son numéro ne peut pas changer");
}
ExpectedScreen changedMeanwhile() {
  return backToMenuNotice("changed meanwhile", 8, "Cette Chambre a été modifiée ou supprimée par un autre poste");
}

ExpectedScreen roomList(const std::vector<Row>& rows, int page, int pages, int total, std::string_view question) {
  std::vector<std::string> texts = {"   Numéro    Type                   Capacité   Prix     Client"};
  for (const Row& row : rows) {
    texts.push_back("   " + padded(row.number, 10) + padded(row.type, 23) + padded(row.capacity, 11) +
                    padded(row.price, 9) + row.guest);
  }
  texts.push_back("   " + padded("Page " + std::to_string(page) + " sur " + std::to_string(pages), 37) +
                  "Nombre de Chambres : " + std::to_string(total));
  std::vector<PageLine> lines;
  for (std::size_t i = 0; i + 1 < texts.size(); ++i) lines.push_back({3 + static_cast<int>(i), 0, texts[i]});
  lines.push_back({13, 0, texts.back()});
  lines.push_back({15, (76 - characterCount(question)) / 2, question});
  lines.push_back({18, 8, "Tapez + ou - pour changer de page, ou P et son numéro (P12)"});
  return framedScreen("room list page " + std::to_string(page), lines);
}

ExpectedScreen editPage(int screen, const std::string& value, std::string_view alert) {
  static const PageLine questions[] = {
      {9, 8, "Veuillez saisir le type de la chambre (ex: suite,classique...)"},
      {9, 14, "Veuillez saisir le numéro de la chambre (1 à 99999)"},
      {9, 15, "Veuillez saisir la capacité de la chambre (1 à 99)"},
      {9, 15, "Veuillez saisir le prix de la chambre (1 à 99999)"},
  };
  const std::string current = "Valeur actuelle : " + value;
  std::vector<PageLine> lines{questions[screen - 1],
                              {11, 20, current},
                              {15, 17, "Tapez = pour conserver la valeur actuelle"},
                              {17, 13, "Tapez * pour revenir au menu sans rien enregistrer"}};
  std::vector<int> alerts;
  if (!alert.empty()) {
    lines.push_back({13, (76 - characterCount(alert)) / 2, alert});
    alerts.push_back(13);
  }
  return framedScreen("edit page " + std::to_string(screen), lines, true, alerts);
}

ExpectedScreen confirmation(const Row& row) {
  const std::string lines[] = {"Numéro :    " + row.number, "Type :      " + row.type,
                               "Capacité :  " + row.capacity, "Prix :      " + row.price};
  return framedScreen("removal confirmation",
                      {{5, 13, "Veuillez confirmer la suppression de cette Chambre"},
                       {8, 24, lines[0]},
                       {9, 24, lines[1]},
                       {10, 24, lines[2]},
                       {11, 24, lines[3]},
                       {15, 15, "Tapez O pour la supprimer, N pour la conserver"}});
}

}  // namespace hotel::e2e
