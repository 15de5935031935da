#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "param_names.h"
#include "room_screens.h"
#include "screen_checks.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

std::string field(const std::string& text, std::size_t width) {
  std::string bytes = text.substr(0, width);
  bytes.resize(width, '\0');
  return bytes;
}

std::string room(const std::string& type, const std::string& number, const std::string& capacity,
                 const std::string& price) {
  return field(type, 20) + field(number, 5) + field(capacity, 2) + field(price, 5) + std::string(15, '\0');
}

// A guest's 75 bytes: surname, first name, phone, room, arrival, nights,
// number of people.
std::string guest(const std::string& surname, const std::string& roomNumber) {
  return field(surname, 20) + field("Jean", 20) + field("0102030405", 15) + field(roomNumber, 5) +
         field("01/02/2026", 10) + field("3", 3) + field("2", 2);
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
  for (const char* name : {"init.ini", "init.txt", "chambre.txt", "client.txt"}) {
    all += std::string(name) + "=" + session.readFile(name).value_or("(missing)") + "\n";
  }
  return all;
}

TEST(RoomList, ShowsTenRoomsAPageAndTurnsPagesBothWays) {
  std::string rooms;
  std::vector<Row> rows;
  for (int n = 1; n <= 25; ++n) {
    rows.push_back({std::to_string(n), "suite-" + std::to_string(n), "2", std::to_string(50 + n)});
    rooms += room(rows.back().type, rows.back().number, "2", rows.back().price);
  }
  TmuxSession session;
  atRoomsMenuWith(session, rooms + kPiece, "-15");
  const std::string before = hotelFiles(session);
  auto page = [&](int n) {
    const auto first = rows.begin() + (n - 1) * 10;
    return roomList({first, std::min(first + 10, rows.end())}, n, 3, 25, kEditQuestion);
  };
  session.sendKeys({"1"});
  const ExpectedScreen first = page(1);
  waitForScreen(session, first);
  EXPECT_EQ(colourMismatches(session.captureCells(), first, paletteOf(kRichTerminal)), "");
  const std::pair<const char*, int> turns[] = {{"-", 1}, {"+", 2}, {"+", 3}, {"+", 3}, {"-", 2}};
  for (const auto& [typed, shown] : turns) {
    SCOPED_TRACE(typed);
    answer(session, typed);
    waitForScreen(session, page(shown));
  }
  answer(session, "99");
  waitForScreen(session, noSuchRoom());
  session.sendKeys({"Space"});
  waitForScreen(session, roomsMenu());
  EXPECT_EQ(hotelFiles(session), before);
}

TEST(RoomEdit, KeptAndChangedValuesReplaceTheFirstRoomOfItsNumberInPlace) {
  TmuxSession session;
  atRoomsMenuWith(session, kFirst12 + kSeven + kSecond12 + kPiece);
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
  waitForScreen(session, roomsMenu());
  EXPECT_EQ(session.readFile("chambre.txt"), room("suite", "14", "2", "95") + kSeven + kSecond12 + kPiece);
  EXPECT_EQ(session.readFile("init.txt"), "7");
  EXPECT_EQ(session.readFile("init.ini"), "10");

  // The other 12 is the first of its number now; a type keeps its spaces.
  session.sendKeys({"1"});
  const ExpectedScreen list = roomList({{"14", "suite", "2", "95"}, kRows[1], kRows[2]}, 1, 1, 3, kEditQuestion);
  waitForScreen(session, list);
  answer(session, "12");
  for (const char* typed : {"chambre familiale", "=", "4", "="}) answer(session, typed);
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
  std::string guests = {};      // client.txt, when there is one
  const char* confirm = nullptr;  // the key that confirms a removal
};

class RoomRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(RoomRefusals, ShowTheirNoticeAndWriteNothing) {
  const Refusal& c = GetParam();
  TmuxSession session;
  if (!c.guests.empty()) session.writeFile("client.txt", c.guests);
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
                      Refusal{"EditOfNoSuchRoom", kFirst12 + kSeven, "1", {"8"}, noSuchRoom},
                      Refusal{"RemovalOfNoSuchRoom", kFirst12 + kSeven, "3", {"rrrrr"}, noSuchRoom},
                      Refusal{"RenumberToATakenNumber", kFirst12 + kSeven, "1", {"7", "=", "12", "=", "="},
                              numberTaken},
                      // Told before the confirmation, which could not lift it.
                      Refusal{"RemovalOfARoomWithItsGuest", kFirst12 + kSeven, "3", {"12"}, guestStaysRemoval,
                              guest("Martin", "12")}),
    NamedParam());

// The number page of a room where a guest stays refuses a new number at
// once, in red; the same number, or =, goes on to the next page.
TEST(RoomEdit, ARoomWhereAGuestStaysRefusesANewNumberOnItsPage) {
  TmuxSession session;
  session.writeFile("client.txt", guest("Martin", "12"));
  atRoomsMenuWith(session, kFirst12 + kSeven);
  const ExpectedScreen refused = editPage(2, "12", "Cette Chambre a un Client : son numéro ne peut pas changer");
  for (const char* kept : {"12", "="}) {
    session.sendKeys({"1"});
    answer(session, "12");
    waitForScreen(session, editPage(1, "suite"));
    answer(session, "=");
    waitForScreen(session, editPage(2, "12"));
    answer(session, "13");
    waitForScreen(session, refused);
    EXPECT_EQ(colourMismatches(session.captureCells(), refused, paletteOf(kRichTerminal)), "");
    answer(session, kept);
    waitForScreen(session, editPage(3, "2"));
    answer(session, "=");
    answer(session, kept == std::string("=") ? "95" : "90");
    waitForScreen(session, roomsMenu());
  }
  EXPECT_EQ(session.readFile("chambre.txt"), room("suite", "12", "2", "95") + kSeven);
}

TEST(RoomList, ShowsTheGuestOfEachRoomOrThatItIsFree) {
  TmuxSession session;
  // The guest of 12 is the first 12's; a guest of a room no one registered
  // shows nowhere.
  session.writeFile("client.txt", guest("Lefèvre", "12") + guest("Martin", "99"));
  atRoomsMenuWith(session, kFirst12 + kSeven + kSecond12 + kPiece);
  session.sendKeys({"3"});
  std::vector<Row> rows = kRows;
  rows[0].guest = "Lefèvre";
  waitForScreen(session, roomList(rows, 1, 1, 3, kRemoveQuestion));
}

// Found again by its number: a room that another desk only moved up is
// edited where it is now; one it changed is refused and kept as it is.
TEST(RoomEdit, AChangeByAnotherDeskMeanwhileIsRefusedAndKept) {
  const std::string kSevenChanged = room("double", "7", "2", "50");
  const struct {
    std::string otherDesk, after;
    bool refused;
  } cases[] = {
      {kSeven, room("double", "7", "1", "99"), false},
      {kFirst12 + kSevenChanged, kFirst12 + kSevenChanged, true},
  };
  for (const auto& c : cases) {
    TmuxSession session;
    atRoomsMenuWith(session, kFirst12 + kSeven);
    session.sendKeys({"1"});
    waitForScreen(session, roomList({kRows[0], kRows[1]}, 1, 1, 2, kEditQuestion));
    answer(session, "7");
    waitForScreen(session, editPage(1, "double"));
    session.writeFile("chambre.txt", c.otherDesk);
    for (const char* typed : {"=", "=", "=", "99"}) answer(session, typed);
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
