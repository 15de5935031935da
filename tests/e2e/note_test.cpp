/*
 * Drives the program in a tmux session through the end of a stay, and checks both the pages it
 * shows and the files it leaves. The helpers build one guest's stay three ways, as a register
 * record, a row of the list and the facts of a note, with dates counted in days from today, so a
 * change to one must be matched in the others. A test calls start() first, then sends a key or an
 * answer and waits for the page it leads to before it sends the next. Files are compared only once
 * the page that follows their change is on screen.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

#include "client_screens.h"
#include "hotel_register.h"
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

constexpr std::string_view kEndQuestion = "Veuillez saisir le numéro du Séjour du Client qui part ou annule";
constexpr std::string_view kNoteQuestion = "Veuillez saisir le numéro du Séjour du Client ou celui d'une note";

// The prices here are text as typed, while stays and notes carry cents: "49,90" is the 4990 of
// durand() and durandNote().
const std::string kRooms = roomBytes("suite", "101", "2", "80") + roomBytes("double", "12", "4", "49,90");

// Every key, a comment, a blank line and spaces around the values.
constexpr std::string_view kConf =
    "# L'hôtel\n"
    "nom = Hôtel des Tilleuls\n"
    "adresse1 = 12 rue des Lilas\n"
    "\n"
    "adresse2 =\t75011 Paris\n"
    "telephone = 01 23 45 67 89\n"
    "siret = 123 456 789 00012\n"
    "tva = 10\n"
    "taxe_sejour = 1,50\n";
// The header lines expected from kConf: the tab before "75011 Paris" is gone, the telephone and
// SIRET lines gain their labels, and the VAT and tax rates are not among them.
const std::vector<std::string> kHeader = {"Hôtel des Tilleuls", "12 rue des Lilas", "75011 Paris",
                                          "Tél. : 01 23 45 67 89", "SIRET : 123 456 789 00012"};

// `arrival` counts days from today, so -2 is the day before yesterday. The 8 nights put the
// planned departure at arrival + 8, the date durandRow() shows and the departure question offers.
std::string durand(int arrival) {
  return stayBytes({.stay = "1", .surname = "Durand", .firstName = "Marie", .phone = "01 02 03 04 05", .room = "12",
                    .arrival = dayText(arrival), .nights = "8", .guests = "2", .rate = "4990"});
}
// The state "R" is what the list shows as "réservé". Arrival is ten days ahead, so ending this
// stay is a cancellation and not a departure.
std::string booked() {
  return stayBytes({.stay = "2", .surname = "Le Goff", .firstName = "Paul", .phone = "0102030405", .room = "101",
                    .arrival = dayText(10), .nights = "2", .guests = "3", .rate = "8000", .state = "R"});
}
StayRow durandRow(int arrival) {
  return {"1", "12", "Durand", "Marie", dayText(arrival), dayText(arrival + 8), "présent"};
}
// The departure follows from booked(): arrival on day 10 plus 2 nights is day 12.
const StayRow kBookedRow{"2", "101", "Le Goff", "Paul", dayText(10), dayText(12), "réservé"};

// Durand's note: from her arrival to `departure` days from today.
NoteFacts durandNote(int arrival, int departure, std::vector<std::string> header, std::int64_t tax) {
  // The title is left empty for the caller, since the same facts are shown first as pending and
  // then as numbered. Nights are those really spent, not the 8 planned: arrival -3 and departure
  // -1 give 2. The VAT rate keeps the default of NoteFacts, 10 %, which is also what kConf sets.
  return {.header = std::move(header),
          .stay = "1",
          .client = "Durand Marie",
          .room = "12 (double)",
          .guests = 2,
          .arrival = dayText(arrival),
          .departure = dayText(departure),
          .nights = departure - arrival,
          .rate = 4990,
          .taxCents = tax};
}

// Drops the first six characters of the day's text, the day and month with their separators, to
// leave the year that starts a note's number.
std::string year() { return dayText(0).substr(6); }

// The counters must agree with the records: a capacity of 2 with 0 left to register matches the
// two rooms of kRooms, and "2" in sejour.num matches the highest stay number used here. With
// `conf` false no hotel.conf is written, so notes are expected with no header and no tourist tax.
void start(TmuxSession& session, const std::string& stays, bool conf) {
  session.writeFile("init.ini", "2");
  session.writeFile("init.txt", "0");
  session.writeFile("chambre.txt", kRooms);
  session.writeFile("sejour.txt", stays);
  session.writeFile("sejour.num", "2");
  if (conf) session.writeFile("hotel.conf", std::string(kConf));
  startAtClientsMenu(session);
}

void expectShownInColour(TmuxSession& session, const ExpectedScreen& screen) {
  // The wait comes first because the colours are read from a single capture, which must not be
  // taken while the page is still being drawn.
  waitForScreen(session, screen);
  EXPECT_EQ(colourMismatches(session.captureCells(), screen, paletteOf(kRichTerminal)), "") << screen.name;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    // With no line end left, `end` is npos and substr stops at the end of the text, so an unended
    // last line is kept. A final line end adds no empty line: "a\n\nb\n" gives "a", "" and "b".
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

unsigned modeOf(const std::filesystem::path& path) {
  struct stat status {};
  // lstat looks at the entry itself and does not follow a symbolic link. The mask then drops the
  // file type and keeps the permission bits with setuid, setgid and sticky.
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

// A kept note as a printer takes it: LF line ends only, at most 18 lines
// of at most 74 columns, valid UTF-8 with no control character; for the
// desks' group, nothing for others, in a folder they may search.
void expectPrintableAndPrivate(TmuxSession& session, const std::string& number) {
  const std::filesystem::path path = session.directory() / "notes" / (number + ".txt");
  const std::string text = session.readFile("notes/" + number + ".txt").value_or("");
  // Stops this helper before back() is called on an empty string, which would be undefined. It
  // returns from the helper only: the calling test goes on.
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  const std::vector<std::string> lines = linesOf(text);
  EXPECT_LE(lines.size(), 18u);
  for (const std::string& line : lines) {
    // Width is counted in characters, not bytes, since "é" and "€" take several bytes but one
    // column each.
    EXPECT_LE(characterCount(line), 74) << line;
    // The cast matters where char is signed: the bytes of "é" would be negative there and fail the
    // comparison. A carriage return, 0x0D, fails it as meant.
    for (const char c : line) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << line;
  }
  // The register's own mode is the reference, so no fixed mode is written here. The folder adds
  // search for owner and group: a register of 0660 calls for a folder of 0770.
  const unsigned register_ = modeOf(session.directory() / "sejour.txt");
  EXPECT_EQ(modeOf(path), register_);
  EXPECT_EQ(modeOf(path) & 07, 0u);
  EXPECT_EQ(modeOf(session.directory() / "notes"), register_ | 0110);
  EXPECT_EQ(modeOf(session.directory() / "historique.txt"), register_);
}

// The kept note shown again from its file, line for line.
ExpectedScreen shownAgain(const std::string& file) { return notePage(linesOf(file), kBackToMenu); }

TEST(Note, ADepartureOnTheDayIsNumberedKeptInItsFileAndShownAgain) {
  TmuxSession session;
  start(session, durand(-2) + booked(), true);
  const std::string number = year() + "-000001";
  const NoteFacts facts = durandNote(-2, 0, kHeader, 150);

  session.sendKeys({"4"});
  // Arrival at -2 with 8 nights planned puts the departure of this row, and the date offered by
  // the next question, at day 6.
  waitForScreen(session, stayList({durandRow(-2), kBookedRow}, kEndQuestion, 10));
  answerLine(session, "1");
  // The planned day is the value kept by "=".
  expectShownInColour(session, departureDateQuestion(dayText(6)));
  // "J" takes today as the departure, which cuts the 8 planned nights to 2.
  answerLine(session, "J");
  NoteFacts pending = facts;
  // Until the departure is confirmed the title has no number; the facts below it are the same on
  // both pages.
  pending.title = pendingNoteTitle(dayText(0));
  expectShownInColour(session, notePage(noteLines(pending), kConfirmDeparture));
  session.sendKeys({"O"});
  NoteFacts numbered = facts;
  numbered.title = numberedNoteTitle(number, dayText(0));
  expectShownInColour(session, notePage(noteLines(numbered), noteSavedClosing(number)));

  // 2 nights x 49,90 = 99,80 of which 9,07 VAT, and 2 x 2 x 1,50 of tax.
  const std::string file = noteFileText(noteLines(numbered));
  // The label's 13 characters, 53 spaces and the 8 of "105,80 €" end at column 74. The sum is 9980
  // cents for the nights plus 600 of tax, the 10580 expected in the history. The VAT is inside the
  // 9980 and is not added again.
  EXPECT_NE(file.find("Total à payer" + std::string(53, ' ') + "105,80 €\n"), std::string::npos) << file;
  EXPECT_EQ(session.readFile("notes/" + number + ".txt"), file);
  expectPrintableAndPrivate(session, number);
  EXPECT_EQ(session.readFile("historique.txt"), closedRecord(durand(-2), dayText(0), number, 10580, 'D'));
  // The departed stay leaves the register and the other record stays byte for byte. The counter of
  // stays does not move, as closing a stay uses up no stay number.
  EXPECT_EQ(session.readFile("sejour.txt"), booked());
  EXPECT_EQ(session.readFile("sejour.num"), "2");
  session.sendKeys({"Space"});
  waitForScreen(session, clientsMenu());

  // By its number on the list of stays, then from the closed stays.
  session.sendKeys({"2"});
  expectShownInColour(session, stayList({kBookedRow}, kNoteQuestion, 4, kClosedStaysHint));
  answerLine(session, number);
  expectShownInColour(session, shownAgain(file));
  session.sendKeys({"Space"});
  waitForScreen(session, clientsMenu());
  session.sendKeys({"2"});
  waitForScreen(session, stayList({kBookedRow}, kNoteQuestion, 4, kClosedStaysHint));
  answerLine(session, "H");
  expectShownInColour(session,
                      closedStaysList({{number, "1", "12", "Durand", "Marie", dayText(0), "parti"}}));
  answerLine(session, number);
  expectShownInColour(session, shownAgain(file));
  session.sendKeys({"Space"});
  waitForScreen(session, clientsMenu());
  EXPECT_EQ(session.readFile("notes/" + number + ".txt"), file);
}

TEST(Note, AnEarlyDepartureThenACancellationWithNoNote) {
  TmuxSession session;
  start(session, durand(-3) + booked(), false);
  const std::string number = year() + "-000001";

  // Her arrival day is refused; the day before yesterday is declined, then
  // yesterday taken: 2 nights of the 8 planned.
  session.sendKeys({"4"});
  waitForScreen(session, stayList({durandRow(-3), kBookedRow}, kEndQuestion, 10));
  answerLine(session, "1");
  waitForScreen(session, departureDateQuestion(dayText(5)));
  // The earliest departure is the day after arrival, day -2 here. The refusal keeps the question
  // open, so the next answer goes to the same page.
  answerLine(session, dayText(-3));
  session.waitForText("Le départ ne peut être avant le lendemain de l'arrivée : le " + dayText(-2));
  answerLine(session, dayText(-2));
  const NoteFacts oneNight = durandNote(-3, -2, {}, 0);
  NoteFacts declined = oneNight;
  // The title carries today's date even though the departure is two days back: the note is dated
  // when it is made.
  declined.title = pendingNoteTitle(dayText(0));
  waitForScreen(session, notePage(noteLines(declined), kConfirmDeparture));
  session.sendKeys({"N"});
  waitForScreen(session, clientsMenu());
  // Declining leaves no trace: the register is unchanged, and neither the history nor the notes
  // folder is created. No number is used up either, so the note confirmed below is still 000001.
  EXPECT_EQ(session.readFile("sejour.txt"), durand(-3) + booked());
  EXPECT_FALSE(session.readFile("historique.txt").has_value());
  EXPECT_FALSE(std::filesystem::exists(session.directory() / "notes"));

  session.sendKeys({"4"});
  waitForScreen(session, stayList({durandRow(-3), kBookedRow}, kEndQuestion, 10));
  answerLine(session, "1");
  waitForScreen(session, departureDateQuestion(dayText(5)));
  answerLine(session, dayText(-1));
  // Two nights at 49,90 with no tax make 99,80, the 9980 cents of the history record.
  NoteFacts facts = durandNote(-3, -1, {}, 0);
  facts.title = pendingNoteTitle(dayText(0));
  expectShownInColour(session, notePage(noteLines(facts), kConfirmDeparture));
  session.sendKeys({"o"});
  facts.title = numberedNoteTitle(number, dayText(0));
  expectShownInColour(session, notePage(noteLines(facts), noteSavedClosing(number)));
  const std::string file = noteFileText(noteLines(facts));
  EXPECT_EQ(session.readFile("notes/" + number + ".txt"), file);
  expectPrintableAndPrivate(session, number);
  const std::string departed = closedRecord(durand(-3), dayText(-1), number, 9980, 'D');
  EXPECT_EQ(session.readFile("historique.txt"), departed);
  session.sendKeys({"x"});
  waitForScreen(session, clientsMenu());

  // The booking's cancellation: in the history for today, no note.
  session.sendKeys({"4"});
  waitForScreen(session, stayList({kBookedRow}, kEndQuestion, 10));
  answerLine(session, "2");
  waitForScreen(session, cancellationPage({"2", "Le Goff", "Paul", "0102030405", "101 (suite)", "3", dayText(10),
                                           dayText(12), "", "", ""}));
  session.sendKeys({"O"});
  waitForScreen(session, clientsMenu());
  // The file must remain, empty: readFile gives no value for a missing one, which would not equal
  // "".
  EXPECT_EQ(session.readFile("sejour.txt"), "");
  // The history grows at its end, in the order the stays were closed. A cancellation has an empty
  // note number, a sum of 0 and the letter 'A' where a departure has 'D'.
  EXPECT_EQ(session.readFile("historique.txt"), departed + closedRecord(booked(), dayText(0), "", 0, 'A'));
  const HotelFiles files = readHotelFiles(session.directory());
  // Still one note after two closed stays, so the cancellation wrote none.
  EXPECT_EQ(files.notes.size(), 1u) << files.described();
  EXPECT_EQ(registerFaults(files), "");

  // No stay left: the closed stays at once; a number no note has.
  session.sendKeys({"2"});
  expectShownInColour(session,
                      closedStaysList({{number, "1", "12", "Durand", "Marie", dayText(-1), "parti"},
                                       {"", "2", "101", "Le Goff", "Paul", dayText(0), "annulé"}}));
  answerLine(session, year() + "-000002");
  waitForScreen(session, backToMenuNotice("no-such-note notice", 23, "Aucune note ne porte ce numéro"));
  session.sendKeys({"Space"});
  waitForScreen(session, clientsMenu());
  session.sendKeys({"2"});
  session.waitForText("Nombre de Séjours terminés : 2");
  answerLine(session, number);
  waitForScreen(session, shownAgain(file));
}

}  // namespace
}  // namespace hotel::e2e
