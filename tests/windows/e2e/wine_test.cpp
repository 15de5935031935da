#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "arrival_screens.h"
#include "client_screens.h"
#include "desks.h"
#include "hotel_register.h"
#include "note_screens.h"
#include "param_names.h"
#include "room_screens.h"
#include "screen_checks.h"
#include "stay_nights.h"
#include "stay_screens.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

void writeCounters(const TmuxSession& session, const std::string& count) {
  session.writeFile("init.ini", count);
  session.writeFile("init.txt", count);
  session.writeFile("chambre.txt", "");
}

// A room of capacity 2 at 80 euros, its type's bytes as given.
std::string room(const std::string& type, const std::string& number) {
  std::string record(47, '\0');
  record.replace(0, type.size(), type);
  record.replace(20, number.size(), number);
  record.replace(25, 1, "2");
  record.replace(27, 2, "80");
  return record;
}

// From a shell, in a console set to code page 850, to the main menu.
void startAtMainMenuInCodePage850(TmuxSession& session) {
  session.startShell();
  session.typeCommand(HOTEL_PROGRAM_CP850);
  waitForTitle(session);
  session.sendKeys({"Space"});
  waitForScreen(session, mainMenu());
}

void startAtRoomsMenuInCodePage850(TmuxSession& session) {
  startAtMainMenuInCodePage850(session);
  session.sendKeys({"2"});
  waitForScreen(session, roomsMenu());
}

TEST(Wine, FirstRunStoresTheAnswerAndEndsWithStatusOne) {
  TmuxSession session;
  answerFirstRun(session, "12");
  session.sendKeys({"x"});
  EXPECT_EQ(session.waitForExit(), 1);
  EXPECT_EQ(session.readFile("init.txt"), "12");
  EXPECT_EQ(session.readFile("init.ini"), "12");
  EXPECT_EQ(session.readFile("chambre.txt"), "");
  EXPECT_EQ(session.readFile("sejour.txt"), "");
  // An older version's file is emptied only where it held guests.
  EXPECT_FALSE(session.readFile("client.txt"));
}

TEST(Wine, TheMainMenuIsDrawnCellByCellInItsColoursAndAnArrowIsAWrongKey) {
  TmuxSession session;
  writeCounters(session, "5");
  session.startProgram();
  waitForTitle(session);
  session.sendKeys({"Space"});
  const ExpectedScreen menu = mainMenu();
  waitForScreen(session, menu);
  EXPECT_EQ(colourMismatches(session.captureCells(), menu, paletteOf(kRichTerminal)), "");
  session.sendKeys({"Up"});
  const ExpectedScreen notice = wrongKeyNotice();
  waitForScreen(session, notice);
  EXPECT_EQ(colourMismatches(session.captureCells(), notice, paletteOf(kRichTerminal)), "");
  session.sendKeys({"Escape"});
  waitForScreen(session, menu);
  session.sendKeys({"q"});
  EXPECT_EQ(session.waitForExit(), 1);
}

// In code page 850 "ã" is 0xC6 and "é" 0x82, one byte each: the type field
// holds them as a program reading that console's input would have, and its
// 20 bytes take 20 of these characters.
TEST(Wine, ATypedWordIsStoredInTheConsoleCodePage) {
  TmuxSession session;
  writeCounters(session, "5");
  startAtRoomsMenuInCodePage850(session);
  session.sendKeys({"2"});
  waitForScreen(session, roomPrompt(1));
  std::string type = "ã";
  for (int i = 0; i < 20; ++i) type += "é";
  session.sendLiteral(type + " 12 3 450");
  session.sendKeys({"Enter"});
  waitForScreen(session, roomsMenu());
  std::string record(47, '\0');
  record.replace(0, 20, "\xC6" + std::string(19, '\x82'));
  record.replace(20, 2, "12");
  record.replace(25, 1, "3");
  record.replace(27, 3, "450");
  EXPECT_EQ(session.readFile("chambre.txt"), record);
  EXPECT_EQ(session.readFile("init.txt"), "4");
  session.sendKeys({"q"});
  waitForScreen(session, mainMenu());
  session.sendKeys({"q"});
  session.waitForText(TmuxSession::kShellPrompt);
}

