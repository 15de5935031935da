#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "clients/remove_client.h"
#include "clients/show_bill.h"
#include "files/register_step.h"
#include "files/stay_record.h"
#include "support/failing_file_layer.h"
#include "support/scripted_console.h"
#include "support/screens.h"
#include "support/stay_fixture.h"
#include "support/stay_pages.h"

namespace hotel::test {
namespace {

constexpr std::string_view kClosing = "Tapez sur une touche pour revenir au menu";

class StayNote : public StayPages {};

// The note's page for each kind of stay a file may hold: every line of it.
TEST_F(StayNote, ShowsTheStayAtItsFixedRate) {
  const struct {
    const char* what;
    StayFields stay;
    std::map<int, std::string> lines;  // 10 to 17
  } cases[] = {
      {"whole euros, across a year's end",
       {.stay = "1", .room = "101", .arrival = "31/12/2026", .nights = "3", .rate = "8000"},
       {{10, fieldLine("Chambre :", "101 (suite)")}, {13, fieldLine("Arrivée :", "31/12/2026")},
        {14, fieldLine("Départ :", "03/01/2027")}, {16, fieldLine("Nuits :", "3 x 80,00 €")},
        {17, fieldLine("Total :", "240,00 €")}}},
      // The rate is the one fixed when the stay was taken, not the room's
      // price now; the first room 12 is the stay's.
      {"cents, across 29 February",
       {.stay = "2", .room = "12", .arrival = "28/02/2028", .nights = "2", .rate = "4500"},
       {{10, fieldLine("Chambre :", "12 (classique)")}, {13, fieldLine("Arrivée :", "28/02/2028")},
        {14, fieldLine("Départ :", "01/03/2028")}, {16, fieldLine("Nuits :", "2 x 45,00 €")},
        {17, fieldLine("Total :", "90,00 €")}}},
      {"the largest amount",
       {.stay = "99999999", .room = "101", .arrival = "01/01/2030", .nights = "999", .rate = "999999999"},
       {{10, fieldLine("Chambre :", "101 (suite)")}, {13, fieldLine("Arrivée :", "01/01/2030")},
        {14, fieldLine("Départ :", "26/09/2032")}, {16, fieldLine("Nuits :", "999 x 9 999 999,99 €")},
        {17, fieldLine("Total :", "9 989 999 990,01 €")}}},
      // A guest converted from a room priced in no euros.
      {"a rate of no number",
       {.stay = "4", .room = "7", .arrival = "01/03/2026", .nights = "1", .rate = ""},
       {{10, fieldLine("Chambre :", "7 (familiale)")}, {13, fieldLine("Arrivée :", "01/03/2026")},
        {14, fieldLine("Départ :", "02/03/2026")}, {16, fieldLine("Nuits :", "1")},
        {17, centredText("Le tarif du séjour n'est pas un nombre : la note est sans prix")}}},
      {"an arrival that is no date",
       {.stay = "5", .room = "101", .arrival = "31/02/2026", .nights = "2", .rate = "1000"},
       {{10, fieldLine("Chambre :", "101 (suite)")}, {13, fieldLine("Arrivée :", "31/02/2026")},
        {14, fieldLine("Départ :", "date d'arrivée incorrecte")}, {16, fieldLine("Nuits :", "2 x 10,00 €")},
        {17, fieldLine("Total :", "20,00 €")}}},
      {"nights that are no number",
       {.stay = "6", .room = "101", .arrival = "01/03/2026", .nights = "0", .rate = "1000"},
       {{10, fieldLine("Chambre :", "101 (suite)")}, {13, fieldLine("Arrivée :", "01/03/2026")},
        {14, fieldLine("Départ :", "nombre de nuits incorrect")},
        {17, centredText("Le nombre de nuits est illisible : la note est sans prix")}}},
      {"a room no longer registered",
       {.stay = "7", .room = "99", .arrival = "01/03/2026", .nights = "1", .rate = "100"},
       {{10, fieldLine("Chambre :", "99 (plus enregistrée)")}, {13, fieldLine("Arrivée :", "01/03/2026")},
        {14, fieldLine("Départ :", "02/03/2026")}, {16, fieldLine("Nuits :", "1 x 1,00 €")},
        {17, fieldLine("Total :", "1,00 €")}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A stay of another number before it, so that the number finds it.
    writeFile("sejour.txt", stayBytes({.stay = "3"}) + stayBytes(c.stay));
    const std::string before = snapshot();
    ScriptedConsole console;
    console.type(c.stay.stay + "\n").press(U'x');
    ASSERT_TRUE(run(ShowBill::run, console));
    ASSERT_EQ(pageNames(console.screens()), (std::vector<std::string>{"stay-list", "bill"}));
    std::map<int, std::string> lines = c.lines;
    lines.insert({{3, centredText("Note du Client")},
                  {5, fieldLine("Séjour n° :", c.stay.stay)},
                  {6, fieldLine("Nom :", "Martin")},
                  {7, fieldLine("Prénom :", "Jean")},
                  {8, fieldLine("Téléphone :", "0102030405")},
                  {11, fieldLine("Personnes :", "2")},
                  {18, std::string(17, ' ') + std::string(kClosing)}});
    const ScreenGrid& note = console.screens().back();
    EXPECT_EQ(shownPage(note), ruledPage(lines));
    // Only a note that cannot be counted has a red line: why, in place of
    // its total.
    std::vector<std::string> why;
    if (!lines.at(17).starts_with(fieldLine("Total :", ""))) why.push_back(lines.at(17).substr(lines.at(17).find('L')));
    EXPECT_EQ(redLines({note}), why);
    EXPECT_EQ(snapshot(), before);
  }
}

// Every field at its full width fits its place on the page: nothing is
// cut, nothing reaches the frame.
TEST_F(StayNote, ShowsEveryFieldWholeAtItsFullWidth) {
  writeFile("chambre.txt", roomBytes("Chambre familiale XL", "10001", "2", "80"));
  writeFile("sejour.txt", stayBytes({.stay = "12345678",
                                     .surname = "Dupont-de-la-Martini",
                                     .firstName = "Marie-Thérèse Anne",
                                     .phone = "+33 6 12 34 567",
                                     .room = "10001",
                                     .guests = "99"}));
  ScriptedConsole console;
  console.type("12345678\n").press(U'x');
  ASSERT_TRUE(run(ShowBill::run, console));
  const std::map<int, std::string> shown = shownPage(console.screens().back());
  EXPECT_EQ(shown.at(5), fieldLine("Séjour n° :", "12345678"));
  EXPECT_EQ(shown.at(6), fieldLine("Nom :", "Dupont-de-la-Martini"));
  EXPECT_EQ(shown.at(7), fieldLine("Prénom :", "Marie-Thérèse Anne"));
  EXPECT_EQ(shown.at(8), fieldLine("Téléphone :", "+33 6 12 34 567"));
  EXPECT_EQ(shown.at(10), fieldLine("Chambre :", "10001 (Chambre familiale XL)"));
  EXPECT_EQ(shown.at(11), fieldLine("Personnes :", "99"));
  for (const ScreenGrid& grid : console.screens()) {
    EXPECT_FALSE(grid.overflowed());
    for (int line = 1; line <= 20; ++line) {
      const std::string text = pageLine(grid, line);
      EXPECT_TRUE(text.front() == ' ' && text.back() == ' ') << screenName(grid) << " line " << line;
    }
  }
}

// With no stay at all, a notice before the list. On the list, an answer
// that is no stay's number searches; giving up shows nothing more and
// writes nothing.
TEST_F(StayNote, WithNoStayANoticeAndGivenUpNothing) {
  for (void (*operation)(Console&) : {ShowBill::run, RemoveClient::run}) {
    writeFile("sejour.txt", "");
    ScriptedConsole none;
    none.press(U' ');
    ASSERT_TRUE(run(operation, none));
    EXPECT_EQ(screenNames(none.screens()), std::vector<std::string>{"no-stay"});

    writeFile("sejour.txt", stayBytes({.stay = "1"}) + stayBytes({.stay = "2", .state = "R"}) + "cut");
    const std::string before = snapshot();
    ScriptedConsole givenUp;
    givenUp.type("12\n*\n");
    ASSERT_TRUE(run(operation, givenUp));
    EXPECT_EQ(pageNames(givenUp.screens()), std::vector<std::string>{"stay-list"});
    EXPECT_NE(pageLine(givenUp.screens().back(), 13).find("Recherche « 12 » : 0 sur 2"), std::string::npos);
    EXPECT_EQ(snapshot(), before);
  }
}

// The file calls made so far at each wait for a key.
class CallCountingConsole : public ScriptedConsole {
 public:
  explicit CallCountingConsole(const FailingFileLayer& layer) : layer_(layer) {}
  std::vector<int> callsAtWaits;

 protected:
  char32_t readKey(const ScreenGrid& grid) override {
    callsAtWaits.push_back(layer_.calls());
    return ScriptedConsole::readKey(grid);
  }

 private:
  const FailingFileLayer& layer_;
};

// Each file call of the list of stays failing in turn, at its first page
// or at a page turn: the notice says why, and no note is shown.
TEST_F(StayNote, AListOfStaysThatCannotBeReadShowsWhyAtAnyPage) {
  std::string stays;
  for (int n = 1; n <= 12; ++n) stays += stayBytes({.stay = std::to_string(n)});
  writeFile("sejour.txt", stays);
  const std::string before = snapshot();
  int counted = 0;  // the calls that count the stays, before the list
  {
    FailingFileLayer counting;
    readRegister([](RegisterView& hotel) { hotel.recordCount(kStayRecords); });
    counted = counting.calls();
  }
  std::vector<int> callsAtWaits;
  {
    FailingFileLayer counting;
    CallCountingConsole console(counting);
    console.type("+\n*\n");
    ASSERT_TRUE(run(ShowBill::run, console));
    ASSERT_EQ(pageNames(console.screens()), (std::vector<std::string>{"stay-list"}));
    callsAtWaits = console.callsAtWaits;
  }
  const int firstPage = callsAtWaits.at(0);
  const int turned = callsAtWaits.at(2);
  ASSERT_LT(counted, firstPage);
  ASSERT_LT(firstPage, turned);
  for (int call = counted + 1; call <= turned; ++call) {
    SCOPED_TRACE(call);
    FailingFileLayer failing;
    failing.failAt(call, EIO, FailingFileLayer::Way::once);
    ScriptedConsole console;
    console.type("+\n").press(U' ').type("*\n");
    ASSERT_TRUE(run(ShowBill::run, console));
    const std::vector<std::string> expected = call <= firstPage
                                                  ? std::vector<std::string>{"not-written"}
                                                  : std::vector<std::string>{"stay-list", "not-written"};
    EXPECT_EQ(pageNames(console.screens()), expected);
    EXPECT_NE(pageLine(console.screens().back(), 9).find("Le registre n'a pas pu être écrit : erreur de fichier"),
              std::string::npos);
    EXPECT_EQ(snapshot(), before);
  }
}

}  // namespace
}  // namespace hotel::test
