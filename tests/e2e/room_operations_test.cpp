#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "param_names.h"
#include "room_screens.h"
#include "screen_checks.h"
#include "stay_nights.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

std::string room(const std::string& type, const std::string& number, const std::string& capacity,
                 const std::string& price) {
  return zeroFilled(type, 20) + zeroFilled(number, 5) + zeroFilled(capacity, 2) + zeroFilled(price, 5) +
         std::string(15, '\0');
}

// Two rooms share number 12, and the file ends in a piece cut short.
const std::string kFirst12 = room("suite", "12", "2", "80");
const std::string kSeven = room("double", "7", "1", "50");
const std::string kSecond12 = room("classique", "12", "3", "60");
const std::string kPiece = "cut";

const std::vector<Row> kRows = {{"12", "suite", "2", "80"}, {"7", "double", "1", "50"}, {"12", "classique", "3", "60"}};

void atRoomsMenuWith(TmuxSession& session, const std::string& rooms, const char* unregistered = "7") {
  session.writeFile("init.ini", "10");
  session.writeFile("init.txt", unregistered);
  session.writeFile("chambre.txt", rooms);
  startAtRoomsMenu(session);
}

void answer(TmuxSession& session, const std::string& typed) {
  session.sendLiteral(typed);
  session.sendKeys({"Enter"});
}

std::string hotelFiles(const TmuxSession& session) {
  std::string all;
  for (const char* name : {"init.ini", "init.txt", "chambre.txt", "sejour.txt"}) {
    all += std::string(name) + "=" + session.readFile(name).value_or("(missing)") + "\n";
  }
  return all;
}

// Both lists show eight rooms a page, turned both ways or reached by their
// number; a word that is no room's number searches the types.
TEST(RoomList, ShowsItsRoomsAPageAtATimeTurnsPagesBothWaysAndSearchesTheTypes) {
  std::string rooms;
  std::vector<Row> rows;
  for (int n = 1; n <= 25; ++n) {
    rows.push_back({std::to_string(n), n % 5 == 0 ? "Été-" + std::to_string(n) : "suite-" + std::to_string(n), "2",
                    std::to_string(50 + n)});
    rooms += room(rows.back().type, rows.back().number, "2", rows.back().price);
  }
  const struct {
    const char* key;
    ListQuestion question;
  } lists[] = {{"3", kRemoveQuestion}, {"1", kEditQuestion}};
  constexpr int kPerPage = 8;
  for (const auto& list : lists) {
    SCOPED_TRACE(list.key);
    TmuxSession session;
    atRoomsMenuWith(session, rooms + kPiece, "-15");
    const std::string before = hotelFiles(session);
    auto page = [&](int n) {
      const auto first = rows.begin() + (n - 1) * kPerPage;
      return roomList({first, std::min(first + kPerPage, rows.end())}, n, 4, 25, list.question);
    };
    session.sendKeys({list.key});
    const ExpectedScreen first = page(1);
    waitForScreen(session, first);
    EXPECT_EQ(colourMismatches(session.captureCells(), first, paletteOf(kRichTerminal)), "");
    const std::pair<const char*, int> turns[] = {{"-", 1}, {"+", 2}, {"P4", 4}, {"+", 4},
                                                 {"-", 3}, {"p1", 1}, {"P99", 4}, {"P0", 1}};
    for (const auto& [typed, shown] : turns) {
      SCOPED_TRACE(typed);
      answer(session, typed);
      waitForScreen(session, page(shown));
    }
    // The rooms each search leaves: case and accents ignored, the number no
    // room has a search too, and the empty answer the whole list again.
    const std::vector<Row> summers = {rows[4], rows[9], rows[14], rows[19], rows[24]};
    const struct {
      const char* typed;
      std::vector<Row> shown;
      std::string counted;
    } searches[] = {
        {"ete", summers, "Recherche « ete » : 5 sur 25"},
        {"SUITE-2", {rows[1], rows[20], rows[21], rows[22], rows[23]}, "Recherche « SUITE-2 » : 5 sur 25"},
        {"99", {}, "Recherche « 99 » : 0 sur 25"},
        {"", {}, ""},
        {"ÉTÉ-1", {rows[9], rows[14]}, "Recherche « ÉTÉ-1 » : 2 sur 25"},
    };
    for (const auto& search : searches) {
      SCOPED_TRACE(search.typed);
      answer(session, search.typed);
      waitForScreen(session, search.counted.empty() ? page(1)
                                                    : roomList(search.shown, 1, 1, 25, list.question, search.counted));
    }
    answer(session, "*");
    waitForScreen(session, roomsMenu());
    EXPECT_EQ(hotelFiles(session), before);
  }
}

