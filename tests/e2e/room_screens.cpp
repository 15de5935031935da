/*
 * Builds the screens that the room tests expect to see, as text at fixed lines and columns. Short
 * refusals go through backToMenuNotice; the larger pages collect their lines, each with a line
 * number, an indent and a text, and hand them to framedScreen. Columns count characters, not
 * bytes, because the French text has accented letters. Lines shown in red are also listed by
 * number in `alerts`, and the planning adds coloured ranges of its own once its screen is framed.
 */
#include "room_screens.h"

#include <utility>

namespace hotel::e2e {

ExpectedScreen noRoomRegistered() {
  return backToMenuNotice("no room registered", 22, "Aucune Chambre n'est enregistrée");
}
ExpectedScreen noSuchRoom() { return backToMenuNotice("no such room", 22, "Aucune Chambre ne porte ce numéro"); }
ExpectedScreen numberTaken() {
  return backToMenuNotice("number taken", 19, "Une autre Chambre porte déjà ce numéro");
}
ExpectedScreen stayKeepsRoom() {
  return backToMenuNotice("stay keeps the room", 2,
                          "Cette Chambre est réservée ou occupée : elle ne peut pas être supprimée");
}
ExpectedScreen stayKeepsNumber() {
  return backToMenuNotice("stay keeps the number", 3,
                          "Cette Chambre est réservée ou occupée : son numéro ne peut pas changer");
}
ExpectedScreen changedMeanwhile() {
  return backToMenuNotice("changed meanwhile", 8, "Cette Chambre a été modifiée ou supprimée par un autre poste");
}

namespace {

// Values at their page columns, blanks before and between.
std::string placed(const std::vector<std::pair<int, std::string>>& values) {
  std::string text;
  for (const auto& [column, value] : values) {
    if (value.empty()) continue;
    text = padded(text, column) + value;
  }
  return text;
}

// The indent that centres a text in a width of 76 characters. An odd remainder leaves the extra
// blank on the right: 41 characters give 35 / 2 = 17. A text longer than 77 characters would give
// a negative indent.
int centred(std::string_view text) { return (76 - characterCount(text)) / 2; }

}  // namespace

ExpectedScreen roomList(const std::vector<Row>& rows, int page, int pages, int total, ListQuestion question,
                        const std::string& counted) {
  std::vector<PageLine> lines;
  // The columns given to placed below are those where the words of this heading start: 1, 8, 20,
  // 29, 35, 43 and 58. Change them together.
  std::vector<std::string> texts = {" Numéro Type        Capacité Prix  Ce soir Client         Prochaine arrivée"};
  for (const Row& row : rows) {
    texts.push_back(placed({{1, row.number},
                            {8, row.type},
                            {20, row.capacity},
                            {29, row.price},
                            {35, row.tonight},
                            {43, row.guest},
                            {58, row.arrival}}));
  }
  for (std::size_t i = 0; i < texts.size(); ++i) lines.push_back({3 + static_cast<int>(i), 0, texts[i]});
  // Three blanks and a field of 37 put the count, or the text given in its place, at column 40.
  // When `counted` is given, `total` is not shown.
  const std::string position = "   " + padded("Page " + std::to_string(page) + " sur " + std::to_string(pages), 37) +
                               (counted.empty() ? "Nombre de Chambres : " + std::to_string(total) : counted);
  lines.push_back({13, 0, position});
  lines.push_back({15, centred(question.text), question.text});
  static constexpr std::string_view kSearchHint = "Tapez un type de chambre pour chercher, rien pour tout";
  static constexpr std::string_view kPlanningHint = "Tapez un type pour chercher, rien pour tout, P pour le planning";
  static constexpr std::string_view kGiveUp = "Tapez * pour revenir au menu sans rien enregistrer";
  const std::string_view hint = question.planning ? kPlanningHint : kSearchHint;
  lines.push_back({16, centred(hint), hint});
  lines.push_back({17, centred(kGiveUp), kGiveUp});
  lines.push_back({18, 8, kPagingHint});
  return framedScreen("room list page " + std::to_string(page), lines);
}

ExpectedScreen planningPage(const std::string& from, const std::string& to, const std::string& heading,
                            const std::vector<PlanningRow>& rows, int page, int pages, int total,
                            std::string_view alert) {
  static const std::string kLegend = ".. : libre     RR : réservé     PP : présent";
  static const std::pair<std::string_view, PageColour> kCells[] = {
      {"..", PageColour::lightGreen}, {"RR", PageColour::yellow}, {"PP", PageColour::lightRed}};
  std::vector<std::string> texts;
  std::vector<ColouredCells> coloured;
  texts.push_back("Planning des Chambres du " + from + " au " + to);
  texts.push_back(" Numéro Type       " + heading);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int line = 4 + static_cast<int>(i);
    std::string text = placed({{1, rows[i].number}, {8, rows[i].type}});
    // A row should give either this text or its nights. With both, the text would push the cells
    // to the right of the columns coloured below.
    text = padded(text, 19) + rows[i].instead;
    for (std::size_t night = 0; night < rows[i].nights.size(); ++night) {
      // A night takes four characters, a blank, two letters and a blank, after the 19 of number
      // and type. Its letters therefore start at 20 + 4 * night, and the range ends before the
      // column two further on: the fourteenth night has columns 72 and 73. Letters found in no
      // entry of kCells stay uncoloured.
      const int cell = 20 + 4 * static_cast<int>(night);
      text += " " + rows[i].nights[night] + " ";
      for (const auto& [letters, colour] : kCells) {
        if (letters == rows[i].nights[night]) coloured.push_back({line, cell, cell + 2, colour});
      }
    }
    texts.push_back(text);
  }
  const int legendIndent = centred(kLegend);
  for (const auto& [letters, colour] : kCells) {
    // find gives a byte offset, so the text before the letters is counted again in characters. In
    // UTF-8, PP is at byte 34 but at character 32, because of the two accents in the word before
    // it; with the indent of 16 it is coloured from column 48.
    const int at = legendIndent + characterCount(std::string_view(kLegend).substr(0, kLegend.find(letters)));
    coloured.push_back({15, at, at + 2, colour});
  }
  texts.push_back("   " + padded("Page " + std::to_string(page) + " sur " + std::to_string(pages), 37) +
                  "Nombre de Chambres : " + std::to_string(total));
  std::vector<PageLine> lines = {{1, centred(texts[0]), texts[0]}, {3, 0, texts[1]}};
  for (std::size_t i = 0; i < rows.size(); ++i) lines.push_back({4 + static_cast<int>(i), 0, texts[2 + i]});
  lines.push_back({14, 0, texts.back()});
  lines.push_back({15, legendIndent, kLegend});
  std::vector<int> alerts;
  if (!alert.empty()) {
    lines.push_back({16, centred(alert), alert});
    alerts.push_back(16);
  }
  static constexpr std::string_view kDates = "Tapez une date (JJ/MM/AAAA) ou J pour aujourd'hui, * pour revenir";
  static constexpr std::string_view kMoves =
      "Tapez > ou < pour la semaine suivante ou précédente, + ou - pour la page";
  lines.push_back({17, centred(kDates), kDates});
  lines.push_back({18, centred(kMoves), kMoves});
  ExpectedScreen screen = framedScreen("planning from " + from + ", page " + std::to_string(page), lines, true, alerts);
  // This assignment replaces whatever the framed screen had in `coloured`; it does not add to it.
  screen.coloured = std::move(coloured);
  return screen;
}

