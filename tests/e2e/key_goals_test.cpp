#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "screen_checks.h"
#include "stay_screens.h"
#include "support/room_fixture.h"
#include "support/stay_fixture.h"
#include "tmux_session.h"

// The desk's everyday errands, counted in keys as a clerk types them: each
// test fails when its errand takes more keys than its goal.
namespace hotel::e2e {
namespace {

using test::roomBytes;
using test::stayBytes;

// Every key sent to the program, counted: a character typed is a key, and
// so is Enter.
class CountedKeys {
 public:
  explicit CountedKeys(TmuxSession& session) : session_(session) {}

  void type(std::string_view text) {
    session_.sendLiteral(text);
    count_ += static_cast<int>(text.size());
  }
  void key(std::string_view name) {
    session_.sendKeys({name});
    ++count_;
  }
  void line(std::string_view text) {
    type(text);
    key("Enter");
  }
  int count() const { return count_; }

 private:
  TmuxSession& session_;
  int count_ = 0;
};

std::string rooms(int count) {
  std::string bytes;
  for (int room = 1; room <= count; ++room) bytes += roomBytes("double", std::to_string(room), "2", "80");
  return bytes;
}

void setUp(TmuxSession& session, int roomCount, const std::string& stays, int lastStay) {
  session.writeFile("init.ini", std::to_string(roomCount));
  session.writeFile("init.txt", "0");
  session.writeFile("chambre.txt", rooms(roomCount));
  session.writeFile("sejour.txt", stays);
  session.writeFile("sejour.num", std::to_string(lastStay));
}

// 99,999 stays, bookings of one night in 5,000 rooms over the days to come,
// and among them one guest in the house since yesterday, Amélie Lefèvre,
// in a room of her own, stay 77777.
constexpr int kManyStays = 99'999;
constexpr int kManyRooms = 5'001;
const std::string kLefevre = "77777";

std::string manyStays() {
  std::string bytes;
  bytes.reserve(std::size_t{kManyStays} * 93);
  for (int stay = 1; stay <= kManyStays; ++stay) {
    const std::string number = std::to_string(stay);
    if (number == kLefevre) {
      bytes += stayBytes({.stay = number, .surname = "Lefèvre", .firstName = "Amélie", .phone = "06 12 34 56 78",
                          .room = std::to_string(kManyRooms), .arrival = dayText(-1), .nights = "2",
                          .state = "P"});
      continue;
    }
    bytes += stayBytes({.stay = number, .surname = "Client" + number, .room = std::to_string(1 + stay % 5000),
                        .arrival = dayText(1 + stay / 5000), .nights = "1", .state = "R"});
  }
  return bytes;
}

// With the 5,000 rooms and 3,000 guests of a busy season, a guest expected
// today is checked in from the main menu: the clients menu, the arrivals'
// page, the stay's number and Enter, then O.
TEST(KeyGoals, CheckingInAGuestExpectedTodayTakesAtMostEightKeysFromTheMainMenu) {
  TmuxSession session;
  std::string stays;
  for (int stay = 1; stay < 3000; ++stay) {
    stays += stayBytes({.stay = std::to_string(stay), .room = std::to_string(stay), .arrival = dayText(-1),
                        .state = "P"});
  }
  stays += stayBytes({.stay = "3000", .surname = "Çelik", .room = "4000", .arrival = dayText(0),
                      .state = "R"});
  setUp(session, 5000, stays, 3000);
  startAtMainMenu(session);

  CountedKeys keys(session);
  keys.key("1");
  session.waitForText("Saisie d'un nouveau Client");
  keys.key("1");
  session.waitForText("Çelik");
  keys.line("3000");
  session.waitForText("Tapez O pour confirmer l'arrivée");
  keys.key("O");
  session.waitForText("Saisie d'un nouveau Client");
  EXPECT_EQ(session.readFile("sejour.txt")->substr(2999 * 93 + 92, 1), "P");
  EXPECT_LE(keys.count(), 8);
}

// Among 99,999 stays, a guest is on screen from the main menu in a few
// keys: the clients menu, the notes' list, the surname as it comes to mind,
// without its accent, and Enter.
TEST(KeyGoals, FindingAGuestBySurnameAmong99999TakesAtMostFourteenKeys) {
  TmuxSession session;
  setUp(session, kManyRooms, manyStays(), kManyStays);
  startAtMainMenu(session);

  CountedKeys keys(session);
  keys.key("1");
  session.waitForText("Saisie d'un nouveau Client");
  keys.key("2");
  session.waitForText("Nombre de Séjours");
  keys.line("lefevre");
  const Screen found = session.waitForText("Lefèvre");
  EXPECT_TRUE(found.contains(kLefevre)) << found.printed();
  EXPECT_LE(keys.count(), 14);
}

// Once the guest is on the departures' list, leaving today with the note:
// the stay's number and Enter, Enter for today, O, then a key past the note.
TEST(KeyGoals, ADepartureOnTheDayTakesAtMostTenKeysOnceTheGuestIsOnScreen) {
  TmuxSession session;
  setUp(session, kManyRooms, manyStays(), kManyStays);
  startAtClientsMenu(session);
  session.sendKeys({"4"});
  session.waitForText("Nombre de Séjours");
  answerLine(session, "lefevre");
  session.waitForText("Lefèvre");

  CountedKeys keys(session);
  keys.line(kLefevre);
  session.waitForText("date de départ");
  keys.line("");
  session.waitForText("Tapez O pour confirmer le départ");
  keys.key("O");
  session.waitForText("Note enregistrée");
  keys.key("Space");
  session.waitForText("Saisie d'un nouveau Client");
  EXPECT_EQ(session.readFile("sejour.txt")->size(), std::size_t{kManyStays - 1} * 93);
  EXPECT_LE(keys.count(), 10);
}

}  // namespace
}  // namespace hotel::e2e
