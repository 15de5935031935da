#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "desk/room_list.h"
#include "files/calendar.h"
#include "support/failing_file_layer.h"
#include "support/numbered_hotel.h"
#include "support/room_fixture.h"
#include "support/screens.h"
#include "support/scripted_console.h"
#include "support/stay_fixture.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

using namespace std::chrono_literals;

constexpr ListText kQuestion[] = {{8, "Veuillez saisir le numéro de la chambre"}};

std::string padded(std::string text) {
  std::size_t cells = 0;
  for (unsigned char byte : text) cells += (byte & 0xC0) != 0x80;
  return text + std::string(76 - cells, ' ');
}

// A row of the list as it must stand: number, type, capacity, price,
// tonight, tonight's surname and the next arrival, each at its column.
std::string row(const std::vector<std::string>& values) {
  static constexpr std::size_t kPositions[] = {1, 8, 20, 29, 35, 43, 58};
  std::string text;
  std::size_t cells = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i].empty()) continue;
    text += std::string(kPositions[i] - cells, ' ') + values[i];
    cells = kPositions[i];
    for (unsigned char byte : values[i]) cells += (byte & 0xC0) != 0x80;
  }
  return padded(text);
}

// A night from today on, as the stay file stores its date.
std::string night(int fromToday) { return dateText(dateOfDay(dayNumber(kTestDay) + fromToday)); }

class RoomListTest : public InTempDirectory {
 protected:
  // The rooms a search leaves and where the list stands, on the page shown
  // last: the typed answers end with the give-up.
  static std::pair<std::string, std::vector<std::string>> searched(const std::vector<std::string>& rooms, const std::string& typed) {
    std::string file;
    for (std::size_t at = 0; at < rooms.size(); ++at) file += roomBytes(rooms[at], std::to_string(at + 1), "2", "80");
    writeFile("chambre.txt", file);
    ScriptedConsole console;
    console.type(typed + "*\n");
    std::size_t page = 0;
    EXPECT_EQ(RoomList::ask(console, kTestMoment, kQuestion, page), std::nullopt) << typed;
    const ScreenGrid& grid = console.screens().back();
    std::vector<std::string> numbers;
    for (int line = 4; line <= 11; ++line) {
      const std::string number = pageLine(grid, line).substr(1, 6);
      if (number.find_first_not_of(' ') != std::string::npos) numbers.push_back(number.substr(0, number.find(' ')));
    }
    const std::string position = pageLine(grid, 13);
    return {position.substr(3, position.find_last_not_of(' ') - 2), numbers};
  }
};

TEST_F(RoomListTest, ShowsTheRoomsAsStoredInFileOrderWithoutTheTrailingPiece) {
  std::string file;
  for (int n = 1; n <= 12; ++n) file += roomBytes("suite", std::to_string(100 + n), "2", "80");
  // A hand edit: bytes after the number's zero are not part of it, and a
  // type of full width runs into the number with no terminator.
  std::string odd = roomBytes(std::string(20, 't'), "7", "99", "99999");
  odd[22] = 'x';
  file += odd + "short piece";
  writeFile("chambre.txt", file);

  ScriptedConsole console;
  console.type("+\n7\n");
  std::size_t page = 0;
  EXPECT_EQ(RoomList::ask(console, kTestMoment, kQuestion, page), "7");
  EXPECT_EQ(page, 1u);
  const ScreenGrid& first = console.screens().at(0);
  EXPECT_EQ(pageLine(first, 3), padded(" Numéro Type        Capacité Prix  Ce soir Client         Prochaine arrivée"));
  EXPECT_EQ(pageLine(first, 4), row({"101", "suite", "2", "80", "libre"}));
  EXPECT_EQ(pageLine(first, 11), row({"108", "suite", "2", "80", "libre"}));
  EXPECT_EQ(pageLine(first, 13), padded("   Page 1 sur 2" + std::string(25, ' ') + "Nombre de Chambres : 13"));
  const ScreenGrid& second = console.screens().at(2);
  EXPECT_EQ(pageLine(second, 7), row({"112", "suite", "2", "80", "libre"}));
  EXPECT_EQ(pageLine(second, 8), row({"7", "tttttttttt…", "99", "99999", "libre"}));
  EXPECT_EQ(pageLine(second, 9), padded(""));
}

