#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "clients/register_client.h"
#include "files/register_step.h"
#include "support/days.h"
#include "support/room_fixture.h"
#include "support/scripted_console.h"
#include "support/screens.h"
#include "support/stay_fixture.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

// 101 sleeps two at 80 euros, 12 four at 49,90; 7 sleeps six but its price
// is in no euros; the second room 12 is no room a number finds.
const std::string kRooms = roomBytes("suite", "101", "2", "80") + roomBytes("double", "12", "4", "49,90") +
                           roomBytes("familiale", "7", "6", "80EUR") + roomBytes("annexe", "12", "6", "60");

// A guest in 101 from two days ago to tomorrow; the counter has given 5.
std::string martin() {
  return stayBytes({.stay = "5", .room = "101", .arrival = dayText(-2), .nights = "3", .rate = "8000"});
}

// A new stay's answers from its first night on, one line each: nights,
// guests, room, surname, first name, phone; then O on the summary and a
// key on the page of its number.
std::string newStay(const std::string& first, const std::string& room = "12", const std::string& nights = "3",
                    const std::string& guests = "2") {
  return first + "\n" + nights + "\n" + guests + "\n" + room + "\nDurand\nMarie Claire\n06 12 34 56 78\n";
}

StayFields durand(const std::string& number, const std::string& first, const std::string& state) {
  return {.stay = number, .surname = "Durand", .firstName = "Marie Claire", .phone = "06 12 34 56 78", .room = "12",
          .arrival = first, .nights = "3", .guests = "2", .rate = "4990", .state = state};
}

const ScreenGrid* lastShown(const ScriptedConsole& console, const std::string& name) {
  return lastNamed(console.screens(), name);
}

class Arrivals : public InTempDirectory {
 protected:
  void SetUp() override {
    InTempDirectory::SetUp();
    writeFile("init.ini", "6");
    writeFile("init.txt", "2");
    writeFile("chambre.txt", kRooms);
    writeFile("sejour.txt", martin());
    writeFile("sejour.num", "5");
  }

  static bool run(ScriptedConsole& console) { return runOperationOn(RegisterClient::run, console); }
  static std::vector<std::string> pages(const ScriptedConsole& console) { return pageNames(console.screens()); }
  static std::vector<std::string> alerts(const ScriptedConsole& console) { return redLines(console.screens()); }
};

TEST_F(Arrivals, ABookingForALaterDateIsBookedAtTheRoomsPriceNumberedOneMoreThanTheLast) {
  ScriptedConsole console;
  console.type(newStay(dayText(10))).press(U'o').press(U' ');
  ASSERT_TRUE(run(console));
  EXPECT_EQ(pages(console), (std::vector<std::string>{"expected-stays", "nights", "guests", "free-rooms", "surname",
                                                      "first-name", "phone", "summary", "stay-number"}));
  EXPECT_EQ(alerts(console), std::vector<std::string>{});
  EXPECT_EQ(readFile("sejour.txt"), martin() + stayBytes(durand("6", dayText(10), "R")));
  EXPECT_EQ(readFile("sejour.num"), "6");
  EXPECT_EQ(readFile("chambre.txt"), kRooms);
  EXPECT_EQ(readFile("init.txt"), "2");

  const ScreenGrid* summary = lastShown(console, "summary");
  ASSERT_NE(summary, nullptr);
  const std::pair<int, std::string> lines[] = {
      {5, "Durand"}, {6, "Marie Claire"}, {7, "06 12 34 56 78"}, {9, "12, double"}, {10, "2"},
      {11, dayText(10)}, {12, dayText(13)}, {13, "3 nuits x 49,90 €"}, {14, "149,70 €"},
  };
  for (const auto& [line, value] : lines) EXPECT_EQ(valueAfterLabel(pageLine(*summary, line)), value) << "line " << line;
  EXPECT_NE(pageLine(*summary, 3).find("Nouveau Séjour : réservation"), std::string::npos);
  EXPECT_NE(pageLine(console.screens().back(), 9).find("Le Séjour est enregistré sous le numéro 6"), std::string::npos);
  for (const ScreenGrid& grid : console.screens()) {
    EXPECT_EQ(grid.row(), kRows - 1);
    EXPECT_FALSE(grid.overflowed());
  }
}