// The same code page, read back: the room list, the edit page and its
// summary show the stored type in UTF-8, an edit stores the new one, a
// whole line, in code page 850, and a removal takes the other room out.
TEST(Wine, AnEditAndARemovalKeepTheConsoleCodePage) {
  TmuxSession session;
  session.writeFile("init.ini", "5");
  session.writeFile("init.txt", "3");
  session.writeFile("chambre.txt", room("\x82t\x82", "12") + room("suite", "7"));
  startAtRoomsMenuInCodePage850(session);

  session.sendKeys({"1"});
  session.waitForText(" 12     été         2        80    libre");
  session.sendLiteral("12");
  session.sendKeys({"Enter"});
  session.waitForText("Valeur actuelle : été");
  for (const char* line : {"café crème", "=", "=", "95"}) {
    session.sendLiteral(line);
    session.sendKeys({"Enter"});
  }
  waitForScreen(session, roomSummary({"été", "12", "2", "80"}, {"café crème", "12", "2", "95"}));
  session.sendKeys({"O"});
  waitForScreen(session, roomsMenu());
  std::string edited = room("caf\x82 cr\x8Ame", "12");
  edited.replace(27, 2, "95");
  EXPECT_EQ(session.readFile("chambre.txt"), edited + room("suite", "7"));

  session.sendKeys({"3"});
  session.waitForText(" 12     café crème  2        95    libre");
  session.sendLiteral("7");
  session.sendKeys({"Enter"});
  session.waitForText("Veuillez confirmer la suppression de cette Chambre");
  session.sendKeys({"o"});
  waitForScreen(session, roomsMenu());
  EXPECT_EQ(session.readFile("chambre.txt"), edited);
  EXPECT_EQ(session.readFile("init.txt"), "4");
  session.sendKeys({"q"});
  waitForScreen(session, mainMenu());
  session.sendKeys({"q"});
  session.waitForText(TmuxSession::kShellPrompt);
}

// The planning from the edit's room list, its nights in their colours
// through the Win32 console: a stay in the house from last night, a booking
// the night after tonight, and a second room of the same number.
TEST(Wine, ThePlanningShowsEachRoomsNightsInTheirColours) {
  TmuxSession session;
  session.writeFile("init.ini", "5");
  session.writeFile("init.txt", "2");
  session.writeFile("chambre.txt", room("suite", "12") + room("double", "7") + room("classique", "12"));
  session.writeFile("sejour.txt", stayRecord("1", "Lef\x8Avre", "12", dayText(-1), "2", "P") +
                                      stayRecord("2", "Martin", "7", dayText(1), "3", "R"));
  startAtRoomsMenuInCodePage850(session);
  session.sendKeys({"1"});
  session.waitForText(" 12     suite       2        80    présent Lefèvre");
  session.sendLiteral("P");
  session.sendKeys({"Enter"});
  std::vector<std::string> twelve(14, ".."), seven(14, "..");
  twelve[0] = "PP";
  for (const std::size_t night : {1u, 2u, 3u}) seven[night] = "RR";
  const ExpectedScreen planning =
      planningPage(dayText(0), dayText(13), planningHeading(tonight()),
                   {{"12", "suite", twelve},
                    {"7", "double", seven},
                    {"12", "classique", {}, "Même numéro qu'une Chambre précédente : aucun Séjour"}},
                   1, 1, 3);
  waitForScreen(session, planning);
  EXPECT_EQ(colourMismatches(session.captureCells(), planning, paletteOf(kRichTerminal)), "");
  session.sendLiteral("*");
  session.sendKeys({"Enter"});
  session.waitForText(" 12     suite       2        80    présent Lefèvre");
  // A number no room has is a search with no match; * gives the list up.
  session.sendLiteral("99");
  session.sendKeys({"Enter"});
  session.waitForText("Recherche « 99 » : 0 sur 3");
  session.sendLiteral("*");
  session.sendKeys({"Enter"});
  waitForScreen(session, roomsMenu());
  session.sendKeys({"q"});
  waitForScreen(session, mainMenu());
  session.sendKeys({"q"});
  session.waitForText(TmuxSession::kShellPrompt);
}

