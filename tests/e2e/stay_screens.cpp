/*
 * Builds the screens the tests expect for stays: the two lists, the cancellation page and the
 * notice of an empty hotel. Each builder first lays out its texts, then places them as lines with
 * a page line and a column, and hands them to framedScreen. The lines only refer to their texts,
 * so the strings must stay put until the screen is built.
 */
#include "stay_screens.h"

#include <cstdio>
#include <ctime>

namespace hotel::e2e {

namespace {

constexpr std::string_view kGiveUp = "Tapez * pour revenir au menu sans rien enregistrer";

// Counts characters, not bytes, so accents don't shift the text. An odd remainder rounds down: 65
// characters give (76 - 65) / 2 = 5.
int centred(std::string_view text) { return (76 - characterCount(text)) / 2; }

// The first `width` characters of a text, then spaces up to `width` and
// one more.
// A value at its column's width, and one blank after it; a value cut there
// ends in the cut mark when the column marks its cuts.
std::string column(const std::string& text, int width, bool marksCut = false) {
  // Goes character by character, since cutting at a byte count could split an accented letter.
  std::string cut;
  for (const std::string& character : characters(text)) {
    if (characterCount(cut) == width) break;
    cut += character;
  }
  // The mark takes the place of the last character kept, so the width holds: at 12, "Anne-Marie
  // Élise" is first cut to "Anne-Marie É", then becomes "Anne-Marie …". A text of exactly `width`
  // characters is not marked.
  if (marksCut && characterCount(text) > width) {
    const std::vector<std::string> kept = characters(cut);
    cut.clear();
    for (std::size_t i = 0; i + 1 < kept.size(); ++i) cut += kept[i];
    cut += "…";
  }
  return padded(cut, width + 1);
}

// A label at page column 14, its value at column 28.
std::string field(std::string_view label, std::string_view value) {
  return padded(std::string(label), 14) + std::string(value);
}

// The lines of a stay's page that all of them show: title, the stay, its
// dates; those of the texts given, kept in `texts`.
std::vector<PageLine> stayLines(std::string_view title, const StayValues& stay, std::vector<std::string>& texts) {
  const std::pair<int, std::string> fields[] = {
      {5, field("Séjour n° :", stay.number)},     {6, field("Nom :", stay.surname)},
      {7, field("Prénom :", stay.firstName)},     {8, field("Téléphone :", stay.phone)},
      {10, field("Chambre :", stay.room)},        {11, field("Personnes :", stay.guests)},
      {13, field("Arrivée :", stay.arrival)},     {14, field("Départ :", stay.departure)},
      {15, stay.planned.empty() ? "" : field("Prévu :", stay.planned)},
      {16, stay.nights.empty() ? "" : field("Nuits :", stay.nights)},
      {17, stay.total.empty() ? "" : field("Total :", stay.total)},
  };
  // Room for every field at once: if `texts` grew in the loop, its strings would move and the
  // lines already made would point at the old ones.
  texts.reserve(std::size(fields));
  std::vector<PageLine> lines{{3, centred(title), title}};
  for (const auto& [line, text] : fields) {
    if (text.empty()) continue;
    // The line takes the string stored in `texts`, not the loop's `text`, which is gone when the
    // function returns.
    lines.push_back({line, 14, texts.emplace_back(text)});
  }
  return lines;
}

}  // namespace

ExpectedScreen noStayNotice() { return backToMenuNotice("no-stay notice", 23, "Aucun Séjour n'est enregistré"); }

ExpectedScreen stayList(const std::vector<StayRow>& rows, std::string_view question, int indent,
                        std::string_view hint) {
  // Each heading is padded to its column's width plus the blank that column() adds: 7 for a number
  // of 6, 16 for a surname of 15. Change both together.
  std::vector<std::string> texts = {" " + padded("N°", 7) + padded("Chambre", 8) + padded("Nom", 16) +
                                    padded("Prénom", 13) + padded("Arrivée", 11) + padded("Départ", 11) + "État"};
  for (const StayRow& row : rows) {
    texts.push_back(" " + column(row.number, 6) + column(row.room, 7) + column(row.surname, 15, true) +
                    column(row.firstName, 12, true) + column(row.arrival, 10) + column(row.departure, 10) + row.state);
  }
  const std::string position =
      "   " + padded("Page 1 sur 1", 37) + "Nombre de Séjours : " + std::to_string(rows.size());
  std::vector<PageLine> lines;
  for (std::size_t i = 0; i < texts.size(); ++i) lines.push_back({3 + static_cast<int>(i), 0, texts[i]});
  lines.push_back({13, 0, position});
  lines.push_back({15, indent, question});
  lines.push_back({16, indent, hint});
  lines.push_back({17, indent, kGiveUp});
  lines.push_back({18, 8, kPagingHint});
  return framedScreen("stay list", lines);
}

ExpectedScreen closedStaysList(const std::vector<ClosedRow>& rows) {
  std::vector<std::string> texts = {" " + padded("Note", 12) + padded("Séjour", 9) + padded("Chambre", 8) +
                                    padded("Nom", 14) + padded("Prénom", 12) + padded("Départ", 11) + "Fin"};
  for (const ClosedRow& row : rows) {
    // The note's column of 11 just holds a number such as 2027-000001; only the names are marked
    // when cut.
    texts.push_back(" " + column(row.note, 11) + column(row.stay, 8) + column(row.room, 7) +
                    column(row.surname, 13, true) + column(row.firstName, 11, true) + column(row.departure, 10) +
                    row.end);
  }
  const std::string position =
      "   " + padded("Page 1 sur 1", 37) + "Nombre de Séjours terminés : " + std::to_string(rows.size());
  std::vector<PageLine> lines;
  for (std::size_t i = 0; i < texts.size(); ++i) lines.push_back({3 + static_cast<int>(i), 0, texts[i]});
  lines.push_back({13, 0, position});
  lines.push_back({15, 13, "Veuillez saisir le numéro de la note (2027-000001)"});
  lines.push_back({16, 13, "Tapez un nom ou un téléphone pour chercher, rien pour tout"});
  lines.push_back({17, 13, kGiveUp});
  lines.push_back({18, 8, kPagingHint});
  return framedScreen("closed stays list", lines);
}

// `texts` belongs to this function because stayLines returns lines that refer to it; it has to
// outlive them until framedScreen is done.
ExpectedScreen cancellationPage(const StayValues& stay) {
  std::vector<std::string> texts;
  std::vector<PageLine> lines = stayLines("Annulation d'une Réservation", stay, texts);
  const std::string_view confirm = "Tapez O pour confirmer l'annulation, N pour garder la réservation";
  lines.push_back({18, centred(confirm), confirm});
  return framedScreen("cancellation of stay " + stay.number, lines);
}

}  // namespace hotel::e2e