TEST_F(Arrivals, AWalkInStartsTodayAndIsInTheHouse) {
  const std::string today = dayText(0);
  const std::string typed[] = {"J", "j", today, today.substr(0, 2) + "-" + today.substr(3, 2) + "-" + today.substr(6),
                               today.substr(0, 2) + "." + today.substr(3, 2) + "." + today.substr(6)};
  for (const std::string& first : typed) {
    SetUp();
    ScriptedConsole console;
    console.type(newStay(first)).press(U'O').press(U' ');
    ASSERT_TRUE(run(console)) << first;
    EXPECT_EQ(readFile("sejour.txt"), martin() + stayBytes(durand("6", today, "P"))) << first;
    const ScreenGrid* summary = lastShown(console, "summary");
    ASSERT_NE(summary, nullptr);
    EXPECT_NE(pageLine(*summary, 3).find("Nouveau Séjour : le Client arrive ce jour"), std::string::npos) << first;
  }
}

// The next number is one more than the largest ever given: the counter's,
// or the stay file's largest when the counter is missing; a number once
// given is never given again, even when its stay has gone.
TEST_F(Arrivals, TheStayNumberIsOneMoreThanTheLargestEverGiven) {
  const struct {
    const char* what;
    std::optional<std::string> counter;
    std::string number;
  } cases[] = {
      {"the counter's", "5", "6"},
      {"the stays since gone", "41", "42"},
      {"no counter: the stay file's largest", std::nullopt, "6"},
  };
  for (const auto& c : cases) {
    SetUp();
    if (c.counter) {
      writeFile("sejour.num", *c.counter);
    } else {
      std::filesystem::remove("sejour.num");
    }
    ScriptedConsole console;
    console.type(newStay(dayText(10))).press(U'o').press(U' ');
    ASSERT_TRUE(run(console)) << c.what;
    EXPECT_EQ(readFile("sejour.txt"), martin() + stayBytes(durand(c.number, dayText(10), "R"))) << c.what;
    EXPECT_EQ(readFile("sejour.num"), c.number) << c.what;
    EXPECT_NE(pageLine(console.screens().back(), 9).find("numéro " + c.number), std::string::npos) << c.what;
  }
}

TEST_F(Arrivals, TheLastStayNumberIsNeverGivenTwice) {
  writeFile("sejour.num", "99999999");
  const std::string before = snapshot();
  ScriptedConsole console;
  console.type(newStay(dayText(10))).press(U'o').press(U' ');
  ASSERT_TRUE(run(console));
  EXPECT_EQ(screenNames(console.screens()).back(), "no-stay-number-left");
  EXPECT_EQ(snapshot(), before);
}

// The first page: the booked stays expected today or earlier; typing one's
// number checks its guest in, after a one-key confirmation.
TEST_F(Arrivals, AnExpectedStaysNumberChecksItsGuestInAfterTheConfirmation) {
  const std::string late = stayBytes({.stay = "2", .surname = "Le Goff", .firstName = "Anne", .room = "7",
                                      .arrival = dayText(-1), .nights = "4", .rate = "", .state = "R"});
  const std::string later = stayBytes({.stay = "3", .surname = "Petit", .room = "12", .arrival = dayText(1),
                                       .nights = "1", .state = "R"});
  const std::string now = stayBytes({.stay = "4", .surname = "Bernard", .firstName = "Luc", .room = "12",
                                     .arrival = dayText(0), .nights = "1", .rate = "4990", .state = "R"});
  // Booked with dates no arrival wrote: expected on no day.
  const std::string unreadable =
      stayBytes({.stay = "6", .surname = "Faux", .room = "12", .arrival = "31/02/2026", .state = "R"});
  const std::string stays = martin() + now + later + late + unreadable;
  writeFile("sejour.txt", stays);
  const std::string before = snapshot();

  ScriptedConsole declined;
  // Neither the number of a stay in the house, nor one booked for later,
  // is listed: each is a search, of the phones here; no key but O and N
  // decides.
  declined.type("5\n3\n4\n").press(U'x').press(keys::enter).press(U'n');
  ASSERT_TRUE(run(declined));
  EXPECT_EQ(pages(declined), (std::vector<std::string>{"expected-stays", "confirm-arrival"}));
  EXPECT_EQ(alerts(declined), std::vector<std::string>{});
  EXPECT_EQ(snapshot(), before);
  // The late one first: by arrival.
  const ScreenGrid& list = declined.screens().front();
  EXPECT_EQ(pageLine(list, 4).substr(0, 70), " " + std::string("2        7       Le Goff              Anne                 ") +
                                                 dayText(-1));
  EXPECT_EQ(pageLine(list, 5).substr(0, 70), " " + std::string("4        12      Bernard              Luc                  ") +
                                                 dayText(0));
  EXPECT_EQ(pageLine(list, 6), std::string(76, ' '));
  EXPECT_NE(pageLine(list, 13).find("Nombre de Séjours attendus : 2"), std::string::npos);
  const ScreenGrid* confirm = lastShown(declined, "confirm-arrival");
  ASSERT_NE(confirm, nullptr);
  EXPECT_NE(pageLine(*confirm, 3).find("Arrivée du Séjour n° 4"), std::string::npos);
  EXPECT_EQ(valueAfterLabel(pageLine(*confirm, 9)), "12, double");
  EXPECT_EQ(valueAfterLabel(pageLine(*confirm, 14)), "49,90 €");

  for (const char32_t yes : {U'O', U'o'}) {
    writeFile("sejour.txt", stays);
    ScriptedConsole console;
    console.type("0004\n").press(yes);
    ASSERT_TRUE(run(console));
    std::string checkedIn = now;
    checkedIn.back() = 'P';
    EXPECT_EQ(readFile("sejour.txt"), martin() + checkedIn + later + late + unreadable);
    EXPECT_EQ(readFile("sejour.num"), "5");
  }
  // A late guest, with no price to show.
  ScriptedConsole lateGuest;
  lateGuest.type("2\n").press(U'O');
  ASSERT_TRUE(run(lateGuest));
  EXPECT_EQ(valueAfterLabel(pageLine(*lastShown(lateGuest, "confirm-arrival"), 14)), "sans prix");
  EXPECT_EQ(readFile("sejour.txt")->substr(3 * 93, 93).back(), 'P');
}