// A number no room has finds no type; a room's number chooses it inside a
// search, shown there or not.
TEST(RoomList, ARoomsNumberChoosesItInsideASearch) {
  TmuxSession session;
  atRoomsMenuWith(session, kFirst12 + kSeven + kSecond12 + kPiece);
  session.sendKeys({"3"});
  waitForScreen(session, roomList(kRows, 1, 1, 3, kRemoveQuestion));
  answer(session, "8");
  waitForScreen(session, roomList({}, 1, 1, 3, kRemoveQuestion, "Recherche « 8 » : 0 sur 3"));
  answer(session, "Suite");
  waitForScreen(session, roomList({kRows[0]}, 1, 1, 3, kRemoveQuestion, "Recherche « Suite » : 1 sur 3"));
  answer(session, "7");
  const Screen confirm = session.waitForText("Veuillez confirmer la suppression de cette Chambre");
  EXPECT_TRUE(confirm.contains("Type :      double"));
}

// The summary's keys that do not answer change nothing, and N writes
// nothing; O writes the room as the summary shows it.
TEST(RoomEdit, KeptAndChangedValuesReplaceTheFirstRoomOfItsNumberInPlace) {
  TmuxSession session;
  atRoomsMenuWith(session, kFirst12 + kSeven + kSecond12 + kPiece);
  const std::string before = hotelFiles(session);
  const ExpectedScreen summary = roomSummary({"suite", "12", "2", "80"}, {"suite", "14", "2", "95"});
  for (const char* key : {"N", "O"}) {
    SCOPED_TRACE(key);
    session.sendKeys({"1"});
    waitForScreen(session, roomList(kRows, 1, 1, 3, kEditQuestion));
    answer(session, "12");
    const char* values[] = {"suite", "12", "2", "80"};
    const char* answers[] = {"=", "14", "=", "95"};
    for (int screen = 1; screen <= 4; ++screen) {
      const ExpectedScreen page = editPage(screen, values[screen - 1]);
      waitForScreen(session, page);
      if (screen == 1) {
        EXPECT_EQ(colourMismatches(session.captureCells(), page, paletteOf(kRichTerminal)), "");
      }
      answer(session, answers[screen - 1]);
    }
    waitForScreen(session, summary);
    EXPECT_EQ(colourMismatches(session.captureCells(), summary, paletteOf(kRichTerminal)), "");
    session.sendKeys({"x", "Enter", "Space", "3"});
    session.sendKeys({key});
    waitForScreen(session, roomsMenu());
    if (key == std::string("N")) {
      EXPECT_EQ(hotelFiles(session), before);
    }
  }
  EXPECT_EQ(session.readFile("chambre.txt"), room("suite", "14", "2", "95") + kSeven + kSecond12 + kPiece);
  EXPECT_EQ(session.readFile("init.txt"), "7");
  EXPECT_EQ(session.readFile("init.ini"), "10");

  // The other 12 is the first of its number now; a type keeps its spaces.
  session.sendKeys({"1"});
  const ExpectedScreen list = roomList({{"14", "suite", "2", "95"}, kRows[1], kRows[2]}, 1, 1, 3, kEditQuestion);
  waitForScreen(session, list);
  answer(session, "12");
  for (const char* typed : {"chambre familiale", "=", "4", "="}) answer(session, typed);
  waitForScreen(session, roomSummary({"classique", "12", "3", "60"}, {"chambre familiale", "12", "4", "60"}));
  session.sendKeys({"o"});
  waitForScreen(session, roomsMenu());
  const std::string edited =
      room("suite", "14", "2", "95") + kSeven + room("chambre familiale", "12", "4", "60") + kPiece;
  EXPECT_EQ(session.readFile("chambre.txt"), edited);

  // Given up on the last page, the edit writes nothing.
  session.sendKeys({"1"});
  session.waitForText("Nombre de Chambres : 3");
  for (const char* typed : {"12", "=", "15", "="}) answer(session, typed);
  waitForScreen(session, editPage(4, "60"));
  answer(session, "*");
  waitForScreen(session, roomsMenu());
  EXPECT_EQ(session.readFile("chambre.txt"), edited);
}

