#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clients/edit_client.h"
#include "support/days.h"
#include "support/room_fixture.h"
#include "support/scripted_console.h"
#include "support/screens.h"
#include "support/stay_fixture.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

// 101 sleeps two at 80 euros, 12 four at 49,90; 7 sleeps six but its price
// is in no euros.
const std::string kRooms = roomBytes("suite", "101", "2", "80") + roomBytes("double", "12", "4", "49,90") +
                           roomBytes("familiale", "7", "6", "80EUR");

// A booking in 101 in ten days, for three nights; a guest in the house in
// 12 since yesterday, leaving in two days; and 12 booked again in a week.
const StayFields kBooking{.stay = "3", .surname = "Durand", .firstName = "Marie", .phone = "0607", .room = "101",
                          .arrival = dayText(10), .nights = "3", .guests = "2", .rate = "8000", .state = "R"};
const StayFields kInHouse{.stay = "4", .surname = "Martin", .room = "12", .arrival = dayText(-1), .nights = "3",
                          .guests = "1", .rate = "4990", .state = "P"};
const StayFields kLater{.stay = "8", .surname = "Petit", .room = "12", .arrival = dayText(7), .nights = "2",
                        .rate = "4990", .state = "R"};

std::string stays() { return stayBytes(kBooking) + stayBytes(kInHouse) + stayBytes(kLater); }

// The answers of every page after the list's: arrival, nights, guests,
// room, surname, first name, phone.
std::string lines(const std::vector<std::string>& answers) {
  std::string typed;
  for (const std::string& answer : answers) typed += answer + "\n";
  return typed;
}

const std::vector<std::string> kKeepAll = {"=", "=", "=", "=", "=", "=", "="};

class StayEdit : public InTempDirectory {
 protected:
  void SetUp() override {
    InTempDirectory::SetUp();
    writeFile("init.ini", "3");
    writeFile("init.txt", "0");
    writeFile("chambre.txt", kRooms);
    writeFile("sejour.txt", stays());
    writeFile("sejour.num", "8");
  }

  // The stay's number on the list, the answers, then the summary's key.
  static bool edit(ScriptedConsole& console, const std::string& stay, const std::vector<std::string>& answers,
                   char32_t key = U'O') {
    console.type(stay + "\n" + lines(answers)).press(key).press(U' ');
    return runOperationOn(EditClient::run, console);
  }

  // The stay file with one record as given, the others as they were.
  static std::string with(std::size_t at, const StayFields& stay) {
    std::string bytes = stays();
    bytes.replace(at * 93, 93, stayBytes(stay));
    return bytes;
  }

  // An edit of one stay: the red lines on the way, and the stay after it.
  struct Case {
    const char* what;
    std::string stay;
    std::vector<std::string> answers;
    std::vector<std::string> redLines;
    std::size_t at;  // its place in the file
    StayFields after;
  };

  void expectEdits(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SetUp();
      ScriptedConsole console;
      ASSERT_TRUE(edit(console, c.stay, c.answers)) << c.what;
      EXPECT_EQ(redLines(console.screens()), c.redLines) << c.what;
      EXPECT_EQ(readFile("sejour.txt"), with(c.at, c.after)) << c.what;
    }
  }
};

TEST_F(StayEdit, EveryValueKeptWritesNothingAndEachPageShowsItsValue) {
  const std::string before = snapshot();
  ScriptedConsole console;
  ASSERT_TRUE(edit(console, "3", kKeepAll));
  EXPECT_EQ(pageNames(console.screens()), (std::vector<std::string>{"stay-list", "arrival", "nights", "guests",
                                                                    "free-rooms", "surname", "first-name", "phone"}));
  EXPECT_EQ(snapshot(), before);
  const std::pair<std::string, std::string> shown[] = {
      {"arrival", dayText(10)}, {"nights", "3"}, {"guests", "2"}, {"surname", "Durand"}, {"first-name", "Marie"},
      {"phone", "0607"}};
  for (const auto& [page, value] : shown) {
    const ScreenGrid* grid = lastNamed(console.screens(), page);
    ASSERT_NE(grid, nullptr) << page;
    EXPECT_EQ(pageLine(*grid, 11).substr(20, 18 + value.size()), "Valeur actuelle : " + value) << page;
  }
}

