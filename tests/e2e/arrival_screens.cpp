/*
 * Builds the screens the arrival tests expect, as lists of placed lines and the numbers of those
 * shown as alerts. The two list pages share one layout and differ in their columns, label and
 * question; the summary and the number page place their own lines. Framing is left to
 * framedScreen, and the values come from the tests, so nothing here reads the program's own
 * output.
 */
#include "arrival_screens.h"

#include <ctime>

namespace hotel::e2e {

namespace {

constexpr int kQuestionIndent = 6;

// Counts characters, not bytes, so accents do not shift the text. A title of 28 characters starts
// at (76 - 28) / 2 = 24; an odd remainder rounds to the left.
int centred(std::string_view text) { return (76 - characterCount(text)) / 2; }

// A list's one page: its heading and rows from line 3, where it stands and
// its count on line 13, the alert on 14, the question's three lines, the
// paging hint.
ExpectedScreen listPage(std::string name, const std::vector<std::string>& texts, const std::string& counted,
                        const std::vector<std::string_view>& question, std::string_view alert) {
  // The lines only view their texts, so the strings behind them must live until the screen is
  // built.
  std::vector<PageLine> lines;
  for (std::size_t i = 0; i < texts.size(); ++i) lines.push_back({3 + static_cast<int>(i), 0, texts[i]});
  lines.push_back({13, 0, counted});
  std::vector<int> alerts;
  if (!alert.empty()) {
    lines.push_back({14, kQuestionIndent, alert});
    alerts.push_back(14);
  }
  for (std::size_t i = 0; i < question.size(); ++i) {
    lines.push_back({15 + static_cast<int>(i), kQuestionIndent, question[i]});
  }
  lines.push_back({18, 8, kPagingHint});
  return framedScreen(std::move(name), lines, true, alerts);
}

// The count, or the search with its matches of all.
std::string position(std::string_view label, std::size_t count, const ListSearch& search) {
  // A search replaces the label: « 99 » with no match in a list of one gives "Recherche « 99 » : 0
  // sur 1".
  const std::string counted = search.typed.empty() ? std::string(label) + " : " + std::to_string(count)
                                                   : "Recherche « " + search.typed + " » : " + std::to_string(count) +
                                                         " sur " + std::to_string(search.of);
  // Three blanks and 37 padded characters put the count 40 characters in.
  return "   " + padded("Page 1 sur 1", 37) + counted;
}

}  // namespace

std::string lastBookableDay(int daysAfter) {
  using namespace std::chrono;
  const year_month_day today{kTestDay};
  year_month_day last{today.year() + years{3}, today.month(), today.day()};
  // Only a 29 February can fail here, and three years after a leap year is never one: 29/02/2028
  // gives 28/02/2031. Going through sys_days then carries the added days over the month's end, so
  // one day after is 01/03/2031.
  if (!last.ok()) last = year_month_day{last.year(), last.month(), day{28}};
  return dateOf(sys_days{last} + days{daysAfter});
}

ExpectedScreen expectedStays(const std::vector<ExpectedRow>& rows, std::string_view alert, const ListSearch& search) {
  std::vector<std::string> texts = {" " + padded("N°", 9) + padded("Chambre", 8) + padded("Nom", 21) +
                                    padded("Prénom", 21) + "Arrivée"};
  for (const ExpectedRow& row : rows) {
    // The widths must stay those of the heading above, or the columns no longer line up.
    texts.push_back(" " + padded(row.number, 9) + padded(row.room, 8) + padded(row.surname, 21) +
                    padded(row.firstName, 21) + row.arrival);
  }
  return listPage("expected stays", texts, position("Nombre de Séjours attendus", rows.size(), search),
                  {"Veuillez saisir la date d'arrivée du Client (JJ/MM/AAAA)",
                   "ou le numéro de son Séjour ci-dessus, ou un nom pour le chercher",
                   "Tapez J pour la date du jour, * pour revenir sans rien enregistrer"},
                  alert);
}

ExpectedScreen freeRooms(const std::vector<FreeRoomRow>& rows, std::string_view nights, std::string_view third,
                         std::string_view alert, const ListSearch& search) {
  std::vector<std::string> texts = {" " + padded("Numéro", 7) + padded("Type", 21) + padded("Capacité", 9) + "Prix"};
  // The price is padded to 13 so that the note, which has no heading, starts 51 characters in.
  for (const FreeRoomRow& row : rows) {
    texts.push_back(" " + padded(row.number, 7) + padded(row.type, 21) + padded(row.capacity, 9) +
                    padded(row.price, 13) + row.note);
  }
  return listPage("free rooms", texts, position("Nombre de Chambres libres", rows.size(), search),
                  {"Veuillez saisir le numéro de la chambre, ou un type pour la chercher", nights, third}, alert);
}

ExpectedScreen staySummary(std::string_view title, const SummaryValues& values, std::string_view closing,
                           const std::vector<std::string>& notes) {
  const std::pair<int, std::string> fields[] = {
      {5, padded("Nom :", 14) + values.surname},      {6, padded("Prénom :", 14) + values.firstName},
      {7, padded("Téléphone :", 14) + values.phone},  {9, padded("Chambre :", 14) + values.room},
      {10, padded("Personnes :", 14) + values.guests}, {11, padded("Arrivée :", 14) + values.arrival},
      {12, padded("Départ :", 14) + values.departure}, {13, padded("Séjour :", 14) + values.stay},
      {14, padded("Total :", 14) + values.total},
  };
  std::vector<PageLine> lines{{3, centred(title), title}, {18, centred(closing), closing}};
  for (const auto& [line, text] : fields) lines.push_back({line, 14, text});
  std::vector<int> alerts;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    lines.push_back({15 + static_cast<int>(i), centred(notes[i]), notes[i]});
    alerts.push_back(15 + static_cast<int>(i));
  }
  return framedScreen("summary: " + std::string(title), lines, true, alerts);
}

ExpectedScreen stayNumberPage(std::string_view number) {
  // Kept in a variable because the page line only views it.
  const std::string said = "Le Séjour est enregistré sous le numéro " + std::string(number);
  return framedScreen("stay number " + std::string(number),
                      {{9, centred(said), said}, {12, 13, "Taper sur une touche pour revenir au menu précedent"}});
}

ExpectedScreen noRoomForStayNotice() {
  return backToMenuNotice("no-room-for-stay notice", 9, "Aucune Chambre n'est libre et assez grande pour ce Séjour");
}

}  // namespace hotel::e2e
