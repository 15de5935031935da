#include "client_screens.h"

namespace hotel::e2e {

namespace {

constexpr std::string_view kGiveUp = "Tapez * pour revenir au menu sans rien enregistrer";
constexpr std::string_view kKeep = "Tapez = pour conserver la valeur actuelle";
constexpr std::string_view kToday = "Tapez J pour la date du jour";

int centred(std::string_view text) { return (76 - characterCount(text)) / 2; }

// A label at page column 14, its value at column 28.
std::string field(std::string_view label, std::string_view value) {
  std::string text(label);
  text += std::string(static_cast<std::size_t>(14 - characterCount(label)), ' ');
  return text + std::string(value);
}

}  // namespace

ExpectedScreen noFreeRoomNotice() {
  return backToMenuNotice("no-free-room notice", 22, "Vous n'avez aucune Chambre libre");
}
ExpectedScreen noGuestNotice() { return backToMenuNotice("no-guest notice", 23, "Aucun Client n'est enregistré"); }
ExpectedScreen noGuestInRoomNotice() {
  return backToMenuNotice("no-guest-in-room notice", 22, "Cette Chambre n'a pas de Client");
}
ExpectedScreen roomTakenMeanwhileNotice() {
  return backToMenuNotice("room-taken-meanwhile notice", 9,
                          "Cette Chambre a été prise ou supprimée par un autre poste");
}

ExpectedScreen guestChangedMeanwhileNotice() {
  return backToMenuNotice("guest-changed-meanwhile notice", 11,
                          "Ce Client a été modifié ou supprimé par un autre poste");
}

ExpectedScreen clientQuestion(std::string_view question, std::string_view alert, bool dateHint) {
  std::vector<PageLine> lines{{9, centred(question), question}, {17, centred(kGiveUp), kGiveUp}};
  std::vector<int> alerts;
  if (!alert.empty()) {
    lines.push_back({13, centred(alert), alert});
    alerts.push_back(13);
  }
  if (dateHint) lines.push_back({16, centred(kToday), kToday});
  return framedScreen("client question: " + std::string(question), lines, true, alerts);
}

ExpectedScreen clientEditQuestion(std::string_view question, std::string_view current, bool dateHint) {
  std::string value = "Valeur actuelle : ";
  value += current;
  std::vector<PageLine> lines{{9, centred(question), question},
                              {11, 20, value},
                              {15, centred(kKeep), kKeep},
                              {17, centred(kGiveUp), kGiveUp}};
  if (dateHint) lines.push_back({16, centred(kToday), kToday});
  return framedScreen("client edit question: " + std::string(question), lines);
}

ExpectedScreen guestList(const std::vector<GuestRow>& rows, std::string_view question) {
  std::vector<std::string> texts = {"  " + padded("Chambre", 8) + padded("Nom", 21) + padded("Prénom", 21) +
                                    padded("Arrivée", 12) + "Nuits"};
  for (const GuestRow& row : rows) {
    texts.push_back("  " + padded(row.room, 8) + padded(row.surname, 21) + padded(row.firstName, 21) +
                    padded(row.arrival, 12) + row.nights);
  }
  const std::string position =
      "   " + padded("Page 1 sur 1", 37) + "Nombre de Clients : " + std::to_string(rows.size());
  std::vector<PageLine> lines;
  for (std::size_t i = 0; i < texts.size(); ++i) lines.push_back({3 + static_cast<int>(i), 0, texts[i]});
  lines.push_back({13, 0, position});
  lines.push_back({15, 13, question});
  lines.push_back({16, 13, kGiveUp});
  lines.push_back({18, 8, "Tapez + ou - pour changer de page, ou P et son numéro (P12)"});
  return framedScreen("guest list", lines);
}

ExpectedScreen billPage(const BillValues& bill, bool departure) {
  const std::string texts[] = {
      field("Nom :", bill.surname),         field("Prénom :", bill.firstName), field("Téléphone :", bill.phone),
      field("Chambre :", bill.room),        field("Type :", bill.type),        field("Personnes :", bill.guests),
      field("Arrivée :", bill.arrival),     field("Départ :", bill.departure), field("Séjour :", bill.stay),
      field("Total :", bill.total),
  };
  const int numbers[] = {5, 6, 7, 9, 10, 11, 13, 14, 16, 17};
  const PageLine closing = departure ? PageLine{18, 7, "Tapez O pour confirmer le départ du Client, N pour le garder"}
                                     : PageLine{18, 17, "Tapez sur une touche pour revenir au menu"};
  std::vector<PageLine> lines{{3, 31, "Note du Client"}, closing};
  for (std::size_t i = 0; i < std::size(texts); ++i) lines.push_back({numbers[i], 14, texts[i]});
  return framedScreen("bill of room " + bill.room, lines);
}

}  // namespace hotel::e2e
