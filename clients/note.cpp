/*
 * Computes what a stay costs and lays it out as lines of text, then turns such lines into a file's
 * text and back. The lines take their figures from the same calculation that callers can use
 * alone, so a total recorded elsewhere agrees with the one printed. Widths are counted in screen
 * columns, not bytes, because the labels and names hold accented letters. Money stays in whole
 * cents until it is printed.
 */
#include "clients/note.h"

#include <algorithm>

#include "files/decimal.h"
#include "files/money.h"
#include "text/utf8.h"

namespace hotel::Note {

namespace {

// Where the right-hand facts of the guest's lines start.
constexpr std::size_t kRightColumn = 47;

#ifdef _WIN32
constexpr std::string_view kLineEnd = "\r\n";
#else
constexpr std::string_view kLineEnd = "\n";
#endif

// resize counts bytes while the limit is in columns, so prefixOfWidth converts one into the other.
std::string cut(std::string text) {
  text.resize(utf8::prefixOfWidth(text, kColumns));
  return text;
}

// Pads by columns: "é" takes two bytes but one column. A text that already reaches the column
// comes back unchanged, with no space added, so the caller must provide for the gap.
std::string padded(std::string text, std::size_t column) {
  const std::size_t width = utf8::width(text);
  if (width < column) text.append(column - width, ' ');
  return text;
}

// Two facts on one line, the second at the right-hand column, or a space
// after a first one that reaches it (a full surname and first name).
std::string pair(std::string left, std::string right) {
  // Measured before left is moved from. A left text 20 wide is padded to 47; one 50 wide is padded
  // to 51, which keeps one space. The cut may then shorten the right-hand fact.
  const std::size_t column = std::max(kRightColumn, utf8::width(left) + 1);
  return cut(padded(std::move(left), column) + right);
}

// A label, then its amount ending at the last column. The amount is never
// cut: a label too long to leave it room is.
std::string amountLine(std::string label, std::int64_t cents) {
  const std::string amount = Money::text(cents);
  // An amount 8 wide leaves 66 columns, of which the label may fill 65, so at least one space
  // stands before the amount. The subtraction is unsigned: the amount must be narrower than the
  // line.
  const std::size_t room = kColumns - utf8::width(amount);
  label.resize(utf8::prefixOfWidth(label, room - 1));
  return padded(std::move(label), room) + amount;
}

// French keeps the singular for zero, hence the test for more than one: "0 nuit", "1 nuit", "2
// nuits".
std::string counted(std::int64_t count, std::string_view one, std::string_view many) {
  return decimalText(count) + " " + std::string(count > 1 ? many : one);
}

// A rate in hundredths of a percent, French style: "10 %", "5,5 %".
std::string percentText(std::int32_t hundredths) {
  std::string text = decimalText(hundredths / 100);
  // 550 leaves 50 and gives "5,5 %"; 2005 leaves 5 and gives "20,05 %", its zero kept to hold the
  // place. The rate must not be negative, or the remainder would not map to digits.
  if (const std::int32_t rest = hundredths % 100) {
    text += ',' + std::string(1, static_cast<char>('0' + rest / 10));
    if (rest % 10) text += static_cast<char>('0' + rest % 10);
  }
  return text + " %";
}

}  // namespace

// Three nights at 8000 cents for two guests, with a tax of 100 cents, give 24000 for the
// accommodation, 2 × 3 × 100 = 600 of tax and a total of 24600. The VAT is split out of the 24000,
// not added to it.
Amounts amounts(const Facts& facts) {
  Amounts a;
  a.accommodation = facts.nights * facts.rate;
  const Money::VatSplit split = Money::vatSplit(a.accommodation, facts.hotel.vatHundredths);
  a.excludingVat = split.excluding;
  a.vat = split.vat;
  a.touristTax = facts.guests * facts.nights * facts.hotel.touristTaxCents;
  a.total = a.accommodation + a.touristTax;
  return a;
}

std::string numberedTitle(std::string_view number, CalendarDate issued) {
  return "Note n° " + std::string(number) + " du " + dateText(issued);
}

std::string pendingTitle(CalendarDate issued) {
  return "Note du " + dateText(issued) + " : son numéro lui sera donné à l'enregistrement";
}

std::string provisionalTitle(CalendarDate issued) { return "Note provisoire du " + dateText(issued) + ", sans numéro"; }

// With everything set this makes exactly kMostLines: six lines for the hotel, a blank, the title,
// a blank, three lines of facts, a blank and five amounts, 18 in all. A further line would be
// dropped when linesOf reads the file back.
std::vector<std::string> lines(const Facts& facts, std::string_view title) {
  std::vector<std::string> out;
  const HotelSettings& hotel = facts.hotel;
  for (const std::string* text : {&hotel.name, &hotel.address[0], &hotel.address[1], &hotel.address[2]}) {
    if (!text->empty()) out.push_back(cut(*text));
  }
  if (!hotel.phone.empty()) out.push_back(cut("Tél. : " + hotel.phone));
  if (!hotel.siret.empty()) out.push_back(cut("SIRET : " + hotel.siret));
  // The blank line only separates: with no hotel detail set, the title comes first.
  if (!out.empty()) out.emplace_back();
  out.push_back(cut(std::string(title)));
  out.emplace_back();
  out.push_back(pair("Client : " + facts.surname + " " + facts.firstName, "Séjour n° " + facts.stay));
  const std::string room = facts.roomType.empty() ? facts.room : facts.room + " (" + facts.roomType + ")";
  out.push_back(pair("Chambre : " + room, "Personnes : " + decimalText(facts.guests)));
  out.push_back(pair("Arrivée : " + dateText(facts.arrival), "Départ : " + dateText(facts.departure)));
  out.emplace_back();
  const Amounts a = amounts(facts);
  const std::string nights = counted(facts.nights, "nuit", "nuits");
  out.push_back(amountLine("Hébergement : " + nights + " x " + Money::text(facts.rate), a.accommodation));
  out.push_back(amountLine("Total hors TVA", a.excludingVat));
  out.push_back(amountLine("TVA " + percentText(facts.hotel.vatHundredths), a.vat));
  if (a.touristTax != 0) {
    out.push_back(amountLine("Taxe de séjour : " + counted(facts.guests, "personne", "personnes") + " x " + nights +
                                 " x " + Money::text(facts.hotel.touristTaxCents),
                             a.touristTax));
  }
  out.push_back(amountLine("Total à payer", a.total));
  return out;
}

std::string fileText(std::span<const std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + std::string(kLineEnd);
  return text;
}

// A carriage return before the newline is dropped, so files with either line ending read alike.
// "a\r\nb\n" gives "a" and "b", with no empty line after the last newline, and a last line without
// one still counts. What follows kMostLines lines is ignored.
std::vector<std::string> linesOf(std::string_view fileText) {
  std::vector<std::string> out;
  while (!fileText.empty() && out.size() < kMostLines) {
    const std::size_t end = fileText.find('\n');
    std::string_view line = fileText.substr(0, end);
    fileText.remove_prefix(end == std::string_view::npos ? fileText.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    out.emplace_back(line);
  }
  return out;
}

}  // namespace hotel::Note
