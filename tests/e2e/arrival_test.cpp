/*
 * Drives the program through a tmux session as a desk would: each test writes the register's
 * files, types answers from the clients menu and compares the screens, then reads the files back
 * whole. Waiting for a screen before typing on keeps the keys in step with the pages. The rooms
 * and the two first stays are shared, with dates counted from the test's day, and each test has
 * its own session, so no test sees what another wrote.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "arrival_screens.h"
#include "client_screens.h"
#include "hotel_register.h"
#include "screen_checks.h"
#include "support/stay_fixture.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

using test::StayFields;

std::string stay(const StayFields& fields) { return test::stayBytes(fields); }

// 101 sleeps two at 80 euros, 12 four at 49,90, 7 six at a price in no
// euros.
const std::string kRooms = roomRecord("suite", "101", "2", "80") + roomRecord("double", "12", "4", "49,90") +
                           roomRecord("familiale", "7", "6", "80EUR");

// Bernard is expected in 12 tonight; Martin leaves 101 this morning.
StayFields bernard() { return {"4", "Bernard", "Luc", "0102", "12", dayText(0), "1", "1", "4990", "R"}; }
// After the room come the arrival, the nights, the guests, the rate in cents and the state: R for
// a stay still expected, P for one in the house. Two nights from two days ago end today, so
// tonight is not among them.
StayFields martin() { return {"5", "Martin", "Paul", "0607", "101", dayText(-2), "2", "1", "8000", "P"}; }
// The order matters: the files are compared whole, with new stays after these two and changed ones
// in their old place.
std::string stays() { return stay(bernard()) + stay(martin()); }

constexpr std::string_view kNights = "Veuillez saisir le nombre de nuits (1 à 999)";
constexpr std::string_view kGuests = "Veuillez saisir le nombre de personnes (1 à 99)";
// The rows say which room cannot be chosen; the last line says how to leave.
constexpr std::string_view kPlanningHint = "Tapez P pour voir le planning, * pour revenir sans rien enregistrer";
constexpr std::string_view kBookingTitle = "Nouveau Séjour : réservation";
constexpr std::string_view kSaveStay = "Tapez O pour enregistrer ce Séjour, N pour revenir au menu";
const std::string kNotADate = "Saisissez la date sous la forme JJ/MM/AAAA, par exemple " + dayText(0);

// `to` is the day of departure, not a last night: three nights from day 10 read as 10 to 13.
std::string nightsLine(int from, int to, std::string_view people) {
  return "Chambres libres du " + dayText(from) + " au " + dayText(to) + " pour " + std::string(people);
}

const FreeRoomRow kSuite{"101", "suite", "2", "80,00 €", ""};
const FreeRoomRow kDouble{"12", "double", "4", "49,90 €", ""};
// A price that is no euro amount is shown as it was typed. The room stays in the list, and its
// note says why choosing it fails.
const FreeRoomRow kFamily{"7", "familiale", "6", "80EUR", "ne peut être choisie"};

// The hotel of the three rooms, Bernard and Martin, at the clients menu.
void startWithStays(TmuxSession& session) {
  session.writeFile("init.ini", "3");
  session.writeFile("init.txt", "0");
  session.writeFile("chambre.txt", kRooms);
  session.writeFile("sejour.txt", stays());
  // The last number given, here Martin's: the next stay booked becomes 6, and the file then says
  // 6.
  session.writeFile("sejour.num", "5");
  startAtClientsMenu(session);
}

// Takes one capture without waiting, so the screen's text must have been waited for first.
void expectColours(TmuxSession& session, const ExpectedScreen& screen) {
  EXPECT_EQ(colourMismatches(session.captureCells(), screen, paletteOf(kRichTerminal)), "") << screen.name;
}

// Martin is missing because his stay is already in the house.
const std::vector<ExpectedRow> kExpected = {{"4", "12", "Bernard", "Luc", dayText(0)}};

// Three arrivals in a row on one register, each starting from the files the one before left: stay
// 6 is booked, stay 7 walks in, and stay 4 is checked in.
TEST(Arrivals, ABookingAWalkInAndTheCheckInOfAnExpectedGuest) {
  TmuxSession session;
  startWithStays(session);

  // A booking in ten days.
  session.sendKeys({"1"});
  const ExpectedScreen first = expectedStays(kExpected);
  waitForScreen(session, first);
  expectColours(session, first);
  answerLine(session, dayText(10));
  waitForScreen(session, clientQuestion(kNights));
  // One above the limit: the same question comes back with its red line, and the next answer is
  // taken as usual.
  answerLine(session, "1000");
  const ExpectedScreen tooMany = clientQuestion(kNights, "Le nombre de nuits doit être compris entre 1 et 999");
  waitForScreen(session, tooMany);
  expectColours(session, tooMany);
  answerLine(session, "3");
  waitForScreen(session, clientQuestion(kGuests));
  answerLine(session, "2");
  // By day 10 the stays of Bernard and Martin are over, so all three rooms are free.
  waitForScreen(session, freeRooms({kSuite, kDouble, kFamily}, nightsLine(10, 13, "2 personnes"), kPlanningHint));
  answerLine(session, "7");
  const ExpectedScreen noEuro =
      freeRooms({kSuite, kDouble, kFamily}, nightsLine(10, 13, "2 personnes"), kPlanningHint,
                "Cette Chambre n'a pas de prix en euros : elle ne peut être choisie");
  waitForScreen(session, noEuro);
  expectColours(session, noEuro);
  answerLine(session, "12");
  waitForScreen(session, clientQuestion("Veuillez saisir le nom du Client"));
  // The blanks at both ends are dropped and the one inside is kept, as the summary and the stored
  // record show. The accented letters also test the padding by characters.
  answerLine(session, "  Müller Zoé ");
  waitForScreen(session, clientQuestion("Veuillez saisir le prénom du Client"));
  answerLine(session, "Anne Marie");
  waitForScreen(session, clientQuestion("Veuillez saisir le téléphone du Client"));
  answerLine(session, "06 12 34 56 78");
  // Three nights at 49,90 make 149,70, and the departure is day 13.
  const ExpectedScreen summary =
      staySummary(kBookingTitle,
                  {"Müller Zoé", "Anne Marie", "06 12 34 56 78", "12, double", "2", dayText(10), dayText(13),
                   "3 nuits x 49,90 €", "149,70 €"},
                  kSaveStay);
  waitForScreen(session, summary);
  expectColours(session, summary);
  // Nothing is written before the confirmation, which no other key gives.
  session.sendKeys({"x", "Enter"});
  EXPECT_EQ(session.readFile("sejour.txt"), stays());
  session.sendKeys({"o"});
  waitForScreen(session, stayNumberPage("6"));
  session.sendKeys({"Space"});
  waitForScreen(session, clientsMenu());
  // The room's 49,90 is stored as 4990 cents, and an arrival still to come gives state R.
  const std::string booked =
      stay({"6", "Müller Zoé", "Anne Marie", "06 12 34 56 78", "12", dayText(10), "3", "2", "4990", "R"});
  EXPECT_EQ(session.readFile("sejour.txt"), stays() + booked);
  EXPECT_EQ(session.readFile("sejour.num"), "6");
  EXPECT_EQ(session.readFile("chambre.txt"), kRooms);

  // A walk-in: 12 is Bernard's tonight, 101 free since this morning.
  session.sendKeys({"1"});
  waitForScreen(session, first);
  answerLine(session, "J");
  waitForScreen(session, clientQuestion(kNights));
  answerLine(session, "1");
  waitForScreen(session, clientQuestion(kGuests));
  answerLine(session, "1");
  waitForScreen(session, freeRooms({kSuite, kFamily}, nightsLine(0, 1, "1 personne"), kPlanningHint));
  // These answer the room, surname, first name and phone pages. The screens between are not
  // compared here; the summary shows that each answer reached its page.
  for (const char* line : {"101", "Durand", "Louise", "0102030405"}) answerLine(session, line);
  waitForScreen(session, staySummary("Nouveau Séjour : le Client arrive ce jour",
                                     {"Durand", "Louise", "0102030405", "101, suite", "1", dayText(0), dayText(1),
                                      "1 nuit x 80,00 €", "80,00 €"},
                                     kSaveStay));
  session.sendKeys({"O"});
  waitForScreen(session, stayNumberPage("7"));
  session.sendKeys({"Space"});
  waitForScreen(session, clientsMenu());
  // The arrival is today, so the stay is written as P at once, with no check-in to follow.
  const std::string walkIn = stay({"7", "Durand", "Louise", "0102030405", "101", dayText(0), "1", "1", "8000", "P"});
  EXPECT_EQ(session.readFile("sejour.txt"), stays() + booked + walkIn);
  EXPECT_EQ(session.readFile("sejour.num"), "7");

  // Bernard arrives: his stay is in the house, in place.
  session.sendKeys({"1"});
  waitForScreen(session, first);
  answerLine(session, "4");
  session.waitForText("Arrivée du Séjour n° 4");
  session.waitForText("Tapez O pour confirmer l'arrivée du Client, N pour revenir au menu");
  // As with a booking, x and Enter confirm nothing; only the O that follows does.
  session.sendKeys({"x", "Enter", "O"});
  waitForScreen(session, clientsMenu());
  StayFields in = bernard();
  in.state = "P";
  // Bernard's record changes in its own place at the head of the file; the other three keep their
  // bytes and their order.
  EXPECT_EQ(session.readFile("sejour.txt"), stay(in) + stay(martin()) + booked + walkIn);
  // Nobody is expected any more.
  session.sendKeys({"1"});
  // Stays 4 and 7 are in the house, and stay 6 arrives only in ten days.
  waitForScreen(session, expectedStays({}));
}

// Goes through the refusals page by page within one arrival, then starts a second one that no room
// can hold. Neither may leave a trace in the files.
TEST(Arrivals, EachWrongAnswerIsRefusedOnItsPageWithItsRedLineAndAnyOtherSearchesTheList) {
  TmuxSession session;
  startWithStays(session);
  session.sendKeys({"1"});
  waitForScreen(session, expectedStays(kExpected));
  // The first two dates lie just one day outside what may be booked. The last two part a
  // well-formed date that does not exist from one typed in another form, which is told the form
  // rather than searched for.
  const std::pair<std::string, std::string> firstPage[] = {
      {dayText(-1), "L'arrivée ne peut être avant la date du jour, le " + dayText(0)},
      {lastBookableDay(1), "L'arrivée ne peut être après le " + lastBookableDay(0) + ", trois ans après ce jour"},
      {"31/04/2027", "Cette date n'existe pas : 31/04/2027"},
      {"28.2.27", kNotADate},
  };
  for (const auto& [typed, redLine] : firstPage) {
    answerLine(session, typed);
    const ExpectedScreen refused = expectedStays(kExpected, redLine);
    waitForScreen(session, refused);
    expectColours(session, refused);
  }
  // What is no date nor a listed stay's number searches the listed stays,
  // an empty line shows them all again.
  answerLine(session, "BERNARD");
  // Capitals still find Bernard. The 1 is the length of the unsearched list, which stays the same
  // when a search finds nothing.
  waitForScreen(session, expectedStays(kExpected, {}, {"BERNARD", 1}));
  answerLine(session, "4 5");
  waitForScreen(session, expectedStays({}, {}, {"4 5", 1}));
  answerLine(session, "99");
  waitForScreen(session, expectedStays({}, {}, {"99", 1}));
  answerLine(session, "");
  waitForScreen(session, expectedStays(kExpected));
  answerLine(session, "J");
  waitForScreen(session, clientQuestion(kNights));
  answerLine(session, "1");
  waitForScreen(session, clientQuestion(kGuests));
  answerLine(session, "100");
  waitForScreen(session, clientQuestion(kGuests, "Le nombre de personnes doit être compris entre 1 et 99"));
  answerLine(session, "3");
  // 101 is too small, 12 Bernard's tonight.
  const std::pair<std::string, std::string> roomPage[] = {
      {"101", "Cette Chambre reçoit au plus 2 personnes"},
      {"12", "Cette Chambre n'est pas libre pour toutes ces nuits"},
  };
  for (const auto& [typed, redLine] : roomPage) {
    answerLine(session, typed);
    waitForScreen(session, freeRooms({kFamily}, nightsLine(0, 1, "3 personnes"), kPlanningHint, redLine));
  }
  // What is no room's number searches the listed rooms by type.
  const std::pair<std::string, std::vector<FreeRoomRow>> searches[] = {
      {"Familiale", {kFamily}}, {"suite", {}}, {"12 3", {}}, {"999", {}}};
  for (const auto& [typed, found] : searches) {
    answerLine(session, typed);
    waitForScreen(session, freeRooms(found, nightsLine(0, 1, "3 personnes"), kPlanningHint, {}, {typed, 1}));
  }
  answerLine(session, "");
  waitForScreen(session, freeRooms({kFamily}, nightsLine(0, 1, "3 personnes"), kPlanningHint));
  answerLine(session, "*");
  waitForScreen(session, clientsMenu());

  // Seven guests: no room sleeps them, and the names are never asked.
  session.sendKeys({"1"});
  waitForScreen(session, expectedStays(kExpected));
  // Room 7 is the largest and sleeps six, so the notice comes straight after the number of guests.
  for (const char* line : {"J", "1", "7"}) answerLine(session, line);
  const ExpectedScreen none = noRoomForStayNotice();
  waitForScreen(session, none);
  expectColours(session, none);
  session.sendKeys({"Space"});
  waitForScreen(session, clientsMenu());
  EXPECT_EQ(session.readFile("sejour.txt"), stays());
  EXPECT_EQ(session.readFile("sejour.num"), "5");
}

// The rooms are offered from one reading of the register and the stay is written later, so a room
// may be taken in between. This plays the other desk by writing the files while the summary waits
// for its key.
TEST(Arrivals, ARoomAnotherDeskTookBeforeTheConfirmationIsRefused) {
  TmuxSession session;
  startWithStays(session);
  session.sendKeys({"1"});
  waitForScreen(session, expectedStays(kExpected));
  for (const std::string& line : {dayText(10), std::string("3"), std::string("2"), std::string("12"),
                                  std::string("Durand"), std::string("Louise"), std::string("0102")}) {
    answerLine(session, line);
  }
  // The files may change only once the summary is up; any earlier, and the room list could already
  // leave 12 out.
  session.waitForText(kSaveStay);
  // The other stay takes only the night of day 12, the last of the wanted nights 10, 11 and 12: a
  // single shared night is enough to refuse.
  const std::string other = stays() + stay({"6", "Autre", "Poste", "01", "12", dayText(12), "1", "1", "4990", "R"});
  session.writeFile("sejour.txt", other);
  session.writeFile("sejour.num", "6");
  session.sendKeys({"o"});
  const ExpectedScreen taken = roomTakenMeanwhileNotice();
  waitForScreen(session, taken);
  expectColours(session, taken);
  session.sendKeys({"Space"});
  waitForScreen(session, clientsMenu());
  EXPECT_EQ(session.readFile("sejour.txt"), other);
  // Still the other desk's 6: the refused stay used up no number.
  EXPECT_EQ(session.readFile("sejour.num"), "6");
}

// Moves stay 4 from room 12 to room 101 and from one night to two, keeping the other answers with
// "=".
TEST(Arrivals, AnEditMovesAStayToAnotherRoomAtItsPrice) {
  TmuxSession session;
  startWithStays(session);
  session.sendKeys({"3"});
  session.waitForText("Nombre de Séjours : 2");
  answerLine(session, "4");
  waitForScreen(session, clientEditQuestion("Veuillez saisir la date d'arrivée (JJ/MM/AAAA)", dayText(0), true));
  answerLine(session, "=");
  waitForScreen(session, clientEditQuestion(kNights, "1"));
  answerLine(session, "2");
  waitForScreen(session, clientEditQuestion(kGuests, "1"));
  answerLine(session, "=");
  // Room 12 is listed although Bernard has it tonight: the stay being edited does not stand in its
  // own way.
  waitForScreen(session, freeRooms({kSuite, kDouble, kFamily}, nightsLine(0, 2, "1 personne"),
                                   "Tapez = pour la chambre 12, P pour le planning, * pour revenir"));
  answerLine(session, "101");
  waitForScreen(session, clientEditQuestion("Veuillez saisir le nom du Client", "Bernard"));
  // Keeps the surname, the first name and the phone.
  for (int page = 0; page < 3; ++page) answerLine(session, "=");
  const ExpectedScreen summary = staySummary(
      "Modification du Séjour n° 4",
      {"Bernard", "Luc", "0102", "101, suite", "1", dayText(0), dayText(2), "2 nuits x 80,00 €", "160,00 €"},
      "Tapez O pour enregistrer ces changements, N pour revenir au menu");
  waitForScreen(session, summary);
  session.sendKeys({"O"});
  waitForScreen(session, clientsMenu());
  StayFields moved = bernard();
  moved.room = "101";
  moved.nights = "2";
  // The rate follows the new room, from 4990 to 8000 cents, so two nights come to 160,00 €.
  moved.rate = "8000";
  // Rewritten in place under its old number and still R: an edit is no check-in, and it leaves the
  // last number given at 5.
  EXPECT_EQ(session.readFile("sejour.txt"), stay(moved) + stay(martin()));
  EXPECT_EQ(session.readFile("sejour.num"), "5");
}

TEST(Arrivals, GivingUpOnAnyPageGoesBackToTheMenuWritingNothing) {
  TmuxSession session;
  startWithStays(session);
  const std::vector<std::string> lines = {dayText(10), "3", "2", "12", "Durand", "Louise", "0102"};
  // Gives up after 0, 3 and 6 answers: on the list of expected stays, on the room list and on the
  // phone question. Each round must end at the menu, since the next one starts from there.
  for (std::size_t page = 0; page <= lines.size(); page += 3) {
    session.sendKeys({"1"});
    waitForScreen(session, expectedStays(kExpected));
    for (std::size_t at = 0; at < page; ++at) answerLine(session, lines[at]);
    answerLine(session, "*");
    waitForScreen(session, clientsMenu());
  }
  // The list that starts an edit is left in the same way.
  session.sendKeys({"3"});
  session.waitForText("Nombre de Séjours : 2");
  answerLine(session, "*");
  waitForScreen(session, clientsMenu());
  EXPECT_EQ(session.readFile("sejour.txt"), stays());
  EXPECT_EQ(session.readFile("sejour.num"), "5");
}

}  // namespace
}  // namespace hotel::e2e