// The names of a booking are stored as that console's input gives them
// ("é" 0x82, "è" 0x8A in code page 850), and its summary shows them back,
// with the rate of the room and the total in euros.
TEST(Wine, ABookingStoresTheNamesInTheConsoleCodePageAndItsSummaryShowsThem) {
  TmuxSession session;
  session.writeFile("init.ini", "1");
  session.writeFile("init.txt", "0");
  std::string room(47, '\0');
  room.replace(0, 5, "suite");
  room.replace(20, 3, "101");
  room.replace(25, 1, "2");
  room.replace(27, 5, "79,50");
  session.writeFile("chambre.txt", room);
  startAtMainMenuInCodePage850(session);
  session.sendKeys({"1"});
  waitForScreen(session, clientsMenu());
  session.sendKeys({"1"});
  waitForScreen(session, expectedStays({}));
  for (const std::string& line : {dayText(10), std::string("2"), std::string("2")}) {
    session.sendLiteral(line);
    session.sendKeys({"Enter"});
  }
  session.waitForText("Nombre de Chambres libres : 1");
  for (const char* line : {"101", "Hélène Dupré", "Zoé", "06 12 34 56 78"}) {
    session.sendLiteral(line);
    session.sendKeys({"Enter"});
  }
  const ExpectedScreen summary =
      staySummary("Nouveau Séjour : réservation",
                  {"Hélène Dupré", "Zoé", "06 12 34 56 78", "101, suite", "2", dayText(10), dayText(12),
                   "2 nuits x 79,50 €", "159,00 €"},
                  "Tapez O pour enregistrer ce Séjour, N pour revenir au menu");
  waitForScreen(session, summary);
  EXPECT_EQ(colourMismatches(session.captureCells(), summary, paletteOf(kRichTerminal)), "");
  session.sendKeys({"o"});
  waitForScreen(session, stayNumberPage("1"));
  session.sendKeys({"Space"});
  waitForScreen(session, clientsMenu());
  std::string stay(93, '\0');
  stay.replace(0, 1, "1");
  stay.replace(8, 12, "H\x82l\x8Ane Dupr\x82");
  stay.replace(28, 3, "Zo\x82");
  stay.replace(48, 14, "06 12 34 56 78");
  stay.replace(63, 3, "101");
  stay.replace(68, 10, dayText(10));
  stay.replace(78, 1, "2");
  stay.replace(81, 1, "2");
  stay.replace(83, 4, "7950");
  stay.replace(92, 1, "R");
  EXPECT_EQ(session.readFile("sejour.txt"), stay);
  EXPECT_EQ(session.readFile("sejour.num"), "1");
}

