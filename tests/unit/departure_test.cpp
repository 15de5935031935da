#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "clients/note.h"
#include "clients/remove_client.h"
#include "files/calendar.h"
#include "files/history_record.h"
#include "files/hotel_settings.h"
#include "files/money.h"
#include "support/failing_file_layer.h"
#include "support/history_fixture.h"
#include "support/scripted_console.h"
#include "support/screens.h"
#include "support/stay_fixture.h"
#include "support/stay_pages.h"

namespace hotel::test {
namespace {

constexpr std::string_view kConfirmCancellation = "Tapez O pour confirmer l'annulation, N pour garder la réservation";

#ifdef _WIN32
constexpr std::string_view kLineEnd = "\r\n";
#else
constexpr std::string_view kLineEnd = "\n";
#endif

// The hotel.conf of the tests, and what it says.
constexpr std::string_view kSettings =
    "nom = Hôtel des Tilleuls\nadresse1 = 12 rue des Lilas\ntelephone = 01 23 45 67 89\ntaxe_sejour = 1,50\n";

HotelSettings tilleuls() {
  HotelSettings hotel;
  hotel.name = "Hôtel des Tilleuls";
  hotel.address[0] = "12 rue des Lilas";
  hotel.phone = "01 23 45 67 89";
  hotel.touristTaxCents = 150;
  return hotel;
}

std::string thisYear() { return dayText(0).substr(6); }
std::string yearsFromNow(int years) { return std::to_string(std::stoi(thisYear()) + years); }

CalendarDate dayOf(int offset) { return std::get<CalendarDate>(parseDate(dayText(offset))); }

std::string fileOf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + std::string(kLineEnd);
  return text;
}

class Departure : public StayPages {
 protected:
  void SetUp() override {
    StayPages::SetUp();
    writeFile("hotel.conf", std::string(kSettings));
  }

  // Stays 1 and 3 around the one the test takes, in another room, and a
  // piece of a record after them (a file edited by hand).
  static std::string around(const std::string& stay) {
    return stayBytes({.stay = "1", .surname = "Avant", .room = "7"}) + stay +
           stayBytes({.stay = "3", .surname = "Après", .room = "7"}) + "cut";
  }

