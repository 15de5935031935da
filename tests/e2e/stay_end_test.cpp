/*
 * Plays a clerk reading a note, ending a stay and cancelling a booking in the program itself, run
 * in a terminal. Each test writes the hotel's files, opens the clients menu, sends keys and waits
 * for the page they should bring, so that an answer is not typed into the wrong page. The files
 * are then read back: a confirmed answer must take away its own stay alone, and a refused one must
 * change nothing. Dates are counted from today, dayText(0), so the stays keep their place around
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "client_screens.h"
#include "note_screens.h"
#include "screen_checks.h"
#include "stay_screens.h"
#include "support/room_fixture.h"
#include "support/stay_fixture.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

using test::roomBytes;
using test::stayBytes;

constexpr std::string_view kNoteQuestion = "Veuillez saisir le numéro du Séjour du Client ou celui d'une note";
constexpr std::string_view kEndQuestion = "Veuillez saisir le numéro du Séjour du Client qui part ou annule";

// The suite now costs 80 while the stay in it is held at 7550 cents, so a note worked out from the
// room's present price would not match.
const std::string kRooms = roomBytes("suite", "101", "2", "80") + roomBytes("double", "12", "4", "49,90");

// In the house since the day before yesterday for three nights, at the
// price the suite had then; and a booking in ten days.
std::string inTheHouse() {
  // Arrived two days ago for three nights, the guest is due to leave on dayText(1), so a departure
  // today comes one night early. No state is given: the fixture's default has to be the one the
  // list shows as "présent".
  return stayBytes({.stay = "1", .surname = "Müller Zoé", .firstName = "Anne-Marie Élise",
                    .phone = "06 12 34 56 78", .room = "101", .arrival = dayText(-2), .nights = "3",
                    .guests = "2", .rate = "7550"});
}
std::string booked() {
  return stayBytes({.stay = "2", .surname = "Le Goff", .firstName = "Paul", .phone = "0102030405", .room = "12",
                    .arrival = dayText(10), .nights = "2", .guests = "3", .rate = "4990", .state = "R"});
}

// The departures are worked out, not stored: -2 + 3 nights gives dayText(1) here, and 10 + 2 gives
// dayText(12) for the booking. Change a record above and its row must follow.
const StayRow kInHouseRow{"1", "101", "Müller Zoé", "Anne-Marie Élise", dayText(-2), dayText(1), "présent"};
const StayRow kBookedRow{"2", "12", "Le Goff", "Paul", dayText(10), dayText(12), "réservé"};

// A set-up hotel with the two rooms and these stays, at the clients menu.
void startWithStays(TmuxSession& session, const std::string& stays) {
  // A capacity of 2 with 0 left to register agrees with the two records of kRooms. The last stay
  // number given is 2 even when `stays` is empty, as if both stays had already ended.
  session.writeFile("init.ini", "2");
  session.writeFile("init.txt", "0");
  session.writeFile("chambre.txt", kRooms);
  session.writeFile("sejour.txt", stays);
  session.writeFile("sejour.num", "2");
  startAtClientsMenu(session);
}

// Reads the cells as they are at the moment of the call, without waiting, so it has to follow a
// waitForScreen for the same screen.
void expectColours(TmuxSession& session, const ExpectedScreen& screen) {
  EXPECT_EQ(colourMismatches(session.captureCells(), screen, paletteOf(kRichTerminal)), "") << screen.name;
}

// `stays` is what sejour.txt must hold now; the other four files must be as startWithStays wrote
// them. The counter stays at 2 even once stays are gone, so ending one does not give its number
// back.
void expectFilesUnchangedBut(TmuxSession& session, const std::string& stays) {
  EXPECT_EQ(session.readFile("sejour.txt"), stays);
  EXPECT_EQ(session.readFile("sejour.num"), "2");
  EXPECT_EQ(session.readFile("chambre.txt"), kRooms);
  EXPECT_EQ(session.readFile("init.ini"), "2");
  EXPECT_EQ(session.readFile("init.txt"), "0");
}

// One session runs through all three operations, each finding the files the one before left. The
// cancellation therefore expects a list with the booking alone.
TEST(StayEnd, ANoteADepartureAndACancellation) {
  TmuxSession session;
  startWithStays(session, inTheHouse() + booked());

  // The note so far of the stay in the house: to today, unnumbered.
  session.sendKeys({"2"});
  const ExpectedScreen list = stayList({kInHouseRow, kBookedRow}, kNoteQuestion, 4, kClosedStaysHint);
  waitForScreen(session, list);
  expectColours(session, list);
  answerLine(session, "1");
  // The note stops today, not at the planned departure: from dayText(-2) to dayText(0) is 2
  // nights, which at 7550 cents makes 15100. Only the title changes between the three notes below.
  NoteFacts facts{.stay = "1",
                  .client = "Müller Zoé Anne-Marie Élise",
                  .room = "101 (suite)",
                  .guests = 2,
                  .arrival = dayText(-2),
                  .departure = dayText(0),
                  .nights = 2,
                  .rate = 7550};
  facts.title = provisionalNoteTitle(dayText(0));
  const ExpectedScreen note = notePage(noteLines(facts), kBackToMenu);
  waitForScreen(session, note);
  expectColours(session, note);
  session.sendKeys({"Space"});
  waitForScreen(session, clientsMenu());

  // A departure today, declined with N after keys that decide nothing,
  // then confirmed: the two nights spent, numbered.
  facts.title = pendingNoteTitle(dayText(0));
  const ExpectedScreen departure = notePage(noteLines(facts), kConfirmDeparture);
  // N has to come first: it leaves the stay in place, so the second pass finds the same two rows.
  // After O there would be no stay 1 to choose.
  for (const char* key : {"N", "O"}) {
    session.sendKeys({"4"});
    waitForScreen(session, stayList({kInHouseRow, kBookedRow}, kEndQuestion, 10));
    answerLine(session, "1");
    // The question carries the planned date, dayText(1); answering J takes today instead, which is
    // why the page shows two nights and not three.
    waitForScreen(session, departureDateQuestion(dayText(1)));
    answerLine(session, "J");
    waitForScreen(session, departure);
    expectColours(session, departure);
    session.sendKeys({"x", "Enter", "Space", "0"});
    session.sendKeys({key});
    if (std::string(key) == "O") {
      // The year is what follows the sixth character of a JJ/MM/AAAA date: "08/03/2027" gives
      // "2027-000001". Being still the first number, it also shows that the declined pass used
      // none up.
      const std::string number = dayText(0).substr(6) + "-000001";
      NoteFacts numbered = facts;
      numbered.title = numberedNoteTitle(number, dayText(0));
      waitForScreen(session, notePage(noteLines(numbered), noteSavedClosing(number)));
      EXPECT_EQ(session.readFile("notes/" + number + ".txt"), noteFileText(noteLines(numbered)));
      session.sendKeys({"Space"});
    }
    waitForScreen(session, clientsMenu());
    // After N both records remain; after O the guest's record has left sejour.txt and the
    // booking's bytes are untouched.
    expectFilesUnchangedBut(session, std::string(key) == "N" ? inTheHouse() + booked() : booked());
  }

  // The booking's cancellation.
  session.sendKeys({"4"});
  waitForScreen(session, stayList({kBookedRow}, kEndQuestion, 10));
  answerLine(session, "2");
  // The last three values, planned, nights and total, are empty, so the page has no line for them.
  const ExpectedScreen cancellation = cancellationPage(
      {"2", "Le Goff", "Paul", "0102030405", "12 (double)", "3", dayText(10), dayText(12), "", "", ""});
  waitForScreen(session, cancellation);
  expectColours(session, cancellation);
  session.sendKeys({"o"});
  waitForScreen(session, clientsMenu());
  expectFilesUnchangedBut(session, "");
  // Two stays have ended, the departure and the cancellation, so two records of 127 bytes are
  // expected. A file that is absent counts as size 0 and fails the check without stopping the
  // test.
  EXPECT_EQ(session.readFile("historique.txt").value_or("").size(), 2u * 127);
}

// Every way out that is not a confirmation is tried, then a confirmation that comes too late. The
// files are compared after each group, so a stray write shows up near its cause.
TEST(StayEnd, EachRefusalWritesNothing) {
  // No stay at all, for the note and for the end of a stay.
  for (const char* key : {"2", "4"}) {
    SCOPED_TRACE(key);
    TmuxSession session;
    startWithStays(session, "");
    session.sendKeys({key});
    const ExpectedScreen notice = noStayNotice();
    waitForScreen(session, notice);
    expectColours(session, notice);
    session.sendKeys({"Space"});
    waitForScreen(session, clientsMenu());
    expectFilesUnchangedBut(session, "");
  }

  TmuxSession session;
  const std::string stays = inTheHouse() + booked();
  startWithStays(session, stays);
  // A number that no stay has is a search that finds none.
  session.sendKeys({"4"});
  waitForScreen(session, stayList({kInHouseRow, kBookedRow}, kEndQuestion, 10));
  // The list stays open after a search without result, so it takes a * to return to the menu.
  answerLine(session, "9");
  session.waitForText("Recherche « 9 » : 0 sur 2");
  answerLine(session, "*");
  waitForScreen(session, clientsMenu());

  // Given up on the list.
  session.sendKeys({"2"});
  waitForScreen(session, stayList({kInHouseRow, kBookedRow}, kNoteQuestion, 4, kClosedStaysHint));
  answerLine(session, "*");
  waitForScreen(session, clientsMenu());
  expectFilesUnchangedBut(session, stays);

  // Another desk changes the booking while its page is shown.
  session.sendKeys({"4"});
  waitForScreen(session, stayList({kInHouseRow, kBookedRow}, kEndQuestion, 10));
  answerLine(session, "2");
  session.waitForText("Annulation d'une Réservation");
  const std::string changed =
      inTheHouse() + stayBytes({.stay = "2", .surname = "Le Goff", .firstName = "Paul", .phone = "0102030405",
                                .room = "12", .arrival = dayText(11), .nights = "2", .guests = "3", .rate = "4990",
                                .state = "R"});
  // Written once the cancellation page is up and before O is typed: any earlier, the page would
  // already show the new arrival, and any later, the booking would be cancelled first. Only the
  // arrival differs, dayText(11) for dayText(10).
  session.writeFile("sejour.txt", changed);
  session.sendKeys({"O"});
  const ExpectedScreen meanwhile = stayChangedMeanwhileNotice();
  waitForScreen(session, meanwhile);
  expectColours(session, meanwhile);
  session.sendKeys({"Space"});
  waitForScreen(session, clientsMenu());
  // The other desk's version must survive as written, neither removed nor put back to what the
  // page showed.
  expectFilesUnchangedBut(session, changed);
}

}  // namespace
}  // namespace hotel::e2e