TEST(RoomRemoval, DeclinedKeepsTheRoomAndConfirmedTakesItOutAndCountsItUnregistered) {
  TmuxSession session;
  atRoomsMenuWith(session, kFirst12 + kSeven + kSecond12 + kPiece);
  const std::string before = hotelFiles(session);
  session.sendKeys({"3"});
  waitForScreen(session, roomList(kRows, 1, 1, 3, kRemoveQuestion));
  answer(session, "12");
  const ExpectedScreen confirm = confirmation(kRows[0]);
  waitForScreen(session, confirm);
  EXPECT_EQ(colourMismatches(session.captureCells(), confirm, paletteOf(kRichTerminal)), "");
  // Keys that do not answer change nothing; "N" keeps the room.
  session.sendKeys({"x", "Enter", "Space", "3"});
  session.sendKeys({"N"});
  waitForScreen(session, roomsMenu());
  EXPECT_EQ(hotelFiles(session), before);

  session.sendKeys({"3"});
  waitForScreen(session, roomList(kRows, 1, 1, 3, kRemoveQuestion));
  answer(session, "12");
  waitForScreen(session, confirm);
  session.sendKeys({"o"});
  waitForScreen(session, roomsMenu());
  EXPECT_EQ(session.readFile("chambre.txt"), kSeven + kSecond12 + kPiece);
  EXPECT_EQ(session.readFile("init.txt"), "8");
  EXPECT_EQ(session.readFile("init.ini"), "10");
}

// Each refusal: its notice in red, any key back to the rooms menu, and
// nothing written.
struct Refusal {
  const char* name;
  std::string rooms;
  const char* key;
  std::vector<std::string> answers;
  ExpectedScreen (*notice)();
  std::string stays = {};       // sejour.txt, when there is one
  const char* confirm = nullptr;  // the key that confirms a removal or an edit
};

class RoomRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(RoomRefusals, ShowTheirNoticeAndWriteNothing) {
  const Refusal& c = GetParam();
  TmuxSession session;
  if (!c.stays.empty()) session.writeFile("sejour.txt", c.stays);
  atRoomsMenuWith(session, c.rooms);
  const std::string before = hotelFiles(session);
  session.sendKeys({c.key});
  for (const std::string& typed : c.answers) answer(session, typed);
  if (c.confirm != nullptr) session.sendKeys({c.confirm});
  const ExpectedScreen notice = c.notice();
  waitForScreen(session, notice);
  EXPECT_EQ(colourMismatches(session.captureCells(), notice, paletteOf(kRichTerminal)), "");
  session.sendKeys({"Space"});
  waitForScreen(session, roomsMenu());
  EXPECT_EQ(hotelFiles(session), before);
}

INSTANTIATE_TEST_SUITE_P(
    All, RoomRefusals,
    ::testing::Values(Refusal{"EditWithNoRoom", "", "1", {}, noRoomRegistered},
                      Refusal{"RemovalWithOnlyAPiece", kPiece, "3", {}, noRoomRegistered},
                      Refusal{"RenumberToATakenNumber", kFirst12 + kSeven, "1", {"7", "=", "12", "=", "="},
                              numberTaken, {}, "O"},
                      // Told before the confirmation, which could not lift it,
                      // for a stay in the house as for a booking far ahead.
                      Refusal{"RemovalOfARoomWithAStay", kFirst12 + kSeven, "3", {"12"}, stayKeepsRoom,
                              stayRecord("1", "Martin", "12", dayText(-1), "3", "P")},
                      Refusal{"RemovalOfABookedRoom", kFirst12 + kSeven, "3", {"7"}, stayKeepsRoom,
                              stayRecord("1", "Martin", "7", "01/02/2099", "3", "R")}),
    NamedParam());

// The number page of a room with a stay refuses a new number at once, in
// red; the same number, or =, goes on to the next page.
// A room with a stay keeps its number, whatever else its edit changes.
constexpr std::string_view kKeepsNumber = "Cette Chambre est réservée ou occupée : son numéro ne peut pas changer";