// Another desk changes the stay while its page is shown: one that only
// moved is checked in where it is now, one whose record changed is refused.
TEST_F(Arrivals, ACheckInOfAStayAnotherDeskChangedIsRefusedButOneThatMovedGoesIn) {
  const std::string booked = stayBytes({.stay = "7", .room = "12", .arrival = dayText(0), .nights = "2", .state = "R"});
  const std::string changed = stayBytes({.stay = "7", .room = "12", .arrival = dayText(0), .nights = "3", .state = "R"});
  std::string inHouse = booked;
  inHouse.back() = 'P';
  const struct {
    std::string otherDesk, after, last;
  } cases[] = {
      {booked, inHouse, "confirm-arrival"},
      {changed, changed, "stay-changed-meanwhile"},
      {"", "", "stay-changed-meanwhile"},
  };
  for (const auto& c : cases) {
    writeFile("sejour.txt", martin() + booked);
    MeddlingConsole console;
    console.atScreen = "confirm-arrival";
    console.meddle = [&] { writeFile("sejour.txt", c.otherDesk); };
    console.type("7\n").press(U'O').press(U' ');
    ASSERT_TRUE(run(console));
    EXPECT_EQ(screenNames(console.screens()).back(), c.last);
    EXPECT_EQ(readFile("sejour.txt"), c.after);
  }
}

// Each page refuses what it cannot take under its red line and asks again
// on the same page; the stay is then written as the right answers say.
// What is no answer of a list's page is a search (see the searches below).
TEST_F(Arrivals, EachWrongAnswerIsRefusedWithItsRedLineOnItsPage) {
  const std::string first = dayText(10);
  const std::string notADate = "Saisissez la date sous la forme JJ/MM/AAAA, par exemple " + dayText(0);
  const std::string nights = "Le nombre de nuits doit être compris entre 1 et 999";
  const std::string guests = "Le nombre de personnes doit être compris entre 1 et 99";
  const CalendarDate lastDay = [] {
    const CalendarDate later = kTestDay + std::chrono::years{3};
    return later.ok() ? later : CalendarDate{std::chrono::year_month_day_last{later.year(),
                                                                           std::chrono::month_day_last{later.month()}}};
  }();
  const std::string tooFar = dateText(dateOfDay(dayNumber(lastDay) + 1));
  const struct {
    std::string wrong;  // lines typed before the right ones of the page
    std::size_t page;   // 0 the date, then nights, guests, room, surname, first name, phone
    std::string redLine;
  } cases[] = {
      {dayText(-1), 0, "L'arrivée ne peut être avant la date du jour, le " + dayText(0)},
      {tooFar, 0, "L'arrivée ne peut être après le " + dateText(lastDay) + ", trois ans après ce jour"},
      {"31/04/2027", 0, "Cette date n'existe pas : 31/04/2027"},
      {"29.02.2027", 0, "Cette date n'existe pas : 29.02.2027"},
      {"1/3/27", 0, notADate},
      {"12.3", 0, notADate},
      {"0", 1, nights},
      {"1000", 1, nights},
      {"-3", 1, nights},
      {"3 4", 1, nights},
      {"0", 2, guests},
      {"100", 2, guests},
      {"2 personnes", 2, guests},
      {"7", 3, "Cette Chambre n'a pas de prix en euros : elle ne peut être choisie"},
      {"", 4, "Une réponse vide n'est pas un nom : veuillez le saisir"},
      {"   ", 5, "Une réponse vide n'est pas un nom : veuillez le saisir"},
      {"", 6, "Une réponse vide n'est pas un téléphone : veuillez le saisir"},
  };
  const std::vector<std::string> right = {first, "3", "2", "12", "Durand", "Marie Claire", "06 12 34 56 78"};
  for (const auto& c : cases) {
    SetUp();
    std::string typed;
    for (std::size_t page = 0; page < right.size(); ++page) {
      if (page == c.page) typed += c.wrong + "\n";
      typed += right[page] + "\n";
    }
    ScriptedConsole console;
    console.type(typed).press(U'o').press(U' ');
    ASSERT_TRUE(run(console)) << c.wrong;
    EXPECT_EQ(alerts(console), std::vector<std::string>{c.redLine}) << c.wrong;
    EXPECT_EQ(readFile("sejour.txt"), martin() + stayBytes(durand("6", first, "R"))) << c.wrong;
  }
  // The last day three years ahead is still one to book.
  SetUp();
  ScriptedConsole last;
  last.type(newStay(dateText(lastDay))).press(U'o').press(U' ');
  ASSERT_TRUE(run(last));
  EXPECT_EQ(alerts(last), std::vector<std::string>{});
  EXPECT_EQ(readFile("sejour.txt"), martin() + stayBytes(durand("6", dateText(lastDay), "R")));
}

