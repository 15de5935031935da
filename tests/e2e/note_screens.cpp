/*
 * Works out, apart from the program, what a guest's note should hold, so that tests can compare it
 * with the screen and the kept file. amountsOf does the arithmetic in whole cents for both
 * noteLines and noteTotal, so the printed lines and the total agree. The lines from noteLines can
 * then go to noteFileText for the file's bytes or to notePage for the framed screen.
 */
#include "note_screens.h"

namespace hotel::e2e {

namespace {

constexpr int kNoteColumns = 74;
constexpr int kRightColumn = 47;

std::string pair(const std::string& left, const std::string& right) { return padded(left, kRightColumn) + right; }

// Pads the label so that the amount ends at column 74. The width is counted in characters because
// the euro sign takes several bytes but one column.
std::string amountLine(const std::string& label, std::int64_t cents) {
  const std::string amount = euros(cents);
  return padded(label, kNoteColumns - characterCount(amount)) + amount;
}

// Zero and one take the singular, as in French: "1 nuit", "2 nuits".
std::string counted(std::int64_t count, const std::string& one) {
  return std::to_string(count) + " " + one + (count > 1 ? "s" : "");
}

// Drops needless decimals: 1000 gives "10 %", 550 gives "5,5 %" and 1005 gives "10,05 %". Adding
// 100 before cutting the first digit keeps the leading zero of "05".
std::string percent(std::int64_t hundredths) {
  std::string text = std::to_string(hundredths / 100);
  if (hundredths % 100 != 0) {
    std::string rest = std::to_string(100 + hundredths % 100).substr(1);
    if (rest.back() == '0') rest.pop_back();
    text += "," + rest;
  }
  return text + " %";
}

struct Amounts {
  std::int64_t accommodation, vat, tax;
};

// The rate already includes VAT. Two nights at 8000 cents with VAT at 1000 hundredths make 16000,
// of which (2 * 16000 * 1000 + 11000) / 22000 = 1455 is VAT. The tax is per guest and night, and
// carries no VAT.
Amounts amountsOf(const NoteFacts& facts) {
  const std::int64_t accommodation = facts.nights * facts.rate;
  const std::int64_t base = 10000 + facts.vatHundredths;
  // Half a cent up: the VAT of an amount that includes it.
  const std::int64_t vat = (2 * accommodation * facts.vatHundredths + base) / (2 * base);
  return {accommodation, vat, facts.guests * facts.nights * facts.taxCents};
}

}  // namespace

std::string numberedNoteTitle(std::string_view number, std::string_view day) {
  return "Note n° " + std::string(number) + " du " + std::string(day);
}
std::string pendingNoteTitle(std::string_view day) {
  return "Note du " + std::string(day) + " : son numéro lui sera donné à l'enregistrement";
}
std::string provisionalNoteTitle(std::string_view day) {
  return "Note provisoire du " + std::string(day) + ", sans numéro";
}

// Groups the digits in threes from the right: 1234567 cents give "12 345,67 €", and 5 cents give
// "0,05 €". Expects zero or more.
std::string euros(std::int64_t cents) {
  const std::string whole = std::to_string(cents / 100);
  std::string shown;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) shown += ' ';
    shown += whole[i];
  }
  return shown + "," + std::to_string(100 + cents % 100).substr(1) + " €";
}

std::vector<std::string> noteLines(const NoteFacts& facts) {
  std::vector<std::string> lines = facts.header;
  if (!lines.empty()) lines.emplace_back();
  lines.push_back(facts.title);
  lines.emplace_back();
  lines.push_back(pair("Client : " + facts.client, "Séjour n° " + facts.stay));
  lines.push_back(pair("Chambre : " + facts.room, "Personnes : " + std::to_string(facts.guests)));
  lines.push_back(pair("Arrivée : " + facts.arrival, "Départ : " + facts.departure));
  lines.emplace_back();
  const Amounts a = amountsOf(facts);
  lines.push_back(amountLine("Hébergement : " + counted(facts.nights, "nuit") + " x " + euros(facts.rate),
                             a.accommodation));
  // Found by subtraction, so this line and the VAT add up to the accommodation whatever the
  // rounding.
  lines.push_back(amountLine("Total hors TVA", a.accommodation - a.vat));
  lines.push_back(amountLine("TVA " + percent(facts.vatHundredths), a.vat));
  if (a.tax != 0) {
    lines.push_back(amountLine("Taxe de séjour : " + counted(facts.guests, "personne") + " x " +
                                   counted(facts.nights, "nuit") + " x " + euros(facts.taxCents),
                               a.tax));
  }
  // VAT is not added, being already inside the accommodation.
  lines.push_back(amountLine("Total à payer", a.accommodation + a.tax));
  return lines;
}

std::int64_t noteTotal(const NoteFacts& facts) {
  const Amounts a = amountsOf(facts);
  return a.accommodation + a.tax;
}

std::string noteFileText(const std::vector<std::string>& lines, std::string_view lineEnd) {
  std::string text;
  for (const std::string& line : lines) text += line + std::string(lineEnd);
  return text;
}

// The note fills rows from 1 and the closing is centred on row 20, so a note must stay within 19
// lines. A closing of 66 characters starts at column (76 - 66) / 2 = 5.
ExpectedScreen notePage(const std::vector<std::string>& lines, std::string_view closing) {
  std::vector<PageLine> page;
  for (std::size_t i = 0; i < lines.size(); ++i) page.push_back({static_cast<int>(i) + 1, 1, lines[i]});
  page.push_back({20, (76 - characterCount(closing)) / 2, closing});
  return framedScreen("note: " + (lines.empty() ? std::string() : lines.front()), page, false);
}

std::string noteSavedClosing(std::string_view number) {
  return "Note enregistrée dans notes/" + std::string(number) + ".txt : tapez sur une touche";
}

}  // namespace hotel::e2e
