/*
 * Builds the screens that tests expect from the clients' pages, as lists of lines with row, column
 * and text handed to framedScreen or backToMenuNotice. The plain questions and the edit questions
 * share the give-up line on row 17 and keep row 16 for an optional date hint. The constants must
 * match the program's wording exactly, accents included.
 */
#include "client_screens.h"

namespace hotel::e2e {

namespace {

constexpr std::string_view kGiveUp = "Tapez * pour revenir au menu sans rien enregistrer";
constexpr std::string_view kKeep = "Tapez = pour conserver la valeur actuelle";
constexpr std::string_view kToday = "Tapez J pour la date du jour";
constexpr std::string_view kTodayByDefault = "Tapez J, ou rien, pour la date du jour";
constexpr std::string_view kDepartureQuestion = "Veuillez saisir la date de départ du Client (JJ/MM/AAAA)";

// Centres within 76 columns, rounding down: a text of 41 characters starts at (76 - 41) / 2 = 17.
// It uses characterCount and not size(), since an accented letter takes two bytes in UTF-8.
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
  // An empty alert adds neither the line nor its row number; otherwise row 13 goes into both
  // lists, which must agree.
  if (!alert.empty()) {
    lines.push_back({13, centred(alert), alert});
    alerts.push_back(13);
  }
  if (dateHint) lines.push_back({16, centred(kToday), kToday});
  return framedScreen("client question: " + std::string(question), lines, true, alerts);
}

namespace {

// The current value starts at the fixed column 20, so its length does not move the label. An empty
// hint leaves row 16 out.
ExpectedScreen editQuestion(std::string_view question, std::string_view current, std::string_view hint) {
  std::string value = "Valeur actuelle : ";
  value += current;
  std::vector<PageLine> lines{{9, centred(question), question},
                              {11, 20, value},
                              {15, centred(kKeep), kKeep},
                              {17, centred(kGiveUp), kGiveUp}};
  if (!hint.empty()) lines.push_back({16, centred(hint), hint});
  return framedScreen("client edit question: " + std::string(question), lines);
}

}  // namespace

ExpectedScreen clientEditQuestion(std::string_view question, std::string_view current, bool dateHint) {
  return editQuestion(question, current, dateHint ? kToday : std::string_view());
}

// Unlike the other date questions, this one has a hint saying that an empty answer also means
// today.
ExpectedScreen departureDateQuestion(std::string_view planned) {
  return editQuestion(kDepartureQuestion, planned, kTodayByDefault);
}

}  // namespace hotel::e2e
