#include <gtest/gtest.h>

#include <string>

#include "rooms/room_list.h"
#include "support/room_fixture.h"
#include "support/scripted_console.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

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
  EXPECT_EQ(pageLine(first, 3), padded("   Numéro    Type                   Capacité   Prix"));
  EXPECT_EQ(pageLine(first, 4), padded("   101       suite                  2          80"));
  EXPECT_EQ(pageLine(first, 13), padded("   110       suite                  2          80"));
  EXPECT_EQ(pageLine(first, 15), padded("   Page 1 sur 2" + std::string(25, ' ') + "Nombre de Chambres : 13"));
  const ScreenGrid& second = console.screens().at(2);
  EXPECT_EQ(pageLine(second, 5), padded("   112       suite                  2          80"));
  EXPECT_EQ(pageLine(second, 6), padded("   7         " + std::string(20, 't') + "   99         99999"));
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

}  // namespace
}  // namespace hotel::test