  // The kept notes, by name, with their bytes.
  static std::map<std::string, std::string> notes() {
    std::map<std::string, std::string> kept;
    if (!std::filesystem::is_directory("notes")) return kept;
    for (const auto& entry : std::filesystem::directory_iterator("notes")) {
      const std::string name = entry.path().filename().string();
      kept[name] = readFile("notes/" + name).value_or("?");
    }
    return kept;
  }
};

// A guest in the house leaves on the day typed: the note as it will be,
// then, on O, in one step, its number after the history's last, the stay
// in the history with its departure, number and total, the note's file as
// the page shows it, and the stay out of the stay file; the numbered note
// shown after, as its file holds it.
TEST_F(Departure, ALeavingGuestsNoteIsNumberedKeptAndShownAndTheStayGoesToTheHistory) {
  const std::string year = thisYear();
  const struct {
    const char* what;
    StayFields stay;
    std::string typed;
    int departure;  // from today
    std::int64_t nights;
    std::string roomType;
    std::string accommodation;  // the label of the accommodation's line
    std::int64_t total;         // the nights, and 1,50 € a guest and night
    std::string others;         // more stays, after it
    std::optional<std::string> history;
    std::string number;
  } cases[] = {
      {"today",
       {.stay = "2", .arrival = dayText(-2), .nights = "2"},
       "J", 0, 2, "classique", "Hébergement : 2 nuits x 80,00 €", 16600, "",
       departedWith("7", year + "-000041") + cancelled("8"), year + "-000042"},
      {"before the planned day, the first note",
       {.stay = "2", .arrival = dayText(-3), .nights = "7"},
       dayText(-1), -1, 2, "classique", "Hébergement : 2 nuits x 80,00 €", 16600, "", std::nullopt,
       year + "-000001"},
      // Room 12 is booked from the day of the departure, and 101 for its
      // added nights: neither holds a night the stay adds.
      {"past the planned day, the room free until then, the first note of the year",
       {.stay = "2", .arrival = dayText(-5), .nights = "2"},
       "J", 0, 5, "classique", "Hébergement : 5 nuits x 80,00 €", 41500,
       stayBytes({.stay = "4", .room = "12", .arrival = dayText(0), .nights = "2", .state = "R"}) +
           stayBytes({.stay = "5", .room = "101", .arrival = dayText(-3), .nights = "9"}),
       departedWith("7", yearsFromNow(-1) + "-000317"), year + "-000001"},
      {"= keeps the planned day, after cancellations",
       {.stay = "2", .arrival = dayText(-4), .nights = "3", .rate = "4990"},
       "=", -1, 3, "classique", "Hébergement : 3 nuits x 49,90 €", 14970 + 900, "",
       departedWith("7", year + "-000009") + cancelled("8") + cancelled("9"), year + "-000010"},
      {"arrived yesterday, leaving today as planned",
       {.stay = "2", .arrival = dayText(-1), .nights = "1", .guests = "1"},
       "=", 0, 1, "classique", "Hébergement : 1 nuit x 80,00 €", 8150, "", "", year + "-000001"},
      // An empty line is today, as the page says.
      {"nights that are no number, leaving today by an empty line",
       {.stay = "2", .arrival = dayText(-2), .nights = "x"},
       "", 0, 2, "classique", "Hébergement : 2 nuits x 80,00 €", 16600, "", std::nullopt, year + "-000001"},
      {"a room no longer registered",
       {.stay = "2", .room = "99", .arrival = dayText(-1), .nights = "1", .guests = "3"},
       "J", 0, 1, "", "Hébergement : 1 nuit x 80,00 €", 8450, "", std::nullopt, year + "-000001"},
      // The total fills the twelve digits of its history field.
      {"the most nights at the largest rate",
       {.stay = "99999999", .arrival = dayText(-999), .nights = "999", .rate = "999999999"},
       "J", 0, 999, "classique", "Hébergement : 999 nuits x 9 999 999,99 €", 998999999001 + 299700, "",
       std::nullopt, year + "-000001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all("notes");
    std::filesystem::remove("historique.txt");
    std::filesystem::remove("note.num");
    if (c.history) writeFile("historique.txt", *c.history);
    const std::string stay = stayBytes(c.stay);
    writeFile("sejour.txt", around(stay + c.others));
    ScriptedConsole console;
    console.type(c.stay.stay + "\n").type(c.typed + "\n").press(U'O').press(U' ');
    ASSERT_TRUE(run(RemoveClient::run, console));
    ASSERT_EQ(pageNames(console.screens()),
              (std::vector<std::string>{"stay-list", "departure-date", "confirm-departure", "issued-note"}));
    EXPECT_EQ(redLines(console.screens()), std::vector<std::string>{});

    const Note::Facts facts{.hotel = tilleuls(),
                            .stay = c.stay.stay,
                            .surname = "Martin",
                            .firstName = "Jean",
                            .room = c.stay.room,
                            .roomType = c.roomType,
                            .arrival = std::get<CalendarDate>(parseDate(c.stay.arrival)),
                            .departure = dayOf(c.departure),
                            .nights = c.nights,
                            .guests = std::stoi(c.stay.guests),
                            .rate = std::stoll(c.stay.rate)};
    const ScreenGrid& pending = *lastNamed(console.screens(), "confirm-departure");
    EXPECT_EQ(noteLines(pending), Note::lines(facts, Note::pendingTitle(dayOf(0))));
    EXPECT_EQ(shownPage(pending).at(20), centredText("Tapez O pour confirmer le départ du Client, N pour le garder"));
    const ScreenGrid& issued = console.screens().back();
    const std::vector<std::string> shown = noteLines(issued);
    EXPECT_EQ(shown, Note::lines(facts, Note::numberedTitle(c.number, dayOf(0))));
    EXPECT_EQ(shown.at(shown.size() - 5).substr(0, c.accommodation.size()), c.accommodation);
    EXPECT_TRUE(shown.back().ends_with(" " + Money::text(c.total))) << shown.back();
    const std::string closing = "Note enregistrée dans notes/" + c.number + ".txt : tapez sur une touche";
    EXPECT_EQ(shownPage(issued).at(20), centredText(closing));

    // The kept note is the page's lines, byte for byte, and alone in notes/;
    // the note counter has its number and the moment of its issue.
    EXPECT_EQ(notes(), (std::map<std::string, std::string>{{c.number + ".txt", fileOf(shown)}}));
    EXPECT_EQ(readFile("note.num"), c.number + " " + dayText(0) + " 10:00:00");
    EXPECT_EQ(readFile("historique.txt"),
              c.history.value_or("") + historyBytes(c.stay, {.departure = dayText(c.departure),
                                                             .note = c.number,
                                                             .total = c.total,
                                                             .end = "D"}));
    EXPECT_EQ(readFile("sejour.txt"), around(c.others));
    // Nothing else changes: no counter, no room.
    EXPECT_EQ(readFile("chambre.txt"), kStayRooms);
    EXPECT_FALSE(readFile("sejour.num"));
  }
}

// A day the stay cannot have is refused on its page, in red, and asked
// again: before the day after the arrival, more than 999 nights, or a night
// past the planned day that another stay of the room holds (the first one
// named). Given up, nothing is written.
TEST_F(Departure, ADepartureTheStayCannotHaveIsRefusedOnItsPage) {
  const struct {
    const char* what;
    StayFields stay;
    std::string others;
    std::string typed;
    std::string refusal;
  } cases[] = {
      {"the arrival day", {.stay = "2", .arrival = dayText(-2), .nights = "3"}, "", dayText(-2),
       "Le départ ne peut être avant le lendemain de l'arrivée : le " + dayText(-1)},
      {"before the arrival", {.stay = "2", .arrival = dayText(-2), .nights = "3"}, "", dayText(-9),
       "Le départ ne peut être avant le lendemain de l'arrivée : le " + dayText(-1)},
      {"today, for a guest who came today", {.stay = "2", .arrival = dayText(0), .nights = "3"}, "", "J",
       "Le départ ne peut être avant le lendemain de l'arrivée : le " + dayText(1)},
      // A guest leaves on the day they go: nights ahead would show free
      // while paid.
      {"tomorrow", {.stay = "2", .arrival = dayText(-2), .nights = "3"}, "", dayText(1),
       "Le départ ne peut être après la date du jour : le " + dayText(0)},
      {"the planned day, after today", {.stay = "2", .arrival = dayText(-2), .nights = "3"}, "", "=",
       "Le départ ne peut être après la date du jour : le " + dayText(0)},
      {"in the house before its arrival (a hand edit)", {.stay = "2", .arrival = dayText(3), .nights = "2"}, "",
       "=", "Le départ ne peut être après la date du jour : le " + dayText(0)},
      {"a thousand nights", {.stay = "2", .arrival = dayText(-1000), .nights = "999"}, "", dayText(0),
       "Un Séjour ne peut compter plus de 999 nuits"},
      // A booking whose guest never came still holds the room.
      {"a booking of the room on an added night",
       {.stay = "2", .arrival = dayText(-5), .nights = "3"},
       stayBytes({.stay = "4", .room = "12", .arrival = dayText(-1), .nights = "2", .state = "R"}),
       dayText(0), "La Chambre est prise le " + dayText(-1) + " : le départ ne peut être après ce jour"},
      {"a booking of the room from the planned day",
       {.stay = "2", .arrival = dayText(-5), .nights = "3"},
       stayBytes({.stay = "4", .room = "12", .arrival = dayText(-2), .nights = "9", .state = "R"}),
       dayText(-1), "La Chambre est prise le " + dayText(-2) + " : le départ ne peut être après ce jour"},
      // Two stays of the room on the same nights: a file edited by hand.
      {"another stay of the room over its planned nights",
       {.stay = "2", .arrival = dayText(-5), .nights = "3"},
       stayBytes({.stay = "4", .room = "12", .arrival = dayText(-4), .nights = "5"}), dayText(0),
       "La Chambre est prise le " + dayText(-2) + " : le départ ne peut être après ce jour"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile("sejour.txt", around(stayBytes(c.stay) + c.others));
    const std::string before = snapshot();
    ScriptedConsole console;
    console.type("2\n").type(c.typed + "\n").type("*\n");
    ASSERT_TRUE(run(RemoveClient::run, console));
    EXPECT_EQ(pageNames(console.screens()), (std::vector<std::string>{"stay-list", "departure-date"}));
    EXPECT_EQ(redLines(console.screens()), std::vector<std::string>{c.refusal});
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(notes(), (std::map<std::string, std::string>{}));
  }
}

// A stay whose note cannot be counted, its rate, arrival or count of
// guests unreadable after a hand edit, says so and stays as it is.
TEST_F(Departure, AStayWhoseNoteCannotBeCountedSaysWhyAndStays) {
  const struct {
    const char* what;
    StayFields stay;
    std::vector<std::string> pages;
    std::string why;
  } cases[] = {
      {"a rate in euros", {.stay = "2", .arrival = dayText(-1), .nights = "1", .rate = "80,00"},
       {"stay-list", "departure-date", "no-note"},
       "Le tarif de ce Séjour n'est pas un nombre : sa note ne peut être faite"},
      // A guest converted from a room priced in no euros.
      {"no rate", {.stay = "2", .arrival = dayText(-1), .nights = "1", .rate = ""},
       {"stay-list", "departure-date", "no-note"},
       "Le tarif de ce Séjour n'est pas un nombre : sa note ne peut être faite"},
      {"an arrival that is no date", {.stay = "2", .arrival = "31/02/2026", .nights = "1"},
       {"stay-list", "no-note"}, "La date d'arrivée du Séjour est illisible : sa note ne peut être faite"},
      {"guests that are no number", {.stay = "2", .arrival = dayText(-1), .nights = "1", .guests = "x"},
       {"stay-list", "departure-date", "no-note"},
       "Le nombre de personnes du Séjour est illisible : sa note ne peut être faite"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile("sejour.txt", around(stayBytes(c.stay)));
    const std::string before = snapshot();
    ScriptedConsole console;
    console.type("2\n").type("J\n").press(U'O').press(U' ');
    ASSERT_TRUE(run(RemoveClient::run, console));
    EXPECT_EQ(pageNames(console.screens()), c.pages);
    EXPECT_EQ(redLines(console.screens()),
              (std::vector<std::string>{c.why, "Taper sur une touche pour revenir au menu précedent"}));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(notes(), (std::map<std::string, std::string>{}));
  }
}

// Rather than give a note a number twice, the departure is refused when
// the history's last note number was edited by hand or was the year's
// last; nothing is written, and the kept notes stay.
TEST_F(Departure, ANoteThatCannotBeNumberedRefusesTheDepartureAndWritesNothing) {
  const std::string year = thisYear();
  const struct {
    const char* what;
    std::string history;
    std::map<std::string, std::string> kept;
  } cases[] = {
      {"a number edited by hand", departedWith("7", "26-41") + cancelled("8"), {}},
      {"the year's last number given", departedWith("7", year + "-999999"), {}},
      {"the year's last number given, a note kept", departedWith("7", year + "-999999"),
       {{year + "-999999.txt", "une note à garder\n"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all("notes");
    if (!c.kept.empty()) std::filesystem::create_directory("notes");
    for (const auto& [name, bytes] : c.kept) writeFile("notes/" + name, bytes);
    writeFile("historique.txt", c.history);
    writeFile("sejour.txt", around(stayBytes({.stay = "2", .arrival = dayText(-1), .nights = "1"})));
    const std::string before = snapshot();
    ScriptedConsole console;
    console.type("2\nJ\n").press(U'O').press(U' ');
    ASSERT_TRUE(run(RemoveClient::run, console));
    EXPECT_EQ(pageNames(console.screens()),
              (std::vector<std::string>{"stay-list", "departure-date", "confirm-departure", "note-not-numbered"}));
    EXPECT_EQ(redLines(console.screens()).at(0),
              "La note n'a pas pu être numérotée : historique.txt est à examiner");
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(notes(), c.kept);
  }
}

// A name edited by hand with characters that would act on the terminal:
// the pages and the note show "?" in their place, and the history keeps
// the stay's bytes as they were.
TEST_F(Departure, ControlCharactersOfAStoredNameShowAsQuestionMarksOnThePagesAndInTheNote) {
  const std::string stay =
      stayBytes({.stay = "2", .surname = "Mar\xC2\x9B" "2Jtin\xE2\x80\xAE", .arrival = dayText(-1), .nights = "1"});
  writeFile("sejour.txt", around(stay));
  ScriptedConsole console;
  console.type("2\nJ\n").press(U'O').press(U' ');
  ASSERT_TRUE(run(RemoveClient::run, console));
  for (const ScreenGrid& screen : console.screens()) {
    for (int row = 1; row <= 25; ++row) {
      const std::string text = rowText(screen, row);
      EXPECT_EQ(text.find("\xC2\x9B"), std::string::npos) << text;
      EXPECT_EQ(text.find("\xE2\x80\xAE"), std::string::npos) << text;
    }
  }
  const std::map<std::string, std::string> kept = notes();
  ASSERT_EQ(kept.size(), 1u);
  const std::string& note = kept.begin()->second;
  EXPECT_NE(note.find("Mar?2Jtin?"), std::string::npos) << note;
  EXPECT_EQ(note.find("\xC2\x9B"), std::string::npos) << note;
  EXPECT_EQ(readFile("historique.txt").value_or("").substr(0, 93), stay);
}

// A desk whose day is before the history's last closing has its clock
// behind: a departure or a cancellation there would date a note before the
// last one. Both are refused with both days and what to do, and nothing is
// written; a last closing of today is no refusal.
TEST_F(Departure, ADeskWhoseClockIsBehindTheHistoryClosesNoStay) {
  const struct {
    const char* what;
    std::string history;
    std::string lastDay;  // none: the stay closes
  } cases[] = {
      {"a note of next year", departedWith("7", yearsFromNow(1) + "-000003"), "01/01/" + yearsFromNow(1)},
      {"a departure recorded tomorrow",
       historyBytes({.stay = "7"}, {.departure = dayText(1), .note = thisYear() + "-000003"}), dayText(1)},
      {"a cancellation recorded tomorrow, after last year's note",
       departedWith("6", yearsFromNow(-1) + "-000009") + historyBytes({.stay = "7", .state = "R"},
                                                                      {.departure = dayText(1), .end = "A"}),
       dayText(1)},
      {"a closing today", historyBytes({.stay = "7"}, {.departure = dayText(0), .note = thisYear() + "-000003"}),
       ""},
  };
  for (const auto& c : cases) {
    for (const std::string state : {"P", "R"}) {
      SCOPED_TRACE(std::string(c.what) + ", " + state);
      std::filesystem::remove_all("notes");
      writeFile("historique.txt", c.history);
      writeFile("sejour.txt", around(stayBytes({.stay = "2", .arrival = dayText(-1), .nights = "1", .state = state})));
      const std::string before = snapshot();
      ScriptedConsole console;
      console.type(state == "P" ? "2\nJ\n" : "2\n").press(U'O').press(U' ');
      ASSERT_TRUE(run(RemoveClient::run, console));
      if (c.lastDay.empty()) {
        EXPECT_EQ(readFile("historique.txt").value_or("").size(), c.history.size() + 127);
        continue;
      }
      EXPECT_EQ(screenNames(console.screens()).back(), "clock-behind");
      EXPECT_EQ(redLines(console.screens()),
                (std::vector<std::string>{"Ce poste est au " + dayText(0) + ", le dernier Séjour a été clos le " +
                                              c.lastDay,
                                          "L'horloge de ce poste est à régler : tapez sur une touche"}));
      EXPECT_EQ(snapshot(), before);
      EXPECT_EQ(notes(), (std::map<std::string, std::string>{}));
    }
  }
}

// Numbering comes from the register's own records, never from the notes
// folder: a new setup empties the history but keeps the note counter, so
// numbering goes on after the notes kept that year; a file already at the
// next note's name is neither served as that note nor skipped over: the
// departure writes nothing and names the file, and once it is gone the
// number is given with no gap.
TEST_F(Departure, NumberingComesFromTheRegisterAndAFileAtTheNextNumberIsNamed) {
  const std::string year = thisYear();
  const auto number = [&](int order) {
    const std::string digits = std::to_string(order);
    return year + "-" + std::string(6 - digits.size(), '0') + digits;
  };
  const struct {
    const char* what;
    std::string history;
    std::optional<std::string> counter;
    int kept;  // notes 000001 to this one in the folder
    std::string next;
    bool planted;  // the folder holds a file at the next number
  } cases[] = {
      {"an emptied history, the counter kept", "", number(3) + " " + dayText(-5) + " 12:00:00", 3, number(4), false},
      {"a history behind the counter", departedWith("7", number(2)), number(5) + " " + dayText(-1) + " 12:00:00", 5,
       number(6), false},
      {"a file planted at the next number", departedWith("7", number(2)), std::nullopt, 2, number(3), true},
      {"an emptied history and no counter (an older version's setup)", "", std::nullopt, 0, number(1), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all("notes");
    std::filesystem::create_directory("notes");
    std::filesystem::remove("note.num");
    for (int order = 1; order <= c.kept; ++order) writeFile("notes/" + number(order) + ".txt", "gardée\n");
    if (c.planted) writeFile("notes/" + c.next + ".txt", "une note posée là\n");
    writeFile("historique.txt", c.history);
    if (c.counter) writeFile("note.num", *c.counter);
    writeFile("sejour.txt", around(stayBytes({.stay = "2", .arrival = dayText(-1), .nights = "1"})));
    const std::string before = snapshot();
    ScriptedConsole console;
    console.type("2\nJ\n").press(U'O').press(U' ');
    ASSERT_TRUE(run(RemoveClient::run, console));
    if (c.planted) {
      EXPECT_EQ(pageNames(console.screens()).back(), "note-file-there");
      EXPECT_EQ(redLines(console.screens()).at(0),
                "notes/" + c.next + ".txt est déjà là : la note n'a pas pu être numérotée");
      EXPECT_EQ(snapshot(), before);
      // Once the file is put away, the number is given.
      std::filesystem::remove("notes/" + c.next + ".txt");
      ScriptedConsole again;
      again.type("2\nJ\n").press(U'O').press(U' ');
      ASSERT_TRUE(run(RemoveClient::run, again));
    }
    EXPECT_EQ(pageNames(console.screens()).back(), c.planted ? "note-file-there" : "issued-note");
    const std::string history = readFile("historique.txt").value_or("");
    ASSERT_GE(history.size(), 127u);
    EXPECT_EQ(HistoryRecord::fromBytes(std::string_view(history).substr(history.size() - 127)).text(HistoryField::note),
              c.next);
    EXPECT_NE(readFile("notes/" + c.next + ".txt").value_or("").find("Note n° " + c.next), std::string::npos);
    if (c.next != number(1)) {
      EXPECT_EQ(readFile("notes/" + number(1) + ".txt"), "gardée\n");
    }
  }
}

// A booking not yet in is cancelled: the page says which, and costs
// nothing; a stay whose state a hand edit made unreadable is no guest in
// the house either. It goes to the history as cancelled that day, with no
// note and a total of 0.
TEST_F(Departure, ABookingIsCancelledAfterAPageThatSaysWhichStayItIs) {
  const std::string earlier = departedWith("5", thisYear() + "-000003");
  for (const char* state : {"R", "", "X"}) {
    SCOPED_TRACE(state);
    const StayFields fields{
        .stay = "2", .room = "7", .arrival = dayText(10), .nights = "3", .rate = "", .state = state};
    writeFile("historique.txt", earlier);
    writeFile("sejour.txt", around(stayBytes(fields)));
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
                         {13, fieldLine("Arrivée :", dayText(10))},
                         {14, fieldLine("Départ :", dayText(13))},
                         {18, centredText(kConfirmCancellation)}}));
    EXPECT_EQ(redLines(console.screens()), std::vector<std::string>{});
    EXPECT_EQ(readFile("sejour.txt"), around(""));
    EXPECT_EQ(readFile("historique.txt"),
              earlier + historyBytes(fields, {.departure = dayText(0), .note = "", .total = 0, .end = "A"}));
    EXPECT_FALSE(std::filesystem::exists("notes"));
  }
}

// Only O or o ends the stay; N or n keeps it, and no other key decides.
TEST_F(Departure, OnlyOEndsTheStay) {
  for (const char* state : {"P", "R"}) {
    SCOPED_TRACE(state);
    const std::string stay = stayBytes({.stay = "2", .arrival = dayText(-1), .nights = "1", .state = state});
    const bool inHouse = *state == 'P';
    const std::vector<std::string> pages =
        inHouse ? std::vector<std::string>{"stay-list", "departure-date", "confirm-departure"}
                : std::vector<std::string>{"stay-list", "confirm-cancellation"};
    const std::string day = inHouse ? "J\n" : "";
    for (const char32_t no : {U'N', U'n'}) {
      std::filesystem::remove_all("notes");
      writeFile("sejour.txt", around(stay));
      const std::string before = snapshot();
      ScriptedConsole console;
      console.type("2\n" + day).press(U'x').press(U' ').press(keys::enter).press(U'0').press(keys::escape).press(no);
      ASSERT_TRUE(run(RemoveClient::run, console));
      EXPECT_EQ(pageNames(console.screens()), pages);
      EXPECT_EQ(console.waits(), 2 + static_cast<int>(day.size()) + 6);
      EXPECT_EQ(snapshot(), before);
      EXPECT_EQ(notes(), (std::map<std::string, std::string>{}));
    }
    for (const char32_t yes : {U'O', U'o'}) {
      writeFile("sejour.txt", around(stay));
      std::filesystem::remove("historique.txt");
      std::filesystem::remove_all("notes");
      ScriptedConsole console;
      console.type("2\n" + day).press(U'q').press(yes).press(U' ');
      ASSERT_TRUE(run(RemoveClient::run, console));
      EXPECT_EQ(readFile("sejour.txt"), around(""));
      EXPECT_EQ(readFile("historique.txt").value_or("").size(), 127u);
      EXPECT_EQ(notes().size(), inHouse ? 1u : 0u);
    }
  }
}

// Another desk changes the stay file while the page is shown: a stay
// found again by its number with the same bytes ends where it is now; one
// changed or gone is refused, as is a departure past the planned day whose
// added nights another desk booked meanwhile, and the file is as the other
// desk left it.
TEST_F(Departure, AStayChangedByAnotherDeskMeanwhileIsRefusedButOneThatMovedEnds) {
  const std::string first = stayBytes({.stay = "1", .surname = "Avant", .room = "7"});
  const std::string third = stayBytes({.stay = "3", .surname = "Après", .room = "7"});
  const std::string booking =
      stayBytes({.stay = "4", .room = "12", .arrival = dayText(-2), .nights = "1", .state = "R"});
  for (const std::string state : {"P", "R"}) {
    const std::string stay = stayBytes({.stay = "2", .arrival = dayText(-4), .nights = "1", .state = state});
    const std::string longer = stayBytes({.stay = "2", .arrival = dayText(-4), .nights = "2", .state = state});
    const std::string other = stayBytes({.stay = "2", .surname = "Autre"});
    const struct {
      const char* what;
      std::string otherDesk, after;
      std::string refused;  // the notice, none when it ends
    } cases[] = {
        {"a stay before it gone", stay + third, third, ""},
        {"its nights changed", first + longer + third, first + longer + third, "stay-changed-meanwhile"},
        {"it is gone", first + third, first + third, "stay-changed-meanwhile"},
        // Its number's first record is another's now: a file edited by hand.
        {"another stay of its number before it", other + stay, other + stay, "stay-changed-meanwhile"},
        // Only a departure has nights to add.
        {"its room booked for its added nights", first + stay + third + booking,
         state == "P" ? first + stay + third + booking : first + third + booking,
         state == "P" ? "room-taken-meanwhile" : ""},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(state + ", " + c.what);
      writeFile("sejour.txt", first + stay + third);
      std::filesystem::remove("historique.txt");
      std::filesystem::remove_all("notes");
      MeddlingConsole console;
      console.atScreen = state == "P" ? "confirm-departure" : "confirm-cancellation";
      console.meddle = [&] { writeFile("sejour.txt", c.otherDesk); };
      console.type(state == "P" ? "2\n" + dayText(0) + "\n" : "2\n").press(U'O').press(U' ');
      ASSERT_TRUE(run(RemoveClient::run, console));
      const std::string ended = state == "P" ? "issued-note" : "confirm-cancellation";
      EXPECT_EQ(screenNames(console.screens()).back(), c.refused.empty() ? ended : c.refused);
      EXPECT_EQ(readFile("sejour.txt"), c.after);
      EXPECT_EQ(readFile("historique.txt").has_value(), c.refused.empty());
      EXPECT_EQ(notes().size(), c.refused.empty() && state == "P" ? 1u : 0u);
    }
  }
}

// A step that cannot be written says why, and the stay is still there,
// with no note kept.
TEST_F(Departure, AFailedStepShowsWhyAndTheStayStays) {
  writeFile("sejour.txt", around(stayBytes({.stay = "2", .arrival = dayText(-1), .nights = "1"})));
  const std::string before = snapshot();
  int shown = 0;  // the calls made by the time the note is shown
  {
    FailingFileLayer counting;
    ScriptedConsole console;
    console.type("2\nJ\n");
    ASSERT_FALSE(run(RemoveClient::run, console));
    shown = counting.calls();
  }
  FailingFileLayer failing;
  failing.failAt(shown + 1, ENOSPC, FailingFileLayer::Way::fromThenOn);
  ScriptedConsole console;
  console.type("2\nJ\n").press(U'O').press(U' ');
  ASSERT_TRUE(run(RemoveClient::run, console));
  EXPECT_EQ(redLines(console.screens()).front(), "Le registre n'a pas pu être écrit : disque plein");
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(notes(), (std::map<std::string, std::string>{}));
}

}  // namespace
}  // namespace hotel::test