// The room page lists the rooms a number finds that no other stay holds on
// any of the new stay's nights, and that sleep its guests; a room typed
// that is not listed is refused with the reason.
TEST_F(Arrivals, TheRoomPageListsOnlyTheRoomsFreeEveryNightThatSleepTheGuests) {
  const std::string first = dayText(10);
  const auto inTwelve = [](int from, const char* nights) {
    return stayBytes({.stay = "3", .surname = "Autre", .room = "12", .arrival = dayText(from), .nights = nights,
                      .state = "R"});
  };
  const std::string notFree = "Cette Chambre n'est pas libre pour toutes ces nuits";
  const struct {
    const char* what;
    std::string stays;
    std::string guests;
    std::vector<std::string> listed;
    std::string redLine;  // typing 12
  } cases[] = {
      {"no other stay", "", "2", {"101", "12", "7"}, ""},
      {"one leaving the morning it arrives", inTwelve(7, "3"), "2", {"101", "12", "7"}, ""},
      {"one arriving the morning it leaves", inTwelve(13, "2"), "2", {"101", "12", "7"}, ""},
      {"one holding its first night", inTwelve(8, "3"), "2", {"101", "7"}, notFree},
      {"one holding its last night", inTwelve(12, "1"), "2", {"101", "7"}, notFree},
      {"one holding every night and more", inTwelve(0, "30"), "2", {"101", "7"}, notFree},
      {"one with dates no arrival wrote", stayBytes({.stay = "3", .room = "12", .arrival = "31/02/2026"}), "2",
       {"101", "12", "7"}, ""},
      {"more guests than 101 and 12 sleep", "", "5", {"7"}, "Cette Chambre reçoit au plus 4 personnes"},
  };
  for (const auto& c : cases) {
    SetUp();
    writeFile("sejour.txt", martin() + c.stays);
    ScriptedConsole console;
    console.type(first + "\n3\n" + c.guests + "\n12\n*\n");
    ASSERT_TRUE(run(console)) << c.what;
    const ScreenGrid* list = lastShown(console, "free-rooms");
    ASSERT_NE(list, nullptr) << c.what;
    std::vector<std::string> listed;
    for (int line = 4; line <= 10; ++line) {
      const std::string number = valueAfterLabel(":" + pageLine(*list, line).substr(0, 7));
      if (!number.empty()) listed.push_back(number);
    }
    EXPECT_EQ(listed, c.listed) << c.what;
    EXPECT_EQ(alerts(console), c.redLine.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.redLine})
        << c.what;
  }
  // The columns, the room priced in no euros said not to be one to choose.
  ScriptedConsole console;
  console.type(first + "\n3\n2\n*\n");
  ASSERT_TRUE(run(console));
  const ScreenGrid& list = *lastShown(console, "free-rooms");
  EXPECT_EQ(pageLine(list, 3), " Numéro Type                 Capacité Prix" + std::string(34, ' '));
  EXPECT_EQ(pageLine(list, 4), " 101    suite                2        80,00 €" + std::string(31, ' '));
  EXPECT_EQ(pageLine(list, 5), " 12     double               4        49,90 €" + std::string(31, ' '));
  EXPECT_EQ(pageLine(list, 6), " 7      familiale            6        80EUR        ne peut être choisie     ");
  EXPECT_NE(pageLine(list, 16).find("Chambres libres du " + first + " au " + dayText(13) + " pour 2 personnes"),
            std::string::npos);
}