// A stay whose names the file holds in code page 850 leaves today: the
// note shows them back with the hotel.conf's name and VAT rate, O numbers
// it and keeps it in notes\ as UTF-8 with CR LF line ends, and the note is
// shown again from the closed stays, as its file holds it.
TEST(Wine, ADepartureKeepsItsNoteWithWindowsLineEndsAndShowsItAgain) {
  TmuxSession session;
  session.writeFile("init.ini", "1");
  session.writeFile("init.txt", "0");
  const std::string room = roomRecord("suite", "101", "2", "79,90");
  session.writeFile("chambre.txt", room);
  session.writeFile("hotel.conf", "nom = H\xC3\xB4tel du Lac\r\ntva = 5,5\r\n");
  // Arrived three days ago for three nights, at 79,90 € a night.
  std::string stay(93, '\0');
  const std::pair<std::size_t, std::string> fields[] = {
      {0, "1"},   {8, "H\x82l\x8Ane Dupr\x82"}, {28, "Zo\x82"}, {48, "06 12 34 56 78"}, {63, "101"},
      {68, dayText(-3)}, {78, "3"}, {81, "2"}, {83, "7990"}, {92, "P"},
  };
  for (const auto& [offset, text] : fields) stay.replace(offset, text.size(), text);
  session.writeFile("sejour.txt", stay);
  session.writeFile("sejour.num", "1");
  startAtMainMenuInCodePage850(session);
  session.sendKeys({"1"});
  waitForScreen(session, clientsMenu());
  session.sendKeys({"4"});
  session.waitForText("Nombre de Séjours : 1");
  session.sendLiteral("1");
  session.sendKeys({"Enter"});
  waitForScreen(session,
                departureDateQuestion(dayText(0)));
  session.sendLiteral("J");
  session.sendKeys({"Enter"});
  // 3 x 79,90 = 239,70 of which 12,50 VAT at 5,5 %.
  NoteFacts facts{.header = {"Hôtel du Lac"}, .stay = "1", .client = "Hélène Dupré Zoé", .room = "101 (suite)",
                  .guests = 2, .arrival = dayText(-3), .departure = dayText(0), .nights = 3, .rate = 7990,
                  .vatHundredths = 550};
  facts.title = pendingNoteTitle(dayText(0));
  const ExpectedScreen pending = notePage(noteLines(facts), kConfirmDeparture);
  waitForScreen(session, pending);
  EXPECT_EQ(colourMismatches(session.captureCells(), pending, paletteOf(kRichTerminal)), "");
  session.sendKeys({"O"});
  const std::string number = dayText(0).substr(6) + "-000001";
  facts.title = numberedNoteTitle(number, dayText(0));
  const std::vector<std::string> lines = noteLines(facts);
  const ExpectedScreen numbered = notePage(lines, noteSavedClosing(number));
  waitForScreen(session, numbered);
  EXPECT_EQ(colourMismatches(session.captureCells(), numbered, paletteOf(kRichTerminal)), "");
  const std::string file = noteFileText(lines, "\r\n");
  EXPECT_NE(file.find("TVA 5,5 %" + std::string(58, ' ') + "12,50 \xE2\x82\xAC\r\n"), std::string::npos) << file;
  EXPECT_EQ(session.readFile("notes/" + number + ".txt"), file);
  EXPECT_EQ(session.readFile("historique.txt"), closedRecord(stay, dayText(0), number, 23970, 'D'));
  EXPECT_EQ(session.readFile("sejour.txt"), "");
  EXPECT_EQ(session.readFile("sejour.num"), "1");
  EXPECT_EQ(session.readFile("chambre.txt"), room);
  session.sendKeys({"Space"});
  waitForScreen(session, clientsMenu());

  // No stay left: the closed stays at once, then the note by its number.
  session.sendKeys({"2"});
  waitForScreen(session, closedStaysList({{number, "1", "101", "Hélène Dupré", "Zoé", dayText(0), "parti"}}));
  session.sendLiteral(number);
  session.sendKeys({"Enter"});
  waitForScreen(session, notePage(lines, kBackToMenu));
  session.sendKeys({"Space"});
  waitForScreen(session, clientsMenu());
  EXPECT_EQ(session.readFile("notes/" + number + ".txt"), file);
}

