#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include "client_screens.h"
#include "expected_screens.h"
#include "hotel_register.h"
#include "screen_checks.h"
#include "support/room_fixture.h"
#include "support/stay_fixture.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

using test::roomBytes;
using test::stayBytes;

constexpr std::string_view kEndQuestion = "Veuillez saisir le numéro du Séjour du Client qui part ou annule";

// Two guests in the house over the new year, and a booking.
std::string martin() {
  return stayBytes({.stay = "1", .surname = "Martin", .room = "101", .arrival = "29/12/2027", .nights = "8",
                    .guests = "1", .rate = "8000"});
}
std::string leGoff() {
  return stayBytes({.stay = "2", .surname = "Le Goff", .room = "12", .arrival = "30/12/2027", .nights = "5",
                    .guests = "1", .rate = "5000"});
}
std::string booking() {
  return stayBytes({.stay = "3", .surname = "Durand", .room = "7", .arrival = "03/01/2028", .nights = "2",
                    .guests = "1", .rate = "4500", .state = "R"});
}

void writeHotel(TmuxSession& session, const std::string& stays, const std::string& history) {
  session.writeFile("init.ini", "3");
  session.writeFile("init.txt", "0");
  session.writeFile("chambre.txt", roomBytes("suite", "101", "2", "80") + roomBytes("double", "12", "2", "50") +
                                       roomBytes("simple", "7", "1", "45"));
  session.writeFile("sejour.txt", stays);
  session.writeFile("sejour.num", "3");
  if (!history.empty()) session.writeFile("historique.txt", history);
}

// From the clients menu, the departure of `stay` on the day typed, up to
// its pending note.
void departUpToTheNote(TmuxSession& session, const std::string& stay, const std::string& day) {
  session.sendKeys({"4"});
  session.waitForText(std::string(kEndQuestion));
  answerLine(session, stay);
  session.waitForText("Veuillez saisir la date de départ du Client");
  answerLine(session, day);
  session.waitForText("Tapez O pour confirmer le départ du Client");
}

std::string noteOf(const TmuxSession& session, const std::string& number) {
  return session.readFile("notes/" + number + ".txt").value_or("");
}

// A departure started some seconds before midnight on 31 December is
// dated and numbered on that day even when it is confirmed after midnight:
// one operation works on one day. The next, on 1 January, starts the new
// year's numbering; a stay over the new year is billed night by night.
TEST(Clock, TheYearTurnsBetweenTwoDeparturesAndNotWithinOne) {
  TmuxSession session;
  writeHotel(session, martin() + leGoff() + booking(),
             closedRecord(stayBytes({.stay = "9"}), "30/12/2027", "2027-000041", 8000, 'D'));
  session.setClock("2027-12-31 23:59:40");
  const auto started = std::chrono::steady_clock::now();
  startAtClientsMenu(session);
  departUpToTheNote(session, "1", "J");
  // Past midnight on the desk's clock before the note is confirmed.
  std::this_thread::sleep_until(started + std::chrono::seconds(22));
  session.sendKeys({"O"});
  session.waitForText("Note enregistrée dans notes/2027-000042.txt");
  const std::string first = noteOf(session, "2027-000042");
  EXPECT_NE(first.find("Note n° 2027-000042 du 31/12/2027"), std::string::npos) << first;
  EXPECT_NE(first.find("Hébergement : 2 nuits x 80,00 €"), std::string::npos) << first;

  session.setClock("2028-01-01 00:00:01");
  startAtClientsMenu(session);
  departUpToTheNote(session, "2", "J");
  session.sendKeys({"O"});
  session.waitForText("Note enregistrée dans notes/2028-000001.txt");
  const std::string second = noteOf(session, "2028-000001");
  EXPECT_NE(second.find("Note n° 2028-000001 du 01/01/2028"), std::string::npos) << second;
  // The nights of 30 and 31 December.
  EXPECT_NE(second.find("Hébergement : 2 nuits x 50,00 €"), std::string::npos) << second;

  const std::string history = session.readFile("historique.txt").value_or("");
  ASSERT_EQ(history.size(), 3u * 127);
  EXPECT_EQ(noteNumberOf(history.substr(127, 127)), "2027-000042");
  EXPECT_EQ(fieldText(history.substr(127, 127), 93, 10), "31/12/2027");
  EXPECT_EQ(noteNumberOf(history.substr(254, 127)), "2028-000001");
  EXPECT_EQ(fieldText(history.substr(254, 127), 93, 10), "01/01/2028");
  EXPECT_EQ(session.readFile("sejour.txt"), booking());
}

// A desk whose clock is behind the history's last closing closes no stay:
// it says both days and that its clock is to be set, and writes nothing.
TEST(Clock, ADeskWhoseClockIsBehindTheLastNoteClosesNoStay) {
  TmuxSession session;
  const std::string history = closedRecord(stayBytes({.stay = "9"}), "02/01/2028", "2028-000001", 8000, 'D');
  writeHotel(session, martin() + booking(), history);
  session.setClock("2027-12-31 12:00:00");
  startAtClientsMenu(session);
  departUpToTheNote(session, "1", "J");
  session.sendKeys({"O"});
  waitForScreen(session,
                framedScreen("clock-behind notice",
                             {{9, 3, "Ce poste est au 31/12/2027, le dernier Séjour a été clos le 02/01/2028"},
                              {12, 9, "L'horloge de ce poste est à régler : tapez sur une touche"}},
                             true, {9, 12}));
  session.sendKeys({"Space"});
  waitForScreen(session, clientsMenu());
  // Nor a cancellation.
  session.sendKeys({"4"});
  session.waitForText(std::string(kEndQuestion));
  answerLine(session, "3");
  session.waitForText("Tapez O pour confirmer l'annulation");
  session.sendKeys({"O"});
  session.waitForText("le dernier Séjour a été clos le 02/01/2028");
  EXPECT_EQ(session.readFile("historique.txt"), history);
  EXPECT_EQ(session.readFile("sejour.txt"), martin() + booking());
  EXPECT_FALSE(std::filesystem::exists(session.directory() / "notes"));
}

// A guest leaves on the day they go: a later day is refused on its page,
// the example of a date's form is the desk's day, and today is taken.
TEST(Clock, ADepartureAfterTodayIsRefusedOnItsPage) {
  TmuxSession session;
  writeHotel(session, martin() + booking(), "");
  session.setClock("2028-01-02 09:00:00");
  startAtClientsMenu(session);
  session.sendKeys({"4"});
  session.waitForText(std::string(kEndQuestion));
  answerLine(session, "1");
  session.waitForText("Veuillez saisir la date de départ du Client");
  answerLine(session, "03/01/2028");
  session.waitForText("Le départ ne peut être après la date du jour : le 02/01/2028");
  answerLine(session, "3 janvier");
  session.waitForText("Saisissez la date sous la forme JJ/MM/AAAA, par exemple 02/01/2028");
  answerLine(session, "");
  session.waitForText("Tapez O pour confirmer le départ du Client");
  session.sendKeys({"O"});
  session.waitForText("Note enregistrée dans notes/2028-000001.txt");
  EXPECT_NE(noteOf(session, "2028-000001").find("Hébergement : 4 nuits x 80,00 €"), std::string::npos);
}

}  // namespace
}  // namespace hotel::e2e