// A room that sleeps no one more, and one that is free for no night:
// nothing to choose, so the names are never asked.
TEST_F(Arrivals, WithNoRoomFreeAndLargeEnoughANoticeComesBeforeTheNames) {
  const std::string allTaken = stayBytes({.stay = "2", .room = "12", .arrival = dayText(0), .nights = "30"}) +
                               stayBytes({.stay = "3", .room = "7", .arrival = dayText(2), .nights = "30"});
  const struct {
    const char* what;
    std::string stays, guests;
  } cases[] = {
      {"seven guests", martin(), "7"},
      {"every room taken", martin() + allTaken, "1"},
  };
  for (const auto& c : cases) {
    SetUp();
    writeFile("sejour.txt", c.stays);
    const std::string before = snapshot();
    ScriptedConsole console;
    console.type(dayText(0) + "\n3\n" + c.guests + "\n").press(U' ');
    ASSERT_TRUE(run(console)) << c.what;
    EXPECT_EQ(pages(console), (std::vector<std::string>{"expected-stays", "nights", "guests", "no-room-for-stay"}))
        << c.what;
    EXPECT_EQ(snapshot(), before) << c.what;
  }
}

// What another desk does while the summary is shown is checked in the
// step that writes the stay: a stay it took in the room for one of the
// nights, its change or removal of the room.
TEST_F(Arrivals, WhatAnotherDeskDidToTheRoomMeanwhileIsRefusedInTheStepThatWouldWrite) {
  const std::string taken = stayBytes({.stay = "6", .surname = "Autre", .room = "12", .arrival = dayText(12),
                                       .nights = "5", .state = "R"});
  const std::string touching = stayBytes({.stay = "6", .surname = "Autre", .room = "12", .arrival = dayText(13),
                                          .nights = "5", .state = "R"});
  const std::string repriced = roomBytes("suite", "101", "2", "80") + roomBytes("double", "12", "4", "55") +
                               kRooms.substr(2 * 47);
  const struct {
    const char* what;
    std::string file, bytes;
    std::string notice;  // none: written after the other desk's stay
  } cases[] = {
      {"a stay for one of its nights", "sejour.txt", martin() + taken, "room-taken-meanwhile"},
      {"a stay from its departure on", "sejour.txt", martin() + touching, ""},
      {"a new price", "chambre.txt", repriced, "changed-meanwhile"},
      {"the room removed", "chambre.txt", kRooms.substr(0, 47) + kRooms.substr(2 * 47), "changed-meanwhile"},
  };
  for (const auto& c : cases) {
    SetUp();
    MeddlingConsole console;
    console.atScreen = "summary";
    console.meddle = [&] {
      writeFile(c.file, c.bytes);
      if (c.file == "sejour.txt") writeFile("sejour.num", "6");
    };
    console.type(newStay(dayText(10))).press(U'o').press(U' ');
    ASSERT_TRUE(run(console)) << c.what;
    if (c.notice.empty()) {
      EXPECT_EQ(readFile("sejour.txt"), c.bytes + stayBytes(durand("7", dayText(10), "R"))) << c.what;
      EXPECT_EQ(readFile("sejour.num"), "7") << c.what;
    } else {
      EXPECT_EQ(screenNames(console.screens()).back(), c.notice) << c.what;
      EXPECT_EQ(readFile("sejour.txt"), c.file == "sejour.txt" ? c.bytes : martin()) << c.what;
    }
  }
}

// Two desks book the same room for the same nights: the second to confirm
// finds the first's stay in the step that would write its own.
TEST_F(Arrivals, TwoDesksBookingOneRoomForOneNightTheSecondToConfirmIsRefused) {
  MeddlingConsole first;
  first.atScreen = "summary";
  first.meddle = [] {
    ScriptedConsole second;
    second.type(newStay(dayText(11), "12", "1")).press(U'o').press(U' ');
    runOperationOn(RegisterClient::run, second);
  };
  first.type(newStay(dayText(10))).press(U'o').press(U' ');
  ASSERT_TRUE(run(first));
  EXPECT_EQ(screenNames(first.screens()).back(), "room-taken-meanwhile");
  StayFields second = durand("6", dayText(11), "R");
  second.nights = "1";
  EXPECT_EQ(readFile("sejour.txt"), martin() + stayBytes(second));
  EXPECT_EQ(readFile("sejour.num"), "6");
}

