/*
 * Checks the text of a client's note from the facts of a stay to the file and back. Note::amounts
 * works out the money, Note::lines lays out the details, the stay and the amounts under a title
 * given by the caller, and Note::fileText and Note::linesOf turn lines into a file's text and
 * back. Most tests start from one sample stay and change what they need, so the sample and its
 * expected body have to be changed together. The layout is compared to the character, in columns
 * and not in bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "clients/note.h"
#include "files/calendar.h"
#include "files/money.h"
#include "text/utf8.h"

namespace hotel::test {
namespace {

// Throws if the text is not a date, since std::get then finds another alternative in the variant.
// A mistyped date in a test thus fails loudly.
CalendarDate date(const char* typed) { return std::get<CalendarDate>(parseDate(typed)); }

// The third address line and the VAT rate are left at their defaults, so the sample also covers a
// missing detail and the 10 % rate.
HotelSettings tilleuls() {
  HotelSettings hotel;
  hotel.name = "Hôtel des Tilleuls";
  hotel.address[0] = "12 rue des Lilas";
  hotel.address[1] = "75011 Paris";
  hotel.phone = "01 23 45 67 89";
  hotel.siret = "123 456 789 00012";
  hotel.touristTaxCents = 150;
  return hotel;
}

// Marie Durand's two nights in room 12.
Note::Facts durand(HotelSettings hotel = tilleuls()) {
  // The number of nights is a fact of its own here, so a test that changes it need not move the
  // dates. The hotel is a parameter taken by value, which lets each case hand over its own copy.
  return {.hotel = std::move(hotel),
          .stay = "12",
          .surname = "Durand",
          .firstName = "Marie",
          .room = "12",
          .roomType = "double",
          .arrival = date("17/12/2026"),
          .departure = date("19/12/2026"),
          .nights = 2,
          .guests = 2,
          .rate = 4990};
}

// Has to stay above the body below, which copies it: within one file such objects are initialised
// in the order they are written.
const std::string kTitle = "Note n° 2026-000001 du 19/12/2026";

// What follows the hotel's details for Marie Durand's note.
const std::vector<std::string> kDurandBody = {
    kTitle,
    "",
    "Client : Durand Marie                          Séjour n° 12",
    "Chambre : 12 (double)                          Personnes : 2",
    "Arrivée : 17/12/2026                           Départ : 19/12/2026",
    "",
    "Hébergement : 2 nuits x 49,90 €                                    99,80 €",
    "Total hors TVA                                                     90,73 €",
    "TVA 10 %                                                            9,07 €",
    "Taxe de séjour : 2 personnes x 2 nuits x 1,50 €                     6,00 €",
    "Total à payer                                                     105,80 €",
};

// Takes the head by value, so the case's own list is not changed.
std::vector<std::string> joined(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// Only the hotel's details that are set are printed, in their order, and
// the blank line after them only when there is one.
TEST(Note, ItsLinesAreTheHotelsDetailsThatAreSetThenTheTitleTheStayAndWhatItCosts) {
  // Empties the details the sample sets, then lets the case fill in its own. The tourist tax is
  // left alone, which is why one expected body serves for all the heads.
  const auto with = [](auto change) {
    HotelSettings hotel = tilleuls();
    hotel.name.clear();
    hotel.address[0].clear();
    hotel.address[1].clear();
    hotel.phone.clear();
    hotel.siret.clear();
    change(hotel);
    return hotel;
  };
  const struct {
    const char* what;
    HotelSettings hotel;
    std::vector<std::string> head;
  } cases[] = {
      {"every detail but a third address line", tilleuls(),
       {"Hôtel des Tilleuls", "12 rue des Lilas", "75011 Paris", "Tél. : 01 23 45 67 89",
        "SIRET : 123 456 789 00012", ""}},
      {"none", with([](HotelSettings&) {}), {}},
      {"the second address line alone", with([](HotelSettings& h) { h.address[1] = "75011 Paris"; }),
       {"75011 Paris", ""}},
      {"the third and the phone",
       with([](HotelSettings& h) {
         h.address[2] = "France";
         h.phone = "01 23 45 67 89";
       }),
       {"France", "Tél. : 01 23 45 67 89", ""}},
      {"the SIRET alone", with([](HotelSettings& h) { h.siret = "123 456 789 00012"; }),
       {"SIRET : 123 456 789 00012", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // With no detail at all the head is empty and the title is the very first line, with no blank
    // line before it.
    EXPECT_EQ(Note::lines(durand(c.hotel), kTitle), joined(c.head, kDurandBody));
  }
  // A room whose type is empty, or that is gone, is its number alone.
  Note::Facts untyped = durand();
  untyped.roomType.clear();
  // Six lines of hotel details and their blank come first, then title, blank and client, which
  // puts the room at index 9. The right-hand part keeps its column although the type and its
  // brackets are gone.
  EXPECT_EQ(Note::lines(untyped, kTitle).at(9), "Chambre : 12                                   Personnes : 2");
}

TEST(Note, TheTitlesSayWhetherTheNoteHasANumber) {
  EXPECT_EQ(Note::numberedTitle("2026-000001", date("19/12/2026")), kTitle);
  EXPECT_EQ(Note::pendingTitle(date("19/12/2026")),
            "Note du 19/12/2026 : son numéro lui sera donné à l'enregistrement");
  EXPECT_EQ(Note::provisionalTitle(date("01/01/2027")), "Note provisoire du 01/01/2027, sans numéro");
}

// The VAT is within the accommodation, to the cent, half a cent up; the
// tourist tax is outside it; the parts add up; each amount line says what
// it counts and ends at the last column.
TEST(Note, TheAmountsSplitTheVatOutOfTheAccommodationAndAddTheTouristTax) {
  // The expected amounts are in the order accommodation, excluding VAT, VAT, tourist tax, total.
  // For the first case 3 x 8000 = 24000, its VAT is 2181,8 and so 2182, and 21818 remains. The
  // labels also fix the wording: singular for one night or one guest, a rate without needless
  // zeros, and no tourist tax line when that tax is 0, while a VAT of 0 % is still shown.
  const struct {
    const char* what;
    std::int64_t nights, guests, rate;
    std::int32_t vat;
    std::int64_t tax;
    Note::Amounts expected;
    std::vector<std::string> labels;  // the amount lines' labels
  } cases[] = {
      {"10 %, no tourist tax", 3, 2, 8000, 1000, 0, {24000, 21818, 2182, 0, 24000},
       {"Hébergement : 3 nuits x 80,00 €", "Total hors TVA", "TVA 10 %", "Total à payer"}},
      {"5,5 %", 1, 1, 10550, 550, 0, {10550, 10000, 550, 0, 10550},
       {"Hébergement : 1 nuit x 105,50 €", "Total hors TVA", "TVA 5,5 %", "Total à payer"}},
      {"20 %", 2, 3, 6000, 2000, 0, {12000, 10000, 2000, 0, 12000},
       {"Hébergement : 2 nuits x 60,00 €", "Total hors TVA", "TVA 20 %", "Total à payer"}},
      {"0 %", 2, 3, 6000, 0, 0, {12000, 12000, 0, 0, 12000},
       {"Hébergement : 2 nuits x 60,00 €", "Total hors TVA", "TVA 0 %", "Total à payer"}},
      {"two decimals of a percent", 1, 1, 10000, 5, 0, {10000, 9995, 5, 0, 10000},
       {"Hébergement : 1 nuit x 100,00 €", "Total hors TVA", "TVA 0,05 %", "Total à payer"}},
      {"12,5 %", 1, 1, 11250, 1250, 0, {11250, 10000, 1250, 0, 11250},
       {"Hébergement : 1 nuit x 112,50 €", "Total hors TVA", "TVA 12,5 %", "Total à payer"}},
      // 0,03 € at 20 % holds exactly half a cent of VAT, 0,09 € one and a half.
      {"exactly half a cent, up", 1, 1, 3, 2000, 0, {3, 2, 1, 0, 3},
       {"Hébergement : 1 nuit x 0,03 €", "Total hors TVA", "TVA 20 %", "Total à payer"}},
      {"one and a half cents, up", 3, 1, 3, 2000, 0, {9, 7, 2, 0, 9},
       {"Hébergement : 3 nuits x 0,03 €", "Total hors TVA", "TVA 20 %", "Total à payer"}},
      {"under half a cent, down", 1, 1, 5, 1000, 0, {5, 5, 0, 0, 5},
       {"Hébergement : 1 nuit x 0,05 €", "Total hors TVA", "TVA 10 %", "Total à payer"}},
      {"over half a cent, up", 1, 1, 6, 1000, 0, {6, 5, 1, 0, 6},
       {"Hébergement : 1 nuit x 0,06 €", "Total hors TVA", "TVA 10 %", "Total à payer"}},
      {"a tourist tax", 2, 2, 4990, 1000, 150, {9980, 9073, 907, 600, 10580},
       {"Hébergement : 2 nuits x 49,90 €", "Total hors TVA", "TVA 10 %",
        "Taxe de séjour : 2 personnes x 2 nuits x 1,50 €", "Total à payer"}},
      {"one guest, one night", 1, 1, 4990, 1000, 150, {4990, 4536, 454, 150, 5140},
       {"Hébergement : 1 nuit x 49,90 €", "Total hors TVA", "TVA 10 %",
        "Taxe de séjour : 1 personne x 1 nuit x 1,50 €", "Total à payer"}},
      {"many guests, one night", 1, 3, 4990, 1000, 99, {4990, 4536, 454, 297, 5287},
       {"Hébergement : 1 nuit x 49,90 €", "Total hors TVA", "TVA 10 %",
        "Taxe de séjour : 3 personnes x 1 nuit x 0,99 €", "Total à payer"}},
      {"a free room with a tourist tax", 2, 1, 0, 1000, 100, {0, 0, 0, 200, 200},
       {"Hébergement : 2 nuits x 0,00 €", "Total hors TVA", "TVA 10 %",
        "Taxe de séjour : 1 personne x 2 nuits x 1,00 €", "Total à payer"}},
      {"the most nights at the largest rate", 999, 99, 999999999, 1000, 0,
       {998999999001, 908181817274, 90818181727, 0, 998999999001},
       {"Hébergement : 999 nuits x 9 999 999,99 €", "Total hors TVA", "TVA 10 %", "Total à payer"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so that no change leaks into the next.
    Note::Facts facts = durand();
    facts.nights = c.nights;
    facts.guests = c.guests;
    facts.rate = c.rate;
    facts.hotel.vatHundredths = c.vat;
    facts.hotel.touristTaxCents = c.tax;
    const Note::Amounts a = Note::amounts(facts);
    // Comparing the five as one list makes a failure print them all side by side.
    EXPECT_EQ((std::vector<std::int64_t>{a.accommodation, a.excludingVat, a.vat, a.touristTax, a.total}),
              (std::vector<std::int64_t>{c.expected.accommodation, c.expected.excludingVat, c.expected.vat,
                                         c.expected.touristTax, c.expected.total}));
    EXPECT_EQ(a.excludingVat + a.vat, a.accommodation);
    EXPECT_EQ(a.accommodation + a.touristTax, a.total);

    const std::vector<std::string> lines = Note::lines(facts, kTitle);
    ASSERT_GE(lines.size(), c.labels.size());
    std::vector<std::int64_t> shown = {a.accommodation, a.excludingVat, a.vat};
    // This must follow the same rule as the note, or the amounts and labels below would no longer
    // pair up.
    if (c.tax != 0) shown.push_back(a.touristTax);
    shown.push_back(a.total);
    ASSERT_EQ(shown.size(), c.labels.size());
    for (std::size_t i = 0; i < c.labels.size(); ++i) {
      // Counted from the end, since the amounts are the last lines however many hotel details
      // stand above them.
      const std::string& line = lines[lines.size() - c.labels.size() + i];
      EXPECT_TRUE(line.starts_with(c.labels[i] + " ")) << line;
      // The space before the amount matters: without it a line ending in 199,80 € would pass for
      // 99,80 €.
      EXPECT_TRUE(line.ends_with(" " + Money::text(shown[i]))) << line;
      // Width counts columns. The byte length would be larger, as é and € take several bytes each.
      EXPECT_EQ(utf8::width(line), Note::kColumns) << line;
    }
    // The line before the amounts is the blank one after the stay.
    EXPECT_EQ(lines[lines.size() - c.labels.size() - 1], "");
  }
}

// Every text at its widest and every amount at its largest: the note still
// has at most its lines and columns, and every fact and amount whole.
TEST(Note, AtItsWidestTheNoteKeepsToItsColumnsAndLinesAndEveryAmountWhole) {
  HotelSettings hotel;
  // 80 columns each, the most hotel.conf takes.
  hotel.name = std::string(62, 'N') + "Hôtel du Château";
  hotel.address[0] = std::string(80, 'a');
  hotel.address[1] = std::string(80, 'b');
  hotel.address[2] = std::string(80, 'c');
  hotel.phone = std::string(80, '0');
  hotel.siret = std::string(80, '1');
  hotel.vatHundredths = 10000;
  hotel.touristTaxCents = 10000;
  // The dates agree with the nights: 365 days of 2030, 365 of 2031 and 269 of 2032 make 999.
  const Note::Facts facts{.hotel = hotel,
                          .stay = "99999999",
                          .surname = "Dupont-de-la-Martini",
                          .firstName = "Marie-Thérèse Annick",
                          .room = "10001",
                          .roomType = "Chambre familiale XL",
                          .arrival = date("01/01/2030"),
                          .departure = date("26/09/2032"),
                          .nights = 999,
                          .guests = 99,
                          .rate = 999999999};
  // The pending title is 65 columns wide and the words added to it 26 more, so at 91 it too has to
  // be cut to fit.
  const std::vector<std::string> lines =
      Note::lines(facts, Note::pendingTitle(date("26/09/2032")) + " et plus encore, bien plus");
  // Six details, a blank, the title, a blank, three lines of stay, a blank and five amounts make
  // 18 lines.
  EXPECT_EQ(lines.size(), Note::kMostLines);
  for (const std::string& line : lines) EXPECT_LE(utf8::width(line), Note::kColumns) << line;
  // A detail too wide is cut at the note's last column, never inside a
  // character.
  EXPECT_EQ(lines.at(0), std::string(62, 'N') + "Hôtel du Châ");
  EXPECT_EQ(lines.at(4), "Tél. : " + std::string(67, '0'));
  // The names fill 50 columns, past the 47 where the right-hand part usually starts, so a single
  // space separates them and the stay's number is still whole.
  EXPECT_EQ(lines.at(9), "Client : Dupont-de-la-Martini Marie-Thérèse Annick Séjour n° 99999999");
  EXPECT_EQ(lines.at(10), "Chambre : 10001 (Chambre familiale XL)         Personnes : 99");
  const Note::Amounts a = Note::amounts(facts);
  EXPECT_EQ(a.touristTax, std::int64_t{99} * 999 * 10000);
  // The history keeps the total in twelve digits.
  EXPECT_LT(a.total, std::int64_t{1000000000000});
  EXPECT_EQ(a.excludingVat + a.vat, a.accommodation);
  const std::int64_t amounts[] = {a.accommodation, a.excludingVat, a.vat, a.touristTax, a.total};
  // The tax is not zero here, so all five amounts have a line and these are the last five.
  for (std::size_t i = 0; i < std::size(amounts); ++i) {
    const std::string& line = lines.at(lines.size() - std::size(amounts) + i);
    EXPECT_TRUE(line.ends_with(" " + Money::text(amounts[i]))) << line;
  }
  EXPECT_TRUE(lines.at(16).starts_with("Taxe de séjour : 99 personnes x 999 nuits x ")) << lines.at(16);
  // Half of an odd number of cents, up.
  EXPECT_EQ(lines.at(15), "TVA 100 %" + std::string(47, ' ') + "4 994 999 995,01 €");
}

#ifdef _WIN32
constexpr std::string_view kEnd = "\r\n";
#else
constexpr std::string_view kEnd = "\n";
#endif

// A note's file is its lines each ended as the system ends text lines, and
// reads back as the same lines; a kept file read back gives a note's lines
// at most, whatever ends them.
TEST(Note, ItsFileIsItsLinesAndReadsBackAsThem) {
  const std::vector<std::string> note = Note::lines(durand(), kTitle);
  std::string expected;
  for (const std::string& line : note) expected += line + std::string(kEnd);
  EXPECT_EQ(Note::fileText(note), expected);
  // The line ends are taken off again on reading, so the same lines come back on either system.
  EXPECT_EQ(Note::linesOf(Note::fileText(note)), note);
  EXPECT_EQ(Note::fileText(std::vector<std::string>{}), "");

  std::string many;
  std::vector<std::string> first;
  // Twenty lines are written and the first 18 expected back, as many as the longest note has.
  for (int n = 1; n <= 20; ++n) {
    many += "ligne " + std::to_string(n) + "\n";
    if (n <= 18) first.push_back("ligne " + std::to_string(n));
  }
  // A CR is dropped only when an LF follows it. Each LF closes one line, so "a" and three of them
  // give "a" and two blank lines, with no further empty line after the last.
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"CR LF", "a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"LF", "a\n\nb\n", {"a", "", "b"}},
      {"no end to the last line", "a\nb", {"a", "b"}},
      {"a CR alone stays in its line", "a\rb\n", {"a\rb"}},
      {"blank lines at the end", "a\n\n\n", {"a", "", ""}},
      {"nothing", "", {}},
      {"more lines than a note has", many, first},
  };
  for (const auto& c : cases) EXPECT_EQ(Note::linesOf(c.text), c.lines) << c.what;
}

}  // namespace
}  // namespace hotel::test