TEST(RoomEdit, ARoomWithAStayRefusesANewNumberOnItsPage) {
  TmuxSession session;
  session.writeFile("sejour.txt", stayRecord("1", "Martin", "12", "01/02/2099", "3", "R"));
  atRoomsMenuWith(session, kFirst12 + kSeven);
  // Said on every page from the first, before anything is answered, and
  // in red for a new number.
  const ExpectedScreen refused = editPage(2, "12", kKeepsNumber, kKeepsNumber);
  for (const char* kept : {"12", "="}) {
    session.sendKeys({"1"});
    answer(session, "12");
    waitForScreen(session, editPage(1, "suite", {}, kKeepsNumber));
    answer(session, "=");
    waitForScreen(session, editPage(2, "12", {}, kKeepsNumber));
    answer(session, "13");
    waitForScreen(session, refused);
    EXPECT_EQ(colourMismatches(session.captureCells(), refused, paletteOf(kRichTerminal)), "");
    answer(session, kept);
    waitForScreen(session, editPage(3, "2", {}, kKeepsNumber));
    answer(session, "=");
    const std::string price = kept == std::string("=") ? "95" : "90";
    answer(session, price);
    waitForScreen(session, roomSummary({"suite", "12", "2", price == "95" ? "90" : "80"}, {"suite", "12", "2", price}));
    session.sendKeys({"O"});
    waitForScreen(session, roomsMenu());
  }
  EXPECT_EQ(session.readFile("chambre.txt"), room("suite", "12", "2", "95") + kSeven);
}

// Tonight's stay of each room, in the house or booked, and its next
// arrival; the stays of 12 are the first 12's, and a stay of a room no one
// registered shows nowhere.
TEST(RoomList, ShowsTonightsStayOfEachRoomOrThatItIsFreeAndItsNextArrival) {
  TmuxSession session;
  session.writeFile("sejour.txt", stayRecord("1", "Lefèvre", "12", dayText(-1), "3", "P") +
                                      stayRecord("2", "Dupont-de-la-Martinière", "7", dayText(0), "2", "R") +
                                      stayRecord("3", "Martin", "12", dayText(4), "2", "R") +
                                      stayRecord("4", "Martin", "99", dayText(0), "2", "P"));
  atRoomsMenuWith(session, kFirst12 + kSeven + kSecond12 + kPiece);
  session.sendKeys({"3"});
  std::vector<Row> rows = kRows;
  rows[0] = {"12", "suite", "2", "80", "présent", "Lefèvre", dayText(4)};
  rows[1] = {"7", "double", "1", "50", "réservé", "Dupont-de-la-…"};
  const ExpectedScreen list = roomList(rows, 1, 1, 3, kRemoveQuestion);
  waitForScreen(session, list);
  EXPECT_EQ(colourMismatches(session.captureCells(), list, paletteOf(kRichTerminal)), "");
}

