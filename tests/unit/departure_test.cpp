#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "clients/remove_client.h"
#include "support/failing_file_layer.h"
#include "support/scripted_console.h"
#include "support/screens.h"
#include "support/stay_fixture.h"
#include "support/stay_pages.h"

namespace hotel::test {
namespace {

constexpr std::string_view kConfirmDeparture = "Tapez O pour confirmer le départ du Client, N pour le garder";
constexpr std::string_view kConfirmCancellation = "Tapez O pour confirmer l'annulation, N pour garder la réservation";

class Departure : public StayPages {
 protected:
  // Stays 1 and 3 around the one the test takes, and a piece of a record
  // after them (a file edited by hand).
  static std::string around(const std::string& stay) {
    return stayBytes({.stay = "1", .surname = "Avant"}) + stay + stayBytes({.stay = "3", .surname = "Après"}) + "cut";
  }
};

// A guest in the house leaves today: the nights from the arrival to today,
// at least one, at the stay's rate; the day the record planned when it
// was another.
TEST_F(Departure, ANoteBillsTheNightsFromTheArrivalToToday) {
  const struct {
    const char* what;
    std::string arrival, nights, rate;
    std::map<int, std::string> lines;  // 15 to 17
  } cases[] = {
      {"arrived today, for one night", dayFromToday(0), "1", "8000",
       {{15, fieldLine("Prévu :", dayFromToday(1))}, {16, fieldLine("Nuits :", "1 x 80,00 €")},
        {17, fieldLine("Total :", "80,00 €")}}},
      {"arrived yesterday, leaving as planned", dayFromToday(-1), "1", "4990",
       {{16, fieldLine("Nuits :", "1 x 49,90 €")}, {17, fieldLine("Total :", "49,90 €")}}},
      {"leaving before the planned day", dayFromToday(-2), "7", "8000",
       {{15, fieldLine("Prévu :", dayFromToday(5))}, {16, fieldLine("Nuits :", "2 x 80,00 €")},
        {17, fieldLine("Total :", "160,00 €")}}},
      {"staying past the planned day", dayFromToday(-5), "2", "8000",
       {{15, fieldLine("Prévu :", dayFromToday(-3))}, {16, fieldLine("Nuits :", "5 x 80,00 €")},
        {17, fieldLine("Total :", "400,00 €")}}},
      {"in the house before its arrival (a hand edit)", dayFromToday(3), "2", "8000",
       {{15, fieldLine("Prévu :", dayFromToday(5))}, {16, fieldLine("Nuits :", "1 x 80,00 €")},
        {17, fieldLine("Total :", "80,00 €")}}},
      {"the largest rate for the most nights", dayFromToday(-999), "999", "999999999",
       {{16, fieldLine("Nuits :", "999 x 9 999 999,99 €")}, {17, fieldLine("Total :", "9 989 999 990,01 €")}}},
      {"a rate of no number", dayFromToday(-2), "2", "80,00",
       {{16, fieldLine("Nuits :", "2")},
        {17, centredText("Le tarif du séjour n'est pas un nombre : la note est sans prix")}}},
      {"an arrival that is no date", "00/00/0000", "2", "8000",
       {{15, fieldLine("Prévu :", "date d'arrivée incorrecte")},
        {17, centredText("La date d'arrivée est illisible : la note est sans prix")}}},
      {"nights that are no number", dayFromToday(-2), "x", "8000",
       {{15, fieldLine("Prévu :", "nombre de nuits incorrect")}, {16, fieldLine("Nuits :", "2 x 80,00 €")},
        {17, fieldLine("Total :", "160,00 €")}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string stay =
        stayBytes({.stay = "2", .room = "12", .arrival = c.arrival, .nights = c.nights, .rate = c.rate});
    writeFile("sejour.txt", around(stay));
    ScriptedConsole console;
    console.type("2\n").press(U'O');
    ASSERT_TRUE(run(RemoveClient::run, console));
    ASSERT_EQ(pageNames(console.screens()), (std::vector<std::string>{"stay-list", "confirm-departure"}));
    std::map<int, std::string> lines = c.lines;
    lines.insert({{3, centredText("Note du Client")},
                  {5, fieldLine("Séjour n° :", "2")},
                  {6, fieldLine("Nom :", "Martin")},
                  {7, fieldLine("Prénom :", "Jean")},
                  {8, fieldLine("Téléphone :", "0102030405")},
                  {10, fieldLine("Chambre :", "12 (classique)")},
                  {11, fieldLine("Personnes :", "2")},
                  {13, fieldLine("Arrivée :", c.arrival)},
                  {14, fieldLine("Départ :", dayFromToday(0))},
                  {18, std::string(7, ' ') + std::string(kConfirmDeparture)}});
    EXPECT_EQ(shownPage(console.screens().back()), ruledPage(lines));
    // Every byte but the stay's own stays as it was.
    EXPECT_EQ(readFile("sejour.txt"), around(""));
  }
}

// A booking not yet in is cancelled: the page says which, and costs
// nothing; a stay whose state a hand edit made unreadable is no guest in
// the house either.
TEST_F(Departure, ABookingIsCancelledAfterAPageThatSaysWhichStayItIs) {
  for (const char* state : {"R", "", "X"}) {
    SCOPED_TRACE(state);
    const std::string stay = stayBytes(
        {.stay = "2", .room = "7", .arrival = dayFromToday(10), .nights = "3", .rate = "", .state = state});
    writeFile("sejour.txt", around(stay));
    ScriptedConsole console;
    console.type("2\n").press(U'o');
    ASSERT_TRUE(run(RemoveClient::run, console));
    ASSERT_EQ(pageNames(console.screens()), (std::vector<std::string>{"stay-list", "confirm-cancellation"}));
    EXPECT_EQ(shownPage(console.screens().back()),
              ruledPage({{3, centredText("Annulation d'une Réservation")},
                         {5, fieldLine("Séjour n° :", "2")},
                         {6, fieldLine("Nom :", "Martin")},
                         {7, fieldLine("Prénom :", "Jean")},
                         {8, fieldLine("Téléphone :", "0102030405")},
                         {10, fieldLine("Chambre :", "7 (familiale)")},
                         {11, fieldLine("Personnes :", "2")},
                         {13, fieldLine("Arrivée :", dayFromToday(10))},
                         {14, fieldLine("Départ :", dayFromToday(13))},
                         {18, centredText(kConfirmCancellation)}}));
    EXPECT_EQ(redLines(console.screens()), std::vector<std::string>{});
    EXPECT_EQ(readFile("sejour.txt"), around(""));
  }
}

// Only O or o ends the stay; N or n keeps it, and no other key decides.
TEST_F(Departure, OnlyOEndsTheStay) {
  for (const char* state : {"P", "R"}) {
    SCOPED_TRACE(state);
    const std::string stay = stayBytes({.stay = "2", .arrival = dayFromToday(-1), .nights = "1", .state = state});
    const std::string confirmation = *state == 'P' ? "confirm-departure" : "confirm-cancellation";
    for (const char32_t no : {U'N', U'n'}) {
      writeFile("sejour.txt", around(stay));
      const std::string before = snapshot();
      ScriptedConsole console;
      console.type("2\n").press(U'x').press(U' ').press(keys::enter).press(U'0').press(keys::escape).press(no);
      ASSERT_TRUE(run(RemoveClient::run, console));
      EXPECT_EQ(pageNames(console.screens()), (std::vector<std::string>{"stay-list", confirmation}));
      EXPECT_EQ(console.waits(), 2 + 6);
      EXPECT_EQ(snapshot(), before);
    }
    for (const char32_t yes : {U'O', U'o'}) {
      writeFile("sejour.txt", around(stay));
      ScriptedConsole console;
      console.type("2\n").press(U'q').press(yes);
      ASSERT_TRUE(run(RemoveClient::run, console));
      EXPECT_EQ(readFile("sejour.txt"), around(""));
      // Nothing else changes: no counter, no room.
      EXPECT_EQ(readFile("chambre.txt"), kStayRooms);
      EXPECT_FALSE(readFile("sejour.num"));
    }
  }
}

// Another desk changes the stay file while the page is shown: a stay
// found again by its number with the same bytes ends where it is now; one
// changed or gone is refused, and the file is as the other desk left it.
TEST_F(Departure, AStayChangedByAnotherDeskMeanwhileIsRefusedButOneThatMovedEnds) {
  const std::string first = stayBytes({.stay = "1", .surname = "Avant"});
  const std::string third = stayBytes({.stay = "3", .surname = "Après"});
  for (const std::string state : {"P", "R"}) {
    const std::string stay = stayBytes({.stay = "2", .arrival = dayFromToday(-1), .nights = "1", .state = state});
    const std::string longer = stayBytes({.stay = "2", .arrival = dayFromToday(-1), .nights = "2", .state = state});
    const std::string other = stayBytes({.stay = "2", .surname = "Autre"});
    const struct {
      const char* what;
      std::string otherDesk, after;
      bool refused;
    } cases[] = {
        {"a stay before it gone", stay + third, third, false},
        {"its nights changed", first + longer + third, first + longer + third, true},
        {"it is gone", first + third, first + third, true},
        // Its number's first record is another's now: a file edited by hand.
        {"another stay of its number before it", other + stay, other + stay, true},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(state + ", " + c.what);
      writeFile("sejour.txt", first + stay + third);
      MeddlingConsole console;
      console.atScreen = state == "P" ? "confirm-departure" : "confirm-cancellation";
      console.meddle = [&] { writeFile("sejour.txt", c.otherDesk); };
      console.type("2\n").press(U'O').press(U' ');
      ASSERT_TRUE(run(RemoveClient::run, console));
      EXPECT_EQ(screenNames(console.screens()).back(), c.refused ? "stay-changed-meanwhile" : console.atScreen);
      EXPECT_EQ(readFile("sejour.txt"), c.after);
    }
  }
}

// A step that cannot be written says why, and the stay is still there.
TEST_F(Departure, AFailedStepShowsWhyAndTheStayStays) {
  writeFile("sejour.txt", around(stayBytes({.stay = "2", .arrival = dayFromToday(-1), .nights = "1"})));
  const std::string before = snapshot();
  int shown = 0;  // the calls made by the time the note is shown
  {
    FailingFileLayer counting;
    ScriptedConsole console;
    console.type("2\n");
    ASSERT_FALSE(run(RemoveClient::run, console));
    shown = counting.calls();
  }
  FailingFileLayer failing;
  failing.failAt(shown + 1, ENOSPC, FailingFileLayer::Way::fromThenOn);
  ScriptedConsole console;
  console.type("2\n").press(U'O').press(U' ');
  ASSERT_TRUE(run(RemoveClient::run, console));
  EXPECT_EQ(redLines(console.screens()).front(), "Le registre n'a pas pu être écrit : disque plein");
  EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace hotel::test
