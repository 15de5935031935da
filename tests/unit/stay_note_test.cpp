#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "clients/note.h"
#include "clients/remove_client.h"
#include "clients/show_bill.h"
#include "files/calendar.h"
#include "files/hotel_settings.h"
#include "files/register_step.h"
#include "files/stay_record.h"
#include "support/failing_file_layer.h"
#include "support/history_fixture.h"
#include "support/scripted_console.h"
#include "support/screens.h"
#include "support/stay_fixture.h"
#include "support/stay_pages.h"

namespace hotel::test {
namespace {

constexpr std::string_view kClosing = "Tapez sur une touche pour revenir au menu";

CalendarDate date(const std::string& typed) { return std::get<CalendarDate>(parseDate(typed)); }

class StayNote : public StayPages {
 protected:
  void SetUp() override {
    StayPages::SetUp();
    writeFile("hotel.conf", "nom = Les Tilleuls\nadresse2 = 75011 Paris\nsiret = 123 456 789 00012\ntva = 5,5\n");
  }

  static HotelSettings tilleuls() {
    HotelSettings hotel;
    hotel.name = "Les Tilleuls";
    hotel.address[1] = "75011 Paris";
    hotel.siret = "123 456 789 00012";
    hotel.vatHundredths = 550;
    return hotel;
  }
};

// A note so far has no number: a guest in the house is billed to today,
// one who came today the first night; a booking its planned nights, any
// state but "in the house" being one. Nothing is written.
TEST_F(StayNote, ANoteSoFarBillsAGuestToTodayAndABookingItsPlannedNights) {
  const struct {
    const char* what;
    StayFields stay;
    std::string departure;
    std::int64_t nights;
    std::string roomType;
  } cases[] = {
      {"in the house since two days",
       {.stay = "1", .room = "101", .arrival = dayText(-2), .nights = "5", .state = "P"},
       dayText(0), 2, "suite"},
      {"in the house since today", {.stay = "1", .arrival = dayText(0), .nights = "3", .state = "P"},
       dayText(1), 1, "classique"},
      {"in the house past its planned day", {.stay = "1", .arrival = dayText(-5), .nights = "2", .state = "P"},
       dayText(0), 5, "classique"},
      {"in the house before its arrival (a hand edit)",
       {.stay = "1", .arrival = dayText(3), .nights = "2", .state = "P"}, dayText(4), 1, "classique"},
      {"a booking", {.stay = "2", .room = "7", .arrival = dayText(10), .nights = "3", .state = "R"},
       dayText(13), 3, "familiale"},
      // The rate is the one fixed when the stay was taken, not the room's
      // price now.
      {"a booking across a year's end",
       {.stay = "2", .room = "101", .arrival = "31/12/2026", .nights = "3", .rate = "4500", .state = "R"},
       "03/01/2027", 3, "suite"},
      {"a booking across 29 February", {.stay = "2", .arrival = "28/02/2028", .nights = "2", .state = "R"},
       "01/03/2028", 2, "classique"},
      {"the largest amount",
       {.stay = "99999999", .arrival = "01/01/2030", .nights = "999", .rate = "999999999", .state = "R"},
       "26/09/2032", 999, "classique"},
      {"a room no longer registered", {.stay = "2", .room = "99", .arrival = dayText(1), .state = "R"},
       dayText(4), 3, ""},
      {"a state edited by hand", {.stay = "2", .arrival = dayText(-1), .nights = "4", .state = "X"},
       dayText(3), 4, "classique"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A stay of another number before it, so that the number finds it.
    writeFile("sejour.txt", stayBytes({.stay = "3"}) + stayBytes(c.stay));
    const std::string before = snapshot();
    ScriptedConsole console;
    console.type(c.stay.stay + "\n").press(U'x');
    ASSERT_TRUE(run(ShowBill::run, console));
    ASSERT_EQ(pageNames(console.screens()), (std::vector<std::string>{"stay-list", "note"}));
    const Note::Facts facts{.hotel = tilleuls(),
                            .stay = c.stay.stay,
                            .surname = "Martin",
                            .firstName = "Jean",
                            .room = c.stay.room,
                            .roomType = c.roomType,
                            .arrival = date(c.stay.arrival),
                            .departure = date(c.departure),
                            .nights = c.nights,
                            .guests = 2,
                            .rate = std::stoll(c.stay.rate)};
    const ScreenGrid& note = console.screens().back();
    EXPECT_EQ(noteLines(note), Note::lines(facts, Note::provisionalTitle(kTestDay)));
    EXPECT_EQ(noteLines(note).at(4), "Note provisoire du " + dayText(0) + ", sans numéro");
    EXPECT_EQ(shownPage(note).at(20), centredText(kClosing));
    EXPECT_EQ(redLines({note}), std::vector<std::string>{});
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(std::filesystem::exists("notes"));
  }
}

// A stay whose rate, arrival or count of guests a hand edit made
// unreadable has no note, and says why.
TEST_F(StayNote, AStayWhoseNoteCannotBeCountedSaysWhy) {
  const struct {
    const char* what;
    StayFields stay;
    std::string why;
  } cases[] = {
      // A guest converted from a room priced in no euros.
      {"no rate", {.stay = "1", .arrival = dayText(-1), .rate = "", .state = "P"},
       "Le tarif de ce Séjour n'est pas un nombre : sa note ne peut être faite"},
      {"a rate in euros", {.stay = "1", .arrival = dayText(1), .rate = "80,00", .state = "R"},
       "Le tarif de ce Séjour n'est pas un nombre : sa note ne peut être faite"},
      {"an arrival that is no date", {.stay = "1", .arrival = "31/02/2026", .state = "P"},
       "La date d'arrivée du Séjour est illisible : sa note ne peut être faite"},
      {"a booking's arrival that is no date", {.stay = "1", .arrival = "00/00/0000", .state = "R"},
       "La date d'arrivée du Séjour est illisible : sa note ne peut être faite"},
      {"guests that are no number", {.stay = "1", .arrival = dayText(-1), .guests = "x", .state = "P"},
       "Le nombre de personnes du Séjour est illisible : sa note ne peut être faite"},
      // A booking's note counts its planned nights.
      {"a booking's nights that are no number", {.stay = "1", .arrival = dayText(1), .nights = "x", .state = "R"},
       "Le nombre de nuits du Séjour est illisible : sa note ne peut être faite"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile("sejour.txt", stayBytes(c.stay));
    const std::string before = snapshot();
    ScriptedConsole console;
    console.type("1\n").press(U'x');
    ASSERT_TRUE(run(ShowBill::run, console));
    EXPECT_EQ(pageNames(console.screens()), (std::vector<std::string>{"stay-list", "no-note"}));
    EXPECT_EQ(redLines(console.screens()).at(0), c.why);
    EXPECT_EQ(snapshot(), before);
  }
}

// Every field at its full width fits its place on the note: nothing is
// cut, nothing reaches the frame.
TEST_F(StayNote, ShowsEveryFieldWholeAtItsFullWidth) {
  writeFile("chambre.txt", roomBytes("Chambre familiale XL", "10001", "2", "80"));
  writeFile("sejour.txt", stayBytes({.stay = "12345678",
                                     .surname = "Dupont-de-la-Martini",
                                     .firstName = "Anne-Marie Dominique",
                                     .phone = "+33 6 12 34 567",
                                     .room = "10001",
                                     .guests = "99"}));
  ScriptedConsole console;
  console.type("12345678\n").press(U'x');
  ASSERT_TRUE(run(ShowBill::run, console));
  const std::vector<std::string> lines = noteLines(console.screens().back());
  EXPECT_EQ(lines.at(6), "Client : Dupont-de-la-Martini Anne-Marie Dominique Séjour n° 12345678");
  EXPECT_EQ(lines.at(7), "Chambre : 10001 (Chambre familiale XL)         Personnes : 99");
  for (const ScreenGrid& grid : console.screens()) {
    EXPECT_FALSE(grid.overflowed());
    for (int line = 1; line <= 20; ++line) {
      const std::string text = pageLine(grid, line);
      EXPECT_TRUE(text.front() == ' ' && text.back() == ' ') << screenName(grid) << " line " << line;
    }
  }
}

// The history of the list of closed stays: two departures, a
// cancellation, and an end a hand edit left.
std::string closedStays() {
  return historyBytes({.stay = "7", .surname = "Durand", .firstName = "Marie", .phone = "0611223344"},
                      {.departure = "17/12/2026", .note = "2026-000001", .total = 16600}) +
         historyBytes({.stay = "8", .surname = "Le Goff", .firstName = "Anne", .room = "101", .state = "R"},
                      {.departure = "18/12/2026", .end = "A"}) +
         historyBytes({.stay = "9", .room = "7"}, {.departure = "18/12/2026", .note = "2026-000002", .total = 100}) +
         historyBytes({.stay = "10", .surname = "Durand", .firstName = "Paul"},
                      {.departure = "19/12/2026", .note = "2026-000003", .total = 1, .end = "Z"});
}

const std::string kClosedHeading = " Note        Séjour   Chambre Nom           Prénom      Départ     Fin";
const std::string kClosedRows[] = {
    " 2026-000001 7        12      Durand        Marie       17/12/2026 parti",
    "             8        101     Le Goff       Anne        18/12/2026 annulé",
    " 2026-000002 9        7       Martin        Jean        18/12/2026 parti",
    " 2026-000003 10       12      Durand        Paul        19/12/2026 Z",
};

// H on the list of stays shows the closed ones, as the history keeps them,
// and a name or a phone searches them. Nothing is written.
TEST_F(StayNote, HShowsTheClosedStaysAndANameOrPhoneSearchesThem) {
  writeFile("historique.txt", closedStays());
  const struct {
    const char* what;
    std::string sejour;   // the stays, none for no stay file
    std::string typed;    // on the list of stays
    std::string search;   // on the closed list, none to take the first page
    std::vector<std::string> rows;
    std::string count;
  } cases[] = {
      {"H", stayBytes({.stay = "1"}), "H\n", "", {kClosedRows[0], kClosedRows[1], kClosedRows[2], kClosedRows[3]},
       "Nombre de Séjours terminés : 4"},
      {"h", stayBytes({.stay = "1"}), "h\n", "", {kClosedRows[0], kClosedRows[1], kClosedRows[2], kClosedRows[3]},
       "Nombre de Séjours terminés : 4"},
      {"a name", stayBytes({.stay = "1"}), "H\n", "durand", {kClosedRows[0], kClosedRows[3]},
       "Recherche « durand » : 2 sur 4"},
      {"a phone", stayBytes({.stay = "1"}), "H\n", "0611223344", {kClosedRows[0]},
       "Recherche « 0611223344 » : 1 sur 4"},
      {"nothing found", stayBytes({.stay = "1"}), "H\n", "Dupont", {}, "Recherche « Dupont » : 0 sur 4"},
      // With no stay left, only the closed ones have notes to show.
      {"no stay", "", "", "", {kClosedRows[0], kClosedRows[1], kClosedRows[2], kClosedRows[3]},
       "Nombre de Séjours terminés : 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile("sejour.txt", c.sejour);
    const std::string before = snapshot();
    ScriptedConsole console;
    console.type(c.typed);
    if (!c.search.empty()) console.type(c.search + "\n");
    console.type("*\n");
    ASSERT_TRUE(run(ShowBill::run, console));
    const std::vector<std::string> pages = c.sejour.empty() ? std::vector<std::string>{"closed-stays"}
                                                            : std::vector<std::string>{"stay-list", "closed-stays"};
    EXPECT_EQ(pageNames(console.screens()), pages);
    const std::map<int, std::string> shown = shownPage(console.screens().back());
    EXPECT_EQ(shown.at(3), kClosedHeading);
    for (int line = 4; line <= 12; ++line) {
      const std::size_t row = static_cast<std::size_t>(line - 4);
      EXPECT_EQ(shown.at(line), row < c.rows.size() ? c.rows[row] : "") << line;
    }
    EXPECT_NE(shown.at(13).find(c.count), std::string::npos) << shown.at(13);
    EXPECT_EQ(shown.at(15), std::string(13, ' ') + "Veuillez saisir le numéro de la note (2027-000001)");
    EXPECT_EQ(snapshot(), before);
  }
  writeFile("sejour.txt", "");
  writeFile("historique.txt", "");
  ScriptedConsole neither;
  neither.press(U' ');
  ASSERT_TRUE(run(ShowBill::run, neither));
  EXPECT_EQ(screenNames(neither.screens()), std::vector<std::string>{"no-stay"});
}

// The number of a note, typed on the list of stays or on the closed list,
// shows the kept note again exactly as its file holds it: the lines it has
// (a note's at most), whatever ends them, a character that takes no one
// cell as "?", a line no wider than a note's. A number with no note says
// so; nothing is written.
TEST_F(StayNote, ANoteNumberShowsTheKeptNoteAsItsFileHoldsItOrSaysThereIsNone) {
  std::string kept = "Les Tilleuls\r\n\r\nNote n° 2026-000002 du 18/12/2026\r\n";
  kept += "Client :\tMartin\x01Jean\x7f\n";
  kept += std::string(80, 'x') + "\n";
  for (int n = 6; n <= 20; ++n) kept += "ligne " + std::to_string(n) + "\r\n";
  std::vector<std::string> shown = {"Les Tilleuls", "", "Note n° 2026-000002 du 18/12/2026",
                                    "Client :?Martin?Jean?", std::string(74, 'x')};
  for (int n = 6; n <= 18; ++n) shown.push_back("ligne " + std::to_string(n));

  writeFile("historique.txt", closedStays());
  const struct {
    const char* what;
    std::string sejour;
    std::string typed;
    bool notesFolder;
    std::vector<std::string> pages;
  } cases[] = {
      {"on the list of stays", stayBytes({.stay = "1"}), "2026-000002\n", true, {"stay-list", "note"}},
      {"on the closed list", stayBytes({.stay = "1"}), "H\n2026-000002\n", true,
       {"stay-list", "closed-stays", "note"}},
      {"on the closed list, no stay left", "", "2026-000002\n", true, {"closed-stays", "note"}},
      {"none of that number", stayBytes({.stay = "1"}), "2026-000004\n", true, {"stay-list", "no-such-note"}},
      {"none of that number, on the closed list", stayBytes({.stay = "1"}), "H\n2026-000004\n", true,
       {"stay-list", "closed-stays", "no-such-note"}},
      {"no notes folder", stayBytes({.stay = "1"}), "2026-000002\n", false, {"stay-list", "no-such-note"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all("notes");
    if (c.notesFolder) {
      std::filesystem::create_directory("notes");
      writeFile("notes/2026-000002.txt", kept);
    }
    writeFile("sejour.txt", c.sejour);
    const std::string before = snapshot();
    ScriptedConsole console;
    console.type(c.typed).press(U' ');
    ASSERT_TRUE(run(ShowBill::run, console));
    EXPECT_EQ(pageNames(console.screens()), c.pages);
    const ScreenGrid& last = console.screens().back();
    if (c.pages.back() == "note") {
      EXPECT_EQ(noteLines(last), shown);
      EXPECT_EQ(shownPage(last).at(20), centredText(kClosing));
      for (int line = 1; line <= 20; ++line) EXPECT_EQ(pageLine(last, line).back(), ' ') << line;
    } else {
      EXPECT_EQ(redLines({last}).at(0), "Aucune note ne porte ce numéro");
    }
    EXPECT_EQ(snapshot(), before);
    if (c.notesFolder) {
      EXPECT_EQ(readFile("notes/2026-000002.txt"), kept);
    }
  }
}

// With no stay at all, a notice before the list. On the list, an answer
// that is no stay's number searches; giving up shows nothing more and
// writes nothing.
TEST_F(StayNote, WithNoStayANoticeAndGivenUpNothing) {
  for (void (*operation)(Console&, const Moment&) : {ShowBill::run, RemoveClient::run}) {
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
    bool found = false;
    for (const auto& [line, text] : shownPage(givenUp.screens().back())) {
      found = found || text.find("Recherche « 12 » : 0 sur 2") != std::string::npos;
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(snapshot(), before);
  }
  // The departures do not list the closed stays.
  writeFile("sejour.txt", "");
  writeFile("historique.txt", closedStays());
  ScriptedConsole departures;
  departures.press(U' ');
  ASSERT_TRUE(run(RemoveClient::run, departures));
  EXPECT_EQ(screenNames(departures.screens()), std::vector<std::string>{"no-stay"});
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