// A text longer than its field is cut at a whole character; the summary
// says so before anything is written.
TEST_F(Arrivals, TheSummarySaysEachTextCutToItsField) {
  ScriptedConsole console;
  console.type(dayText(10) + "\n3\n2\n12\n  Éléonore de Saintété  \nMarie\n+33 6 12 34 56 78 90\n").press(U'o');
  console.press(U' ');
  ASSERT_TRUE(run(console));
  const ScreenGrid* summary = lastShown(console, "summary");
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(valueAfterLabel(pageLine(*summary, 5)), "Éléonore de Saint");
  EXPECT_EQ(valueAfterLabel(pageLine(*summary, 7)), "+33 6 12 34 56");
  EXPECT_EQ(redLines({*summary}), (std::vector<std::string>{
                                      "Le nom est trop long : il est enregistré coupé, comme ci-dessus",
                                      "Le téléphone est trop long : il est enregistré coupé, comme ci-dessus"}));
  StayFields cut = durand("6", dayText(10), "R");
  cut.surname = "Éléonore de Saint";
  cut.firstName = "Marie";
  // Fifteen bytes, the space after the last digits among them.
  cut.phone = "+33 6 12 34 56 ";
  EXPECT_EQ(readFile("sejour.txt"), martin() + stayBytes(cut));
}

// P on the room page shows the planning from the stay's first night, where
// Martin's nights in 101 can be seen; * comes back to the same room page.
TEST_F(Arrivals, TheRoomPageOpensThePlanningFromTheStaysFirstNight) {
  ScriptedConsole console;
  console.type(dayText(0) + "\n3\n2\nP\n*\n*\n");
  ASSERT_TRUE(run(console));
  EXPECT_EQ(pages(console), (std::vector<std::string>{"expected-stays", "nights", "guests", "free-rooms", "planning",
                                                      "free-rooms"}));
  const ScreenGrid* planning = lastShown(console, "planning");
  ASSERT_NE(planning, nullptr);
  EXPECT_NE(pageLine(*planning, 1).find("Planning des Chambres du " + dayText(0)), std::string::npos);
  EXPECT_NE(pageLine(*lastShown(console, "free-rooms"), 17).find("Tapez P pour voir le planning"), std::string::npos);
}

TEST_F(Arrivals, GivingUpOnAnyPageOrDecliningTheSummaryWritesNothing) {
  const std::string before = snapshot();
  const std::vector<std::string> right = {dayText(10), "3", "2", "12", "Durand", "Marie Claire", "06 12 34 56 78"};
  for (std::size_t page = 0; page <= right.size(); ++page) {
    ScriptedConsole console;
    for (std::size_t at = 0; at < page; ++at) console.type(right[at] + "\n");
    if (page < right.size()) {
      console.type("*\n");
    } else {
      console.press(U'N');
    }
    ASSERT_TRUE(run(console)) << page;
    EXPECT_EQ(snapshot(), before) << page;
  }
}

// The counter is read only by the step that writes the stay.
TEST_F(Arrivals, AStepThatFailsShowsWhyAndWritesNothing) {
  std::filesystem::remove("sejour.num");
  std::filesystem::create_directory("sejour.num");
  ScriptedConsole console;
  console.type(newStay(dayText(10))).press(U'o').press(U' ');
  ASSERT_TRUE(run(console));
  EXPECT_EQ(alerts(console).front(), "Le registre n'a pas pu être écrit : fichier non ordinaire");
  EXPECT_EQ(pages(console).back(), "not-written");
  EXPECT_EQ(readFile("sejour.txt"), martin());
}

// A list's page as it stands: where it is, its count or its search, and
// the numbers of the rows it shows.
struct ListShown {
  std::string position;
  std::vector<std::string> numbers;
  bool operator==(const ListShown&) const = default;
  friend void PrintTo(const ListShown& shown, std::ostream* out) {
    *out << shown.position << " |";
    for (const std::string& number : shown.numbers) *out << " " << number;
  }
};

ListShown listShown(const ScreenGrid& grid) {
  ListShown shown;
  for (int line = 4; line <= 11; ++line) {
    const std::string number = valueAfterLabel(":" + pageLine(grid, line).substr(0, 7));
    if (!number.empty()) shown.numbers.push_back(number);
  }
  const std::string position = pageLine(grid, 13);
  shown.position = position.substr(position.find_first_not_of(' '));
  shown.position.erase(shown.position.find_last_not_of(' ') + 1);
  return shown;
}