ExpectedScreen editPage(int screen, const std::string& value, std::string_view alert, std::string_view hint) {
  // These indents are fixed by hand and are not all what centring would give: the capacity
  // question has 50 characters, which would centre at 13, but it stands at 15.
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
  if (!hint.empty()) lines.push_back({16, (76 - characterCount(hint)) / 2, hint});
  return framedScreen("edit page " + std::to_string(screen), lines, true, alerts);
}

ExpectedScreen confirmation(const Row& row) {
  // Each label is padded to 12 characters, so with the indent of 24 the four values line up at
  // column 36. The row's state, guest and arrival are not shown on this page.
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

ExpectedScreen roomSummary(const RoomValues& now, const RoomValues& after, const std::vector<std::string>& notes) {
  // The title keeps the number from before the edit, even when the edit changes it.
  const std::string title = "Modification de la Chambre n° " + now.number;
  // The heading and the four rows share columns 21 and 45, which keeps each value under its own
  // title. A present value has 24 columns before it reaches the new one.
  const std::string heading = placed({{21, "Actuellement"}, {45, "Après modification"}});
  const std::string rows[] = {
      placed({{9, "Type :"}, {21, now.type}, {45, after.type}}),
      placed({{9, "Numéro :"}, {21, now.number}, {45, after.number}}),
      placed({{9, "Capacité :"}, {21, now.capacity}, {45, after.capacity}}),
      placed({{9, "Prix :"}, {21, now.price}, {45, after.price}}),
  };
  static constexpr std::string_view kClosing = "Tapez O pour enregistrer ces changements, N pour revenir au menu";
  std::vector<PageLine> lines{{3, centred(title), title}, {6, 0, heading}, {18, centred(kClosing), kClosing}};
  for (int i = 0; i < 4; ++i) lines.push_back({8 + i, 0, rows[i]});
  std::vector<int> alerts;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    lines.push_back({13 + static_cast<int>(i), centred(notes[i]), notes[i]});
    alerts.push_back(13 + static_cast<int>(i));
  }
  return framedScreen("room summary: " + now.number, lines, true, alerts);
}

// The word for capacity is feminine, so its article, adjective and participle all change and it
// has a sentence of its own. Any other word gets the masculine form. The comparison is exact, so
// the accent must be there.
std::string cutNote(std::string_view field) {
  if (field == "capacité") return "La capacité est trop longue : elle est enregistrée coupée, comme ci-dessus";
  return "Le " + std::string(field) + " est trop long : il est enregistré coupé, comme ci-dessus";
}

}  // namespace hotel::e2e