TEST_F(RoomListTest, NoRoomFileIsAnEmptyList) {
  ScriptedConsole console;
  console.type("*\n");
  std::size_t page = 4;
  EXPECT_EQ(RoomList::ask(console, kTestMoment, kQuestion, page), std::nullopt);
  EXPECT_EQ(page, 0u);
  EXPECT_EQ(pageLine(console.screens().at(0), 4), padded(""));
  EXPECT_EQ(pageLine(console.screens().at(0), 13),
            padded("   Page 1 sur 1" + std::string(25, ' ') + "Nombre de Chambres : 0"));
}

// Tonight's stay, in the house or only booked, and the next arrival booked
// after tonight; stays of a number are its first room's, and a stay file
// edited by hand may hold dates that are none.
TEST_F(RoomListTest, ShowsEachRoomsStayTonightOrThatItIsFreeAndItsNextArrival) {
  writeFile("chambre.txt", roomBytes("suite", "12", "2", "80") + roomBytes("double", "7", "1", "50") +
                               roomBytes("classique", "12", "3", "60") + roomBytes("simple", "3", "1", "40") +
                               roomBytes("suite-junior-deluxe", "5", "3", "140") + roomBytes("double", "8", "2", "95"));
  writeFile("sejour.txt",
            stayBytes({.stay = "1", .surname = "Dupont-de-la-Martinière", .room = "12", .arrival = night(-1),
                       .nights = "3"}) +
                stayBytes({.stay = "2", .surname = "Le Goff", .room = "12", .arrival = night(9), .state = "R"}) +
                stayBytes({.stay = "3", .surname = "Lefèvre", .room = "12", .arrival = night(5), .state = "R"}) +
                stayBytes({.stay = "4", .surname = "Martin", .room = "7", .arrival = night(0), .state = "R"}) +
                // Left this morning; booked again in ten days, and a stay
                // in the house that a hand edit dated later.
                stayBytes({.stay = "5", .room = "3", .arrival = night(-3), .nights = "3"}) +
                stayBytes({.stay = "6", .room = "3", .arrival = night(10), .state = "R"}) +
                stayBytes({.stay = "7", .room = "3", .arrival = night(4)}) +
                stayBytes({.stay = "8", .room = "5", .arrival = "31/02/2026", .state = "R"}) +
                stayBytes({.stay = "9", .room = "5", .arrival = night(2), .nights = "abc", .state = "R"}) +
                stayBytes({.stay = "10", .surname = "", .room = "8", .arrival = night(0), .nights = "1"}) +
                stayBytes({.stay = "11", .surname = "Ailleurs", .room = "99", .arrival = night(0)}));
  ScriptedConsole console;
  console.type("*\n");
  std::size_t page = 0;
  RoomList::ask(console, kTestMoment, kQuestion, page);
  const ScreenGrid& grid = console.screens().at(0);
  EXPECT_EQ(pageLine(grid, 4), row({"12", "suite", "2", "80", "présent", "Dupont-de-la-…", night(5)}));
  EXPECT_EQ(pageLine(grid, 5), row({"7", "double", "1", "50", "réservé", "Martin"}));
  EXPECT_EQ(pageLine(grid, 6), row({"12", "classique", "3", "60", "libre"}));
  EXPECT_EQ(pageLine(grid, 7), row({"3", "simple", "1", "40", "libre", "", night(10)}));
  EXPECT_EQ(pageLine(grid, 8), row({"5", "suite-juni…", "3", "140", "libre"}));
  EXPECT_EQ(pageLine(grid, 9), row({"8", "double", "2", "95", "présent", "?"}));
  EXPECT_EQ(pageLine(grid, 10), padded(""));
  for (int line = 1; line <= 20; ++line) {
    EXPECT_EQ(grid.at(line + 2, 2).ch, U' ') << line;
    EXPECT_EQ(grid.at(line + 2, 77).ch, U' ') << line;
  }
}

