#include "client_screens.h"

namespace hotel::e2e {

namespace {

constexpr std::string_view kGiveUp = "Tapez * pour revenir au menu sans rien enregistrer";
constexpr std::string_view kKeep = "Tapez = pour conserver la valeur actuelle";
constexpr std::string_view kToday = "Tapez J pour la date du jour";

int centred(std::string_view text) { return (76 - characterCount(text)) / 2; }

}  // namespace

ExpectedScreen roomTakenMeanwhileNotice() {
  return backToMenuNotice("room-taken-meanwhile notice", 8,
                          "Cette Chambre a été prise pour ces nuits par un autre poste");
}

ExpectedScreen stayChangedMeanwhileNotice() {
  return backToMenuNotice("stay-changed-meanwhile notice", 11,
                          "Ce Séjour a été modifié ou supprimé par un autre poste");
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

}  // namespace hotel::e2e
