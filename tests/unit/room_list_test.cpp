#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "desk/room_list.h"
#include "support/failing_file_layer.h"
#include "support/guest_fixture.h"
#include "support/room_fixture.h"
#include "support/screens.h"
#include "support/scripted_console.h"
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

class RoomListTest : public InTempDirectory {};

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
  EXPECT_EQ(RoomList::ask(console, kQuestion, page), "7");
  EXPECT_EQ(page, 1u);
  const ScreenGrid& first = console.screens().at(0);
  EXPECT_EQ(pageLine(first, 3), padded("   Numéro    Type                   Capacité   Prix     Client"));
  EXPECT_EQ(pageLine(first, 4), padded("   101       suite                  2          80       libre"));
  EXPECT_EQ(pageLine(first, 13), padded("   110       suite                  2          80       libre"));
  EXPECT_EQ(pageLine(first, 15), padded("   Page 1 sur 2" + std::string(25, ' ') + "Nombre de Chambres : 13"));
  const ScreenGrid& second = console.screens().at(2);
  EXPECT_EQ(pageLine(second, 5), padded("   112       suite                  2          80       libre"));
  EXPECT_EQ(pageLine(second, 6), padded("   7         " + std::string(20, 't') + "   99         99999    libre"));
  EXPECT_EQ(pageLine(second, 7), padded(""));
}

TEST_F(RoomListTest, NoRoomFileIsAnEmptyList) {
  ScriptedConsole console;
  console.type("1\n");
  std::size_t page = 4;
  EXPECT_EQ(RoomList::ask(console, kQuestion, page), "1");
  EXPECT_EQ(page, 0u);
  EXPECT_EQ(pageLine(console.screens().at(0), 4), padded(""));
  EXPECT_EQ(pageLine(console.screens().at(0), 15),
            padded("   Page 1 sur 1" + std::string(25, ' ') + "Nombre de Chambres : 0"));
}

TEST_F(RoomListTest, ShowsEachRoomsGuestOrThatItIsFree) {
  writeFile("chambre.txt", roomBytes("suite", "12", "2", "80") + roomBytes("double", "7", "1", "50") +
                               roomBytes("classique", "12", "3", "60") + roomBytes("simple", "3", "1", "40"));
  // A guest with a long surname, one in a room no one registered, and a
  // guest of 12, which is the first 12's.
  writeFile("client.txt", guestBytes("Dupont-de-la-Martinière", "Jean", "0102", "12", "01/02/2026", "3", "2") +
                              guestBytes("Martin", "Léa", "0103", "99", "01/02/2026", "1", "1") +
                              guestBytes("Lefèvre", "Zoé", "0104", "3", "01/02/2026", "1", "1"));
  ScriptedConsole console;
  console.type("1\n");
  std::size_t page = 0;
  RoomList::ask(console, kQuestion, page);
  const ScreenGrid& grid = console.screens().at(0);
  EXPECT_EQ(pageLine(grid, 4), padded("   12        suite                  2          80       Dupont-de-la-Martini"));
  EXPECT_EQ(pageLine(grid, 5), padded("   7         double                 1          50       libre"));
  EXPECT_EQ(pageLine(grid, 6), padded("   12        classique              3          60       libre"));
  EXPECT_EQ(pageLine(grid, 7), padded("   3         simple                 1          40       Lefèvre"));
}

TEST_F(RoomListTest, AGuestIsShownInTheFirstRoomOfItsNumberOnly) {
  std::string rooms;
  for (int n = 1; n <= 14; ++n) rooms += roomBytes("suite", n == 12 ? "3" : std::to_string(n), "2", "80");
  writeFile("chambre.txt", rooms);
  writeFile("client.txt", guestBytes("Lefèvre", "Zoé", "0104", "3", "01/02/2026", "1", "1"));
  ScriptedConsole console;
  console.type("+\n1\n");
  std::size_t page = 0;
  RoomList::ask(console, kQuestion, page);
  EXPECT_EQ(pageLine(console.screens().at(0), 6), padded("   3         suite                  2          80       Lefèvre"));
  EXPECT_EQ(pageLine(console.screens().at(2), 5), padded("   3         suite                  2          80       libre"));
}

TEST_F(RoomListTest, AClientFileThatCannotBeReadShowsWhyAndLeavesTheList) {
  writeFile("chambre.txt", roomBytes("suite", "12", "2", "80"));
  std::filesystem::create_directory("client.txt");
  ScriptedConsole console;
  console.type(" 1\n");
  std::size_t page = 0;
  EXPECT_EQ(RoomList::ask(console, kQuestion, page), std::nullopt);
  ASSERT_EQ(console.screens().size(), 1u);
  EXPECT_EQ(screenName(console.screens().at(0)), "not-written");
  EXPECT_NE(pageLine(console.screens().at(0), 9).find("fichier non ordinaire"), std::string::npos);
}

// Both files with another identity: the indexes are built again.
void changedByAnotherDesk() {
  for (const char* name : {"chambre.txt", "client.txt"}) {
    std::filesystem::last_write_time(name, std::filesystem::last_write_time(name) + 1s);
  }
}

// Each file call of the list failing in turn, at its first page or at a
// page turn: the notice says why, and the list is left there.
TEST_F(RoomListTest, AFailedReadAtAnyPageShowsWhyAndLeavesTheList) {
  std::string rooms;
  for (int n = 1; n <= 12; ++n) rooms += roomBytes("suite", std::to_string(n), "2", "80");
  writeFile("chambre.txt", rooms);
  writeFile("client.txt", guestBytes("Martin", "Léa", "0103", "11", "01/02/2026", "1", "1"));
  const auto callsOf = [](const std::string& typed) {
    changedByAnotherDesk();
    FailingFileLayer counting;
    ScriptedConsole console;
    console.type(typed);
    std::size_t page = 0;
    EXPECT_EQ(RoomList::ask(console, kQuestion, page), "1");
    return counting.log();
  };
  const std::size_t firstPage = callsOf("1\n").size();
  const std::vector<std::string> calls = callsOf("+\n1\n");
  ASSERT_GT(calls.size(), firstPage);
  for (const int error : {EACCES, EIO}) {
    for (std::size_t call = 1; call <= calls.size(); ++call) {
      SCOPED_TRACE(calls[call - 1] + " (call " + std::to_string(call) + "), errno " + std::to_string(error));
      changedByAnotherDesk();
      FailingFileLayer failing;
      failing.failAt(static_cast<int>(call), error, FailingFileLayer::Way::once);
      ScriptedConsole console;
      console.type("+\n").press(U' ').type("1\n");
      std::size_t page = 0;
      EXPECT_EQ(RoomList::ask(console, kQuestion, page), std::nullopt);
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

}  // namespace
}  // namespace hotel::test