TEST_F(RoomListTest, AStayIsShownInTheFirstRoomOfItsNumberOnly) {
  std::string rooms;
  for (int n = 1; n <= 14; ++n) rooms += roomBytes("suite", n == 12 ? "3" : std::to_string(n), "2", "80");
  writeFile("chambre.txt", rooms);
  writeFile("sejour.txt", stayBytes({.surname = "Lefèvre", .room = "3", .arrival = night(0)}) +
                              stayBytes({.stay = "2", .room = "3", .arrival = night(3), .state = "R"}));
  ScriptedConsole console;
  console.type("+\n1\n");
  std::size_t page = 0;
  RoomList::ask(console, kTestMoment, kQuestion, page);
  EXPECT_EQ(pageLine(console.screens().at(0), 6), row({"3", "suite", "2", "80", "présent", "Lefèvre", night(3)}));
  EXPECT_EQ(pageLine(console.screens().at(2), 7), row({"3", "suite", "2", "80", "libre"}));
}

// A list that offers the planning opens it for P or p, and shows the same
// page again after it; one that does not takes P as a search, and P with
// a number is a page on both.
TEST_F(RoomListTest, TheAnswerPOpensThePlanningAndComesBackToTheSamePage) {
  std::string rooms;
  for (int n = 1; n <= 20; ++n) rooms += roomBytes("suite", std::to_string(n), "2", "80");
  writeFile("chambre.txt", rooms);
  for (const char* key : {"P", "p"}) {
    ScriptedConsole console;
    console.type(std::string("+\n") + key + "\n>\n*\n7\n");
    std::size_t page = 0;
    EXPECT_EQ(RoomList::ask(console, kTestMoment, kQuestion, page, {}, true), "7");
    EXPECT_EQ(pageNames(console.screens()), (std::vector<std::string>{"room-list", "planning", "room-list"}));
    EXPECT_EQ(page, 1u);
    EXPECT_EQ(pageLine(console.screens().front(), 16), padded(std::string(6, ' ') + std::string(RoomList::kPlanningHint)));
    EXPECT_EQ(pageLine(console.screens().back(), 4), row({"9", "suite", "2", "80", "libre"}));
  }
  for (const bool planning : {false, true}) {
    ScriptedConsole console;
    console.type("P3\n*\n");
    std::size_t page = 0;
    EXPECT_EQ(RoomList::ask(console, kTestMoment, kQuestion, page, {}, planning), std::nullopt);
    EXPECT_EQ(pageNames(console.screens()), (std::vector<std::string>{"room-list"})) << planning;
    EXPECT_EQ(page, 2u) << planning;
  }
  ScriptedConsole console;
  console.type("P\n*\n");
  std::size_t page = 0;
  EXPECT_EQ(RoomList::ask(console, kTestMoment, kQuestion, page), std::nullopt);
  for (int line = 1; line <= 20; ++line) {
    EXPECT_EQ(pageLine(console.screens().front(), line).find("planning"), std::string::npos) << line;
  }
  EXPECT_EQ(pageLine(console.screens().front(), 16), padded(std::string(11, ' ') + std::string(RoomList::kSearchHint)));
  EXPECT_EQ(pageLine(console.screens().back(), 13),
            padded("   Page 1 sur 1" + std::string(25, ' ') + "Recherche « P » : 0 sur 20"));
}