// The page as each answer left it, once each.
std::vector<ListShown> listsShown(const ScriptedConsole& console, const std::string& name) {
  std::vector<ListShown> lists;
  for (const ScreenGrid& grid : console.screens()) {
    if (screenName(grid) != name) continue;
    if (lists.empty() || !(lists.back() == listShown(grid))) lists.push_back(listShown(grid));
  }
  return lists;
}

std::string searched(const std::string& typed, int found, int of) {
  return "Page 1 sur 1                         Recherche « " + typed + " » : " + std::to_string(found) + " sur " +
         std::to_string(of);
}

class ExpectedStaysSearch : public Arrivals {
 protected:
  void SetUp() override {
    Arrivals::SetUp();
    writeFile("sejour.txt",
              martin() +
                  stayBytes({.stay = "2", .surname = "Lefèvre", .firstName = "Anne Marie", .phone = "06 12 34 46 79",
                             .room = "7", .arrival = dayText(-1), .nights = "4", .state = "R"}) +
                  stayBytes({.stay = "4", .surname = "Çelik", .firstName = "Ayşe", .phone = "0700 11", .room = "12",
                             .arrival = dayText(0), .nights = "1", .rate = "4990", .state = "R"}) +
                  stayBytes({.stay = "8", .surname = "Petit", .firstName = "Léa", .phone = "0612", .room = "12",
                             .arrival = dayText(1), .nights = "1", .state = "R"}) +
                  stayBytes({.stay = "9", .surname = "Martin", .firstName = "Léa", .phone = "0612", .room = "101",
                             .arrival = dayText(0), .nights = "1", .state = "R"}));
  }
};

// What is neither a date's form, J, a listed stay's number nor * searches
// the listed stays by surname, first name and phone, ignoring case and
// accents; the stays booked for later and those in the house are not
// listed, so never found.
TEST_F(ExpectedStaysSearch, AnAnswerThatIsNoDateNorListedNumberSearchesTheListedStays) {
  const struct {
    std::string typed;
    int found;
    std::vector<std::string> numbers;
  } cases[] = {
      {"lefevre", 1, {"2"}},
      {"LEFÈVRE", 1, {"2"}},
      {"celik", 1, {"4"}},
      {"AYSE", 1, {"4"}},
      {"lea", 1, {"9"}},
      {"anne marie", 1, {"2"}},
      {"0612", 1, {"9"}},
      {"06 12", 1, {"2"}},
      {"0700", 1, {"4"}},
      {"e", 3, {"2", "4", "9"}},
      {"petit", 0, {}},
      {"8", 0, {}},
      {"5", 0, {}},
      {"demain", 0, {}},
  };
  for (const auto& c : cases) {
    ScriptedConsole console;
    console.type(c.typed + "\n*\n");
    ASSERT_TRUE(run(console)) << c.typed;
    EXPECT_EQ(alerts(console), std::vector<std::string>{}) << c.typed;
    const std::vector<ListShown> lists = listsShown(console, "expected-stays");
    ASSERT_EQ(lists.size(), 2u) << c.typed;
    EXPECT_EQ(lists[0].numbers, (std::vector<std::string>{"2", "4", "9"})) << c.typed;
    EXPECT_EQ(lists[1].position, searched(c.typed, c.found, 3)) << c.typed;
    EXPECT_EQ(lists[1].numbers, c.numbers) << c.typed;
  }
}

// Inside a search a listed stay's number still checks its guest in, a
// date still starts a new stay, a wrong date is refused on the search's
// page, and an empty answer shows the whole list again.
TEST_F(ExpectedStaysSearch, InsideASearchTheAnswersAreTheListsAndAnEmptyOneShowsAllAgain) {
  const std::string whole = "Page 1 sur 1                         Nombre de Séjours attendus : 3";
  ScriptedConsole cleared;
  cleared.type("martin\n\n*\n");
  ASSERT_TRUE(run(cleared));
  const std::vector<ListShown> lists = listsShown(cleared, "expected-stays");
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_EQ(lists[1], (ListShown{searched("martin", 1, 3), {"9"}}));
  EXPECT_EQ(lists[2], (ListShown{whole, {"2", "4", "9"}}));

  // Stay 2 is not among the search's rows, yet is listed.
  ScriptedConsole checkedIn;
  checkedIn.type("celik\n0002\n").press(U'O');
  ASSERT_TRUE(run(checkedIn));
  EXPECT_EQ(pages(checkedIn), (std::vector<std::string>{"expected-stays", "confirm-arrival"}));
  EXPECT_EQ(StayRecord::fromBytes(readFile("sejour.txt")->substr(StayRecord::kSize, StayRecord::kSize))
                .text(StayField::state),
            "P");

  SetUp();
  ScriptedConsole refused;
  refused.type("celik\n31/04/2027\n*\n");
  ASSERT_TRUE(run(refused));
  EXPECT_EQ(alerts(refused), std::vector<std::string>{"Cette date n'existe pas : 31/04/2027"});
  EXPECT_EQ(listShown(refused.screens().back()), (ListShown{searched("celik", 1, 3), {"4"}}));

  ScriptedConsole booked;
  booked.type("celik\n" + dayText(10) + "\n*\n");
  ASSERT_TRUE(run(booked));
  EXPECT_EQ(pages(booked), (std::vector<std::string>{"expected-stays", "nights"}));
}