// A new room brings its price as the rate; the stay stays where it is in
// the file, with its number and its state.
TEST_F(StayEdit, ANewRoomBringsItsPriceAndTheStayIsReplacedInPlace) {
  ScriptedConsole console;
  ASSERT_TRUE(edit(console, "3", {"=", "=", "=", "12", "Durand-Moreau", "=", "="}));
  StayFields after = kBooking;
  after.room = "12";
  after.rate = "4990";
  after.surname = "Durand-Moreau";
  EXPECT_EQ(readFile("sejour.txt"), with(0, after));
  EXPECT_EQ(readFile("sejour.num"), "8");
  const ScreenGrid* summary = lastNamed(console.screens(), "edit-summary");
  ASSERT_NE(summary, nullptr);
  EXPECT_NE(pageLine(*summary, 3).find("Modification du Séjour n° 3"), std::string::npos);
  EXPECT_EQ(valueAfterLabel(pageLine(*summary, 13)), "3 nuits x 49,90 €");
  EXPECT_EQ(valueAfterLabel(pageLine(*summary, 14)), "149,70 €");

  // The room kept, the rate kept, even where the room's price changed
  // since, and typing the stay's own room keeps it too.
  for (const char* room : {"=", "101"}) {
    SetUp();
    writeFile("chambre.txt", roomBytes("suite", "101", "2", "95") + kRooms.substr(47));
    ScriptedConsole kept;
    ASSERT_TRUE(edit(kept, "3", {"=", "4", "=", room, "=", "=", "="}));
    StayFields longer = kBooking;
    longer.nights = "4";
    EXPECT_EQ(readFile("sejour.txt"), with(0, longer)) << room;
  }
}

// New nights, in its own room or another, only where no other stay holds
// one of them; the stay never stands in its own way.
TEST_F(StayEdit, NewDatesAreTakenOnlyWhereTheRoomIsFreeForEveryNight) {
  const std::string notFree = "Cette Chambre n'est pas libre pour toutes ces nuits";
  expectEdits({
      {"up to the next arrival in its room", "4", {"=", "8", "=", "=", "=", "=", "="}, {}, 1,
       [] { StayFields s = kInHouse; s.nights = "8"; return s; }()},
      {"one night into the next stay, then another room", "4", {"=", "9", "=", "=", "101", "=", "=", "="}, {notFree},
       1, [] { StayFields s = kInHouse; s.nights = "9"; s.room = "101"; s.rate = "8000"; return s; }()},
      {"a booking moved onto the next stay's nights", "3", {dayText(6), "=", "=", "12", "=", "=", "=", "="},
       {notFree}, 0, [] { StayFields s = kBooking; s.arrival = dayText(6); return s; }()},
      {"a booking moved to leave the day the next arrives", "3", {dayText(4), "=", "1", "12", "=", "=", "="}, {}, 0,
       [] {
         StayFields s = kBooking;
         s.arrival = dayText(4);
         s.guests = "1";
         s.room = "12";
         s.rate = "4990";
         return s;
       }()},
  });
}