// The desk's day under wine: a departure after it is refused, one on the
// last day of a year and one on the first of the next start a new count,
// and a desk whose clock is behind the last closing closes nothing.
TEST(Wine, TheDesksDayDatesTheNotesAndTheYearTurnStartsANewCount) {
  TmuxSession session;
  session.writeFile("init.ini", "2");
  session.writeFile("init.txt", "0");
  session.writeFile("chambre.txt", roomRecord("suite", "101", "2", "80") + roomRecord("simple", "7", "1", "45"));
  const std::string booking = stayRecord("3", "Durand", "7", "10/01/2028", "2", "R");
  session.writeFile("sejour.txt", stayRecord("1", "Martin", "101", "29/12/2027", "8", "P") +
                                      stayRecord("2", "Petit", "7", "30/12/2027", "5", "P") + booking);
  session.writeFile("sejour.num", "3");
  // From a fresh start, on the clock's day.
  const auto depart = [&session](const std::string& stay, const std::string& number) {
    startAtClientsMenu(session);
    session.sendKeys({"4"});
    session.waitForText("Nombre de Séjours : ");
    answerLine(session, stay);
    session.waitForText("Veuillez saisir la date de départ du Client");
    answerLine(session, "J");
    session.waitForText("Tapez O pour confirmer le départ du Client");
    session.sendKeys({"O"});
    session.waitForText("Note enregistrée dans notes/" + number + ".txt");
    return session.readFile("notes/" + number + ".txt").value_or("");
  };

  session.setClock("2027-12-31 18:00:00");
  startAtClientsMenu(session);
  session.sendKeys({"4"});
  session.waitForText("Nombre de Séjours : 3");
  answerLine(session, "1");
  session.waitForText("Veuillez saisir la date de départ du Client");
  answerLine(session, "01/01/2028");
  session.waitForText("Le départ ne peut être après la date du jour : le 31/12/2027");
  EXPECT_NE(depart("1", "2027-000001").find("Note n° 2027-000001 du 31/12/2027\r\n"), std::string::npos);

  session.setClock("2028-01-01 08:00:00");
  EXPECT_NE(depart("2", "2028-000001").find("Note n° 2028-000001 du 01/01/2028\r\n"), std::string::npos);

  session.setClock("2027-12-30 08:00:00");
  const std::optional<std::string> history = session.readFile("historique.txt");
  startAtClientsMenu(session);
  session.sendKeys({"4"});
  session.waitForText("Nombre de Séjours : 1");
  answerLine(session, "3");
  session.waitForText("Tapez O pour confirmer l'annulation");
  session.sendKeys({"O"});
  session.waitForText("Ce poste est au 30/12/2027, le dernier Séjour a été clos le 01/01/2028");
  EXPECT_EQ(session.readFile("historique.txt"), history);
  EXPECT_EQ(session.readFile("sejour.txt"), booking);
}

// Ctrl-C ends the program at its wait for a key with the status of an
// interrupt; the shell then has its terminal as it was.
TEST(Wine, CtrlCEndsTheProgramAndGivesTheConsoleBack) {
  TmuxSession session;
  writeCounters(session, "5");
  session.startShell();
  session.typeCommand("stty -g > modes-before");
  session.typeCommand(session.programCommand() + "; echo \"status $?\"");
  waitForTitle(session);
  session.sendKeys({"Space"});
  waitForScreen(session, mainMenu());
  session.sendKeys({"C-c"});
  session.waitForText("status 130");
  session.typeCommand("stty -g > modes-after; echo written");
  session.waitUntil([&] { return session.readFile("modes-after").has_value(); }, "the modes after");
  session.waitForText("written");
  EXPECT_EQ(session.readFile("modes-after"), session.readFile("modes-before"));
  EXPECT_EQ(session.readFile("init.ini"), "5");
  EXPECT_EQ(session.readFile("init.txt"), "5");
}

// Copies of hotel.exe in one directory, each its own wine process: the
// lock on the room file that they share keeps the register whole. One of
// them killed now and then leaves its step to the others' recovery.
class WineDesks : public ::testing::TestWithParam<Desks> {};

TEST_P(WineDesks, KeepEveryOperationTheyShowedAsDoneAndTheRegisterWhole) { runDesksAtOnce(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Directory, WineDesks,
                         ::testing::Values(Desks{"Two", 2, 120, false}, Desks{"ThreeOneKilledNowAndThen", 3, 50, true}),
                         NamedParam());

}  // namespace
}  // namespace hotel::e2e