// A listed stay that another desk checks in while the list is shown is
// refused under its red line, and the list shown again without it.
TEST_F(ExpectedStaysSearch, AListedStayCheckedInMeanwhileIsRefused) {
  MeddlingConsole console;
  console.atScreen = "expected-stays";
  console.meddle = [&] {
    std::string stays = *readFile("sejour.txt");
    stays[2 * StayRecord::kSize + StayRecord::kSize - 1] = 'P';
    writeFile("sejour.txt", stays);
  };
  console.type("4\n*\n");
  ASSERT_TRUE(run(console));
  EXPECT_EQ(alerts(console), std::vector<std::string>{"Aucun Séjour attendu ne porte ce numéro"});
  EXPECT_EQ(listShown(console.screens().back()).numbers, (std::vector<std::string>{"2", "9"}));
}

// The room page: what is no registered room's number nor one of its short
// answers searches the listed rooms by type, ignoring case and accents.
TEST_F(Arrivals, TheRoomPageSearchesTheListedRoomsByType) {
  writeFile("chambre.txt", kRooms + roomBytes("Élégance", "14", "2", "90") +
                               roomBytes("DOUBLE supérieure", "15", "3", "70") + roomBytes("double", "16", "2", "50"));
  // 16 is taken for the nights: not listed, so never found.
  writeFile("sejour.txt", martin() + stayBytes({.stay = "6", .room = "16", .arrival = dayText(9), .nights = "5"}));
  const std::string toRoomPage = dayText(10) + "\n3\n2\n";
  const struct {
    std::string typed;
    int found;
    std::vector<std::string> numbers;
  } cases[] = {
      {"double", 2, {"12", "15"}},
      {"SUPERIEURE", 1, {"15"}},
      {"élégance", 1, {"14"}},
      {"ELEGANCE", 1, {"14"}},
      {"double sup", 1, {"15"}},
      {"chalet", 0, {}},
      {"999", 0, {}},
      {"12 3", 0, {}},
  };
  const std::vector<std::string> all = {"101", "12", "7", "14", "15"};
  for (const auto& c : cases) {
    ScriptedConsole console;
    console.type(toRoomPage + c.typed + "\n*\n");
    ASSERT_TRUE(run(console)) << c.typed;
    EXPECT_EQ(alerts(console), std::vector<std::string>{}) << c.typed;
    const std::vector<ListShown> lists = listsShown(console, "free-rooms");
    ASSERT_EQ(lists.size(), 2u) << c.typed;
    EXPECT_EQ(lists[0].numbers, all) << c.typed;
    EXPECT_EQ(lists[1].position, searched(c.typed, c.found, 5)) << c.typed;
    EXPECT_EQ(lists[1].numbers, c.numbers) << c.typed;
  }
  // An empty answer shows them all again; a room's number chooses inside a
  // search, one not listed told why, the search kept.
  ScriptedConsole console;
  console.type(toRoomPage + "double\n\nelegance\n16\n101\nDurand\nMarie Claire\n06 12 34 56 78\n").press(U'o');
  console.press(U' ');
  ASSERT_TRUE(run(console));
  const std::vector<ListShown> lists = listsShown(console, "free-rooms");
  ASSERT_EQ(lists.size(), 4u);
  EXPECT_EQ(lists[2], (ListShown{"Page 1 sur 1                         Nombre de Chambres libres : 5", all}));
  EXPECT_EQ(lists[3], (ListShown{searched("elegance", 1, 5), {"14"}}));
  EXPECT_EQ(alerts(console), std::vector<std::string>{"Cette Chambre n'est pas libre pour toutes ces nuits"});
  EXPECT_EQ(StayRecord::fromBytes(readFile("sejour.txt")->substr(2 * StayRecord::kSize)).text(StayField::room),
            "101");
}

}  // namespace
}  // namespace hotel::test