// A booking moves to a first night from today to three years ahead, and
// keeps the one it has even when that day has passed; a stay in the house
// never arrives after today, and new dates keep it in the house tonight.
TEST_F(StayEdit, TheDatesAStayMayTakeDependOnWhetherItsGuestIsInTheHouse) {
  const StayFields lateBooking{.stay = "3", .surname = "Durand", .room = "101", .arrival = dayText(-2),
                               .nights = "3", .rate = "8000", .state = "R"};
  expectEdits({
      {"a booking moved before today", "3", {dayText(-1), dayText(20), "=", "=", "=", "=", "=", "="},
       {"L'arrivée ne peut être avant la date du jour, le " + dayText(0)}, 0,
       [] { StayFields s = kBooking; s.arrival = dayText(20); return s; }()},
      {"a booking moved to today", "3", {"J", "=", "=", "=", "=", "=", "="}, {}, 0,
       [] { StayFields s = kBooking; s.arrival = dayText(0); return s; }()},
      {"a stay in the house arriving tomorrow", "4", {dayText(1), dayText(-2), "=", "=", "=", "=", "=", "="},
       {"Le Client est déjà là : son arrivée ne peut être après le " + dayText(0)}, 1,
       [] { StayFields s = kInHouse; s.arrival = dayText(-2); return s; }()},
      {"a stay in the house leaving today", "4", {"=", "1", "2", "=", "=", "=", "=", "="},
       {"Le Client est déjà là : son départ ne peut être avant le " + dayText(1)}, 1,
       [] { StayFields s = kInHouse; s.nights = "2"; return s; }()},
  });
  // A late booking keeps its day, and its guest's name changes.
  SetUp();
  writeFile("sejour.txt", stayBytes(lateBooking));
  ScriptedConsole late;
  ASSERT_TRUE(edit(late, "3", {"=", "=", "=", "=", "Durand-Moreau", "=", "="}));
  StayFields renamed = lateBooking;
  renamed.surname = "Durand-Moreau";
  EXPECT_EQ(readFile("sejour.txt"), stayBytes(renamed));
}

// Another desk changes the file while the summary is shown: a stay that
// only moved is replaced where it is now, one changed is refused, and new
// nights another stay took meanwhile are refused.
TEST_F(StayEdit, WhatAnotherDeskChangedMeanwhileIsCheckedInTheStep) {
  StayFields longer = kBooking;
  longer.nights = "4";
  StayFields otherDesk = kBooking;
  otherDesk.phone = "0102";
  const std::string taking = stayBytes({.stay = "9", .room = "101", .arrival = dayText(13), .nights = "1"});
  const struct {
    const char* what;
    std::string otherFile, after, last;
  } cases[] = {
      {"the stay moved up", stayBytes(kInHouse) + stayBytes(kBooking), stayBytes(kInHouse) + stayBytes(longer),
       "edit-summary"},
      {"the stay changed", stayBytes(otherDesk), stayBytes(otherDesk), "stay-changed-meanwhile"},
      {"its new night taken", stays() + taking, stays() + taking, "room-taken-meanwhile"},
  };
  for (const auto& c : cases) {
    SetUp();
    MeddlingConsole console;
    console.atScreen = "edit-summary";
    console.meddle = [&] { writeFile("sejour.txt", c.otherFile); };
    ASSERT_TRUE(edit(console, "3", {"=", "4", "=", "=", "=", "=", "="})) << c.what;
    EXPECT_EQ(screenNames(console.screens()).back(), c.last) << c.what;
    EXPECT_EQ(readFile("sejour.txt"), c.after) << c.what;
  }
}

TEST_F(StayEdit, GivingUpOnAnyPageOrDecliningTheSummaryWritesNothing) {
  const std::string before = snapshot();
  const std::vector<std::string> answers = {dayText(20), "2", "1", "12", "Durand-Moreau", "Anne", "0102"};
  for (std::size_t page = 0; page <= answers.size(); ++page) {
    std::vector<std::string> typed(answers.begin(), answers.begin() + static_cast<std::ptrdiff_t>(page));
    if (page < answers.size()) typed.push_back("*");
    ScriptedConsole console;
    ASSERT_TRUE(edit(console, "3", typed, U'N')) << page;
    EXPECT_EQ(snapshot(), before) << page;
  }
}

}  // namespace
}  // namespace hotel::test