// From the edit's room list, P opens the planning from tonight; a week
// back, a typed date, a wrong answer under its red line, then * and the
// list again. Each page cell by cell, the nights in their colours, on a
// terminal of 16 colours and on one of 8, where they are bold.
TEST(Planning, OpensFromTheEditsRoomListMovesByWeeksAndDatesAndComesBack) {
  for (const char* term : {kRichTerminal, kEightColourTerminal}) {
    SCOPED_TRACE(term);
    TmuxSession session(term);
    session.writeFile("sejour.txt", stayRecord("1", "Lefèvre", "12", dayText(-1), "3", "P") +
                                        stayRecord("2", "Martin", "7", dayText(2), "2", "R") +
                                        stayRecord("3", "Durand", "7", "09/03/2021", "3", "P") +
                                        stayRecord("4", "Morel", "12", "20/03/2021", "5", "R"));
    atRoomsMenuWith(session, kFirst12 + kSeven + kSecond12 + kPiece);
    session.sendKeys({"1"});
    std::vector<Row> rows = kRows;
    rows[0] = {"12", "suite", "2", "80", "présent", "Lefèvre"};
    rows[1] = {"7", "double", "1", "50", "libre", "", dayText(2)};
    const ExpectedScreen list = roomList(rows, 1, 1, 3, kEditQuestion);
    waitForScreen(session, list);
    const std::vector<std::string> free(14, "..");
    const auto nights = [](std::initializer_list<std::pair<int, const char*>> held) {
      std::vector<std::string> cells(14, "..");
      for (const auto& [at, letters] : held) cells[static_cast<std::size_t>(at)] = letters;
      return cells;
    };
    const PlanningRow shared{"12", "classique", {}, "Même numéro qu'une Chambre précédente : aucun Séjour"};
    const auto fromTonight = [&](int weeks) {
      const std::chrono::sys_days first = tonight() + std::chrono::days{7 * weeks};
      std::vector<std::pair<int, const char*>> inHouse, booked;
      for (int held = -1; held <= 1; ++held) inHouse.push_back({held - 7 * weeks, "PP"});
      for (int held = 2; held <= 3; ++held) booked.push_back({held - 7 * weeks, "RR"});
      std::vector<std::string> twelve = free, seven = free;
      for (const auto& [at, letters] : inHouse) {
        if (at >= 0 && at < 14) twelve[static_cast<std::size_t>(at)] = letters;
      }
      for (const auto& [at, letters] : booked) {
        if (at >= 0 && at < 14) seven[static_cast<std::size_t>(at)] = letters;
      }
      return planningPage(dateOf(first), dateOf(first + std::chrono::days{13}), planningHeading(first),
                          {{"12", "suite", twelve}, {"7", "double", seven}, shared}, 1, 1, 3);
    };
    const Palette palette = paletteOf(term);
    answer(session, "P");
    const ExpectedScreen today = fromTonight(0);
    waitForScreen(session, today);
    EXPECT_EQ(colourMismatches(session.captureCells(), today, palette), "");
    answer(session, "<");
    waitForScreen(session, fromTonight(-1));
    answer(session, "8.3.2021");
    const auto march = [&](std::string_view alert) {
      return planningPage("08/03/2021", "21/03/2021", "L08 M09 M10 J11 V12 S13 D14 L15 M16 M17 J18 V19 S20 D21",
                          {{"12", "suite", nights({{12, "RR"}, {13, "RR"}})},
                           {"7", "double", nights({{1, "PP"}, {2, "PP"}, {3, "PP"}})},
                           shared},
                          1, 1, 3, alert);
    };
    waitForScreen(session, march({}));
    EXPECT_EQ(colourMismatches(session.captureCells(), march({}), palette), "");
    answer(session, "30/02/2021");
    const ExpectedScreen refused = march("Cette date n'existe pas : 30/02/2021");
    waitForScreen(session, refused);
    EXPECT_EQ(colourMismatches(session.captureCells(), refused, palette), "");
    answer(session, "*");
    waitForScreen(session, list);
    answer(session, "12");
    waitForScreen(session, editPage(1, "suite", {}, kKeepsNumber));
    answer(session, "*");
    waitForScreen(session, roomsMenu());
  }
}

// Found again by its number when O is pressed: a room that another desk
// only moved up is edited where it is now; one it changed, on a page or
// while the summary was shown, is refused and kept as it is.
TEST(RoomEdit, AChangeByAnotherDeskMeanwhileIsRefusedAndKept) {
  const std::string kSevenChanged = room("double", "7", "2", "50");
  const struct {
    std::string otherDesk, after;
    bool refused;
    bool atSummary;
  } cases[] = {
      {kSeven, room("double", "7", "1", "99"), false, false},
      {kFirst12 + kSevenChanged, kFirst12 + kSevenChanged, true, false},
      {kFirst12 + kSevenChanged, kFirst12 + kSevenChanged, true, true},
  };
  for (const auto& c : cases) {
    TmuxSession session;
    atRoomsMenuWith(session, kFirst12 + kSeven);
    session.sendKeys({"1"});
    waitForScreen(session, roomList({kRows[0], kRows[1]}, 1, 1, 2, kEditQuestion));
    answer(session, "7");
    waitForScreen(session, editPage(1, "double"));
    if (!c.atSummary) session.writeFile("chambre.txt", c.otherDesk);
    for (const char* typed : {"=", "=", "=", "99"}) answer(session, typed);
    waitForScreen(session, roomSummary({"double", "7", "1", "50"}, {"double", "7", "1", "99"}));
    if (c.atSummary) session.writeFile("chambre.txt", c.otherDesk);
    session.sendKeys({"O"});
    if (c.refused) {
      waitForScreen(session, changedMeanwhile());
      session.sendKeys({"Space"});
    }
    waitForScreen(session, roomsMenu());
    EXPECT_EQ(session.readFile("chambre.txt"), c.after);
    EXPECT_EQ(session.readFile("init.txt"), "7");
  }
}

}  // namespace
}  // namespace hotel::e2e