TEST_F(RoomListTest, AnAnswerThatIsNoRoomsNumberSearchesTheTypesIgnoringCaseAndAccents) {
  const std::vector<std::string> rooms = {"Suite", "suite junior", "Chambre élégante", "double", "ÉLÉGANCE", "Double"};
  const struct {
    std::string typed;
    std::string position;
    std::vector<std::string> numbers;
  } cases[] = {
      {"suite\n", "Page 1 sur 1                         Recherche « suite » : 2 sur 6", {"1", "2"}},
      {"SUITE\n", "Page 1 sur 1                         Recherche « SUITE » : 2 sur 6", {"1", "2"}},
      {"elegan\n", "Page 1 sur 1                         Recherche « elegan » : 2 sur 6", {"3", "5"}},
      {"Élégante\n", "Page 1 sur 1                         Recherche « Élégante » : 1 sur 6", {"3"}},
      // A search too long for its column is cut and marked, the counts
      // whole, and the frame's neighbour column left blank.
      {"suite ju\n", "Page 1 sur 1                         Recherche « suite ju » : 1 sur 6", {"2"}},
      {"suite junior\n", "Page 1 sur 1                         Recherche « suite juni… » : 1 sur 6", {"2"}},
      {"suite junior de luxe\n", "Page 1 sur 1                         Recherche « suite juni… » : 0 sur 6", {}},
      {"triple\n", "Page 1 sur 1                         Recherche « triple » : 0 sur 6", {}},
      // A number no room has is a search too; the rooms' numbers are not searched.
      {"9\n", "Page 1 sur 1                         Recherche « 9 » : 0 sur 6", {}},
      // The empty answer shows every room again; a new search replaces the last.
      {"double\n\n", "Page 1 sur 1                         Nombre de Chambres : 6", {"1", "2", "3", "4", "5", "6"}},
      {"double\nsuite\n", "Page 1 sur 1                         Recherche « suite » : 2 sur 6", {"1", "2"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(searched(rooms, c.typed), std::make_pair(c.position, c.numbers)) << c.typed;
  }
}

TEST_F(RoomListTest, ASearchHasItsOwnPagesAndARoomsNumberChoosesInsideIt) {
  std::vector<std::string> rooms;
  for (int n = 1; n <= 30; ++n) rooms.push_back(n % 3 == 0 ? "Suite" : "double");
  EXPECT_EQ(searched(rooms, "suite\n"),
            std::make_pair(std::string("Page 1 sur 2                         Recherche « suite » : 10 sur 30"),
                           std::vector<std::string>{"3", "6", "9", "12", "15", "18", "21", "24"}));
  EXPECT_EQ(searched(rooms, "suite\n+\n"),
            std::make_pair(std::string("Page 2 sur 2                         Recherche « suite » : 10 sur 30"),
                           std::vector<std::string>{"27", "30"}));
  EXPECT_EQ(searched(rooms, "suite\nP9\n").first, "Page 2 sur 2                         Recherche « suite » : 10 sur 30");
  EXPECT_EQ(searched(rooms, "P4\nsuite\n").first, "Page 1 sur 2                         Recherche « suite » : 10 sur 30");
  // A room's number, shown or not, is the answer.
  for (const char* number : {"27", "4"}) {
    ScriptedConsole console;
    console.type(std::string("suite\n+\n") + number + "\n");
    std::size_t page = 0;
    EXPECT_EQ(RoomList::ask(console, kTestMoment, kQuestion, page), number);
    EXPECT_EQ(page, 1u);
  }
}

TEST_F(RoomListTest, AStayFileThatCannotBeReadShowsWhyAndLeavesTheList) {
  writeFile("chambre.txt", roomBytes("suite", "12", "2", "80"));
  std::filesystem::create_directory("sejour.txt");
  ScriptedConsole console;
  console.type(" 1\n");
  std::size_t page = 0;
  EXPECT_EQ(RoomList::ask(console, kTestMoment, kQuestion, page), std::nullopt);
  ASSERT_EQ(console.screens().size(), 1u);
  EXPECT_EQ(screenName(console.screens().at(0)), "not-written");
  EXPECT_NE(pageLine(console.screens().at(0), 9).find("fichier non ordinaire"), std::string::npos);
}

// Both files with another identity: the indexes are built again.
void changedByAnotherDesk() {
  for (const char* name : {"chambre.txt", "sejour.txt"}) {
    std::filesystem::last_write_time(name, std::filesystem::last_write_time(name) + 1s);
  }
}

// Each file call of the list failing in turn, at its first page or at a
// page turn: the notice says why, and the list is left there.
TEST_F(RoomListTest, AFailedReadAtAnyPageShowsWhyAndLeavesTheList) {
  std::string rooms;
  for (int n = 1; n <= 12; ++n) rooms += roomBytes("suite", std::to_string(n), "2", "80");
  writeFile("chambre.txt", rooms);
  writeFile("sejour.txt", stayBytes({.room = "11", .arrival = night(0)}));
  const auto callsOf = [](const std::string& typed) {
    changedByAnotherDesk();
    FailingFileLayer counting;
    ScriptedConsole console;
    console.type(typed);
    std::size_t page = 0;
    EXPECT_EQ(RoomList::ask(console, kTestMoment, kQuestion, page), std::nullopt);
    return counting.log();
  };
  const std::size_t firstPage = callsOf("*\n").size();
  const std::vector<std::string> calls = callsOf("+\n*\n");
  ASSERT_GT(calls.size(), firstPage);
  for (const int error : {EACCES, EIO}) {
    for (std::size_t call = 1; call <= calls.size(); ++call) {
      SCOPED_TRACE(calls[call - 1] + " (call " + std::to_string(call) + "), errno " + std::to_string(error));
      changedByAnotherDesk();
      FailingFileLayer failing;
      failing.failAt(static_cast<int>(call), error, FailingFileLayer::Way::once);
      ScriptedConsole console;
      console.type("+\n").press(U' ').type("*\n");
      std::size_t page = 0;
      EXPECT_EQ(RoomList::ask(console, kTestMoment, kQuestion, page), std::nullopt);
      const std::vector<std::string> expected =
          call <= firstPage ? std::vector<std::string>{"not-written"}
                            : std::vector<std::string>{"room-list", "room-list", "not-written"};
      EXPECT_EQ(screenNames(console.screens()), expected);
      EXPECT_NE(pageLine(console.screens().back(), 9)
                    .find(error == EACCES ? "fichier ou dossier protégé" : "erreur de fichier"),
                std::string::npos);
    }
  }
}

// Once the indexes are built, a page reads its own room records and the
// two files' status alone, whatever the files hold.
TEST_F(RoomListTest, APageReadsOnlyItsOwnRoomsWhateverTheFilesHold) {
  for (const int size : {10, 5000}) {
    SCOPED_TRACE(size);
    const NumberedHotel hotel = numberedHotel(size, night(0), 2);
    writeFile("chambre.txt", hotel.rooms);
    writeFile("sejour.txt", hotel.stays);
    const auto calls = [](const std::string& typed) {
      FailingFileLayer counting;
      ScriptedConsole console;
      console.type(typed + "*\n");
      std::size_t page = 0;
      EXPECT_EQ(RoomList::ask(console, kTestMoment, kQuestion, page), std::nullopt);
      EXPECT_EQ(pageLine(console.screens().back(), 5), row({"2", "suite", "2", "80", "présent", "Martin"}));
      return counting.log();
    };
    EXPECT_GE(std::ranges::count(calls(""), "read"), 3) << "the page, then both files whole";
    const std::vector<std::string> page = {"open chambre.txt", "status", "read", "open sejour.txt", "status"};
    EXPECT_EQ(calls(""), page);
    std::vector<std::string> turned = page;
    turned.insert(turned.end(), {"status", "read", "status", "status", "read", "status"});
    EXPECT_EQ(calls("+\n-\n"), turned);
  }
}

// A search's page reads its rooms that stand next to each other in the
// file in one call, as a page of the whole list does.
TEST_F(RoomListTest, ASearchsPageReadsItsRoomsInRuns) {
  std::string rooms;
  for (int n = 1; n <= 30; ++n) rooms += roomBytes(n > 10 && n <= 20 ? "suite" : "double", std::to_string(n), "2", "80");
  writeFile("chambre.txt", rooms);
  const auto reads = [](const std::string& typed) {
    FailingFileLayer counting;
    ScriptedConsole console;
    console.type(typed + "*\n");
    std::size_t page = 0;
    EXPECT_EQ(RoomList::ask(console, kTestMoment, kQuestion, page), std::nullopt);
    return std::ranges::count(counting.log(), "read");
  };
  reads("");  // the indexes the list keeps, built once
  EXPECT_EQ(reads("double\n+\n") - reads("double\n"), 2) << "rooms 9 and 10, then 21 to 26";
  EXPECT_EQ(reads("double\n+\n-\n") - reads("double\n+\n"), 1) << "rooms 1 to 8";
  EXPECT_EQ(reads("+\n") - reads(""), 1) << "the whole list's page";
}

}  // namespace
}  // namespace hotel::test
