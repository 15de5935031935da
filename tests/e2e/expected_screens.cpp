/*
 * Builds the screens the program is expected to show, as 25 strings of 80 characters. The page
 * functions give only their non-blank lines to framedScreen, which has pageText lay out the 20
 * page lines and then puts the frame around them. capacityPage and titleWithoutLetters start from
 * such a screen and overwrite single rows. Widths are counted in characters, not bytes, because
 * the French texts hold letters of more than one byte.
 */
#include "expected_screens.h"

namespace hotel::e2e {

namespace {

constexpr int kPageWidth = 76;
// 59 tildes after 9 blanks fill page columns 10 to 68; padding adds the last 8 blanks.
const std::string kRuleText = std::string(9, ' ') + std::string(59, '~');

// Each page line's 76 characters, blank unless given.
std::vector<std::string> pageText(const std::vector<PageLine>& lines, bool ruled) {
  std::vector<std::string> page(20, std::string(kPageWidth, ' '));
  if (ruled) page[1] = page[18] = padded(kRuleText, kPageWidth);
  for (const PageLine& line : lines) {
    // The line number must be 1 to 20, as nothing checks the index. Indent and text together must
    // fit in 76 characters: padded never cuts, so a longer line would push the right frame
    // outwards.
    page[static_cast<std::size_t>(line.line - 1)] =
        padded(std::string(static_cast<std::size_t>(line.indent), ' ') + std::string(line.text), kPageWidth);
  }
  return page;
}

// Both lines are alert lines, and the second text stands at indent 13 whatever the indent of the
// first.
ExpectedScreen notice(std::string name, int indent, std::string_view first, std::string_view second) {
  return framedScreen(std::move(name), {{9, indent, first}, {12, 13, second}}, true, {9, 12});
}

}  // namespace

std::string padded(std::string text, int width) {
  // "hôtel" has 6 bytes but 5 characters, so a width of 8 adds 3 blanks. A text already at or over
  // the width comes back unchanged.
  const int missing = width - characterCount(text);
  if (missing > 0) text += std::string(static_cast<std::size_t>(missing), ' ');
  return text;
}

int characterCount(std::string_view utf8) {
  int count = 0;
  for (const char c : utf8) {
    // Bytes of the form 10xxxxxx continue a character and are not counted: "ô" is C3 B4, where C3
    // counts and B4 does not.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

std::vector<std::string> characters(std::string_view utf8) {
  std::vector<std::string> out;
  for (const char c : utf8) {
    // A continuation byte joins the character before it. At the very start there is none, so the
    // byte opens an entry of its own, as back() needs a non-empty vector.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 || out.empty()) {
      out.emplace_back(1, c);
    } else {
      out.back() += c;
    }
  }
  return out;
}

ExpectedScreen framedScreen(std::string name, const std::vector<PageLine>& lines, bool ruled,
                            std::vector<int> alertLines) {
  ExpectedScreen screen{std::move(name), {}, std::move(alertLines)};
  const std::string starRow = "@" + std::string(78, '*') + "@";
  screen.rows.push_back(std::string(80, '@'));
  screen.rows.push_back(starRow);
  screen.rows.push_back("@*" + std::string(kPageWidth, ' ') + "*@");
  for (const std::string& text : pageText(lines, ruled)) screen.rows.push_back("@*" + text + "*@");
  screen.rows.push_back(starRow);
  // The bottom-right cell is never written.
  screen.rows.push_back(std::string(79, '@') + " ");
  return screen;
}

ExpectedScreen setupPrompt() {
  return framedScreen("setup prompt", {{9, 14, "Veuillez saisir le nombre de Chambres que contient"},
                                       {12, 12, "Votre hôtel.   Vous pourrez le modifier ultérieurement"}});
}

ExpectedScreen restartPage() {
  return framedScreen("restart page",
                      {{4, 15, "Le programme va maintenant se couper pour valider"},
                       {6, 28, "Votre initialisation."},
                       {10, 15, "Veuillez redémarrer le logiciel pour commencer la"},
                       {12, 22, "Gestion des chambres de votre hôtel."},
                       {16, 8, "Vous pouvez à tout moment changer la capacité de votre hôtel."}});
}

ExpectedScreen mainMenu() {
  return framedScreen("main menu", {{8, 27, "1 : Gestion des Clients"},
                                    {9, 27, "2 : Gestion des Chambres"},
                                    {10, 27, "Q : Quitter le Programme"},
                                    {12, 28, "Saisissez votre Choix"}});
}

ExpectedScreen clientsMenu() {
  return framedScreen("clients menu", {{7, 21, "1 : Saisie d'un nouveau Client"},
                                       {8, 21, "2 : Consulter la note d'un Client"},
                                       {9, 21, "3 : Modifier le profil d'un Client"},
                                       {10, 21, "4 : Supprimer un Client"},
                                       {11, 21, "Q : Retour au Menu Principal"},
                                       {13, 28, "Saisissez votre Choix"}});
}

ExpectedScreen roomsMenu() {
  return framedScreen("rooms menu", {{8, 21, "1 : Editer les données d'une Chambre"},
                                     {9, 21, "2 : Ajouter une Chambre"},
                                     {10, 21, "3 : Supprimer une Chambre"},
                                     {11, 21, "4 : Redéfinir la Capacité de l'hôtel"},
                                     {12, 21, "Q : Retour au Menu Principal"},
                                     {15, 28, "Saisissez votre Choix"}});
}

ExpectedScreen backToMenuNotice(std::string name, int indent, std::string_view text) {
  return notice(std::move(name), indent, text, "Taper sur une touche pour revenir au menu précedent");
}

ExpectedScreen wrongKeyNotice() {
  return backToMenuNotice("wrong-key notice", 15, "Votre choix est incorrect veuillez le ressaisir");
}

ExpectedScreen noRoomLeftNotice() {
  return backToMenuNotice("no-room-left notice", 16, "Vous n'avez plus de chambres non enregistrées");
}

ExpectedScreen notEnoughRoomsNotice() {
  return notice("not-enough-rooms notice", 14, "Vous n'avez pas assez de chambres non enregistrées",
                "Tapez sur une touche pour revenir au menu précedent");
}

// The screen number must be 1 to 4, since it indexes both tables unchecked.
ExpectedScreen roomPrompt(int screen) {
  static const PageLine questions[] = {
      {9, 8, "Veuillez saisir le type de la chambre (ex: suite,classique...)"},
      {9, 14, "Veuillez saisir le numéro de la chambre (1 à 99999)"},
      {9, 15, "Veuillez saisir la capacité de la chambre (1 à 99)"},
      {9, 15, "Veuillez saisir le prix de la chambre (1 à 99999)"},
  };
  static const char* names[] = {"type prompt", "number prompt", "capacity prompt", "price prompt"};
  return framedScreen(names[screen - 1],
                      {questions[screen - 1], {12, 20, "Vous pourrez le modifier ultérieurement."}});
}

ExpectedScreen capacityPage(std::string_view unregistered) {
  ExpectedScreen screen = framedScreen(
      "capacity page", {{12, 9, "Votre hôtel.     Veuillez actualiser le nombre de chambres"}});
  // This row is built whole, left frame included, and ends in blanks instead of the right frame.
  // Its fixed parts take 72 characters, so a count of "5" gives 73 and padding adds 7.
  const std::string open = "@*" + std::string(14, ' ') + "Il vous reste " + std::string(unregistered) +
                           " chambres non enregistrées dans" + std::string(11, ' ');
  screen.rows[static_cast<std::size_t>(rowOfLine(9) - 1)] = padded(open, 80);
  return screen;
}

ExpectedScreen titleWithoutLetters() {
  static const char* building[] = {
      "    ###########    ", "   #           #   ", "  #             #  ", " #               # ",
      "###################", "#                 #", "# # # # # # # # # #", "#                 #",
      "# ##  # # # # # # #", "# ##              #", "###################",
  };
  ExpectedScreen screen = framedScreen("title page", {}, false);
  for (int line = 1; line <= 11; ++line) {
    std::string& row = screen.rows[static_cast<std::size_t>(rowOfLine(line) - 1)];
    // The replacement works on byte offsets, which equal columns only because these rows are plain
    // ASCII. Page column 48 is screen column 50, index 49, and each building string must be 19
    // characters to keep the row at 80.
    row.replace(static_cast<std::size_t>(columnOfPageColumn(48) - 1), 19, building[line - 1]);
  }
  screen.rows[static_cast<std::size_t>(rowOfLine(9) - 1)].replace(
      static_cast<std::size_t>(columnOfPageColumn(10) - 1), 26, std::string(26, '~'));
  screen.rows[static_cast<std::size_t>(rowOfLine(19) - 1)] = "@*" + padded(kRuleText, kPageWidth) + "*@";
  return screen;
}

bool isTitleLetterCell(int row, int column) {
  const int line = row - 3;
  const int pageColumn = column - 2;
  const bool words = (line >= 1 && line <= 7) || (line >= 11 && line <= 17);
  if (words && pageColumn >= 10 && pageColumn <= 44) return true;
  return line >= 13 && line <= 17 && pageColumn >= 48 && pageColumn <= 68;
}

}  // namespace hotel::e2e
