/*
 * Drives the menus of the whole program with scripted keys and compares the names of the screens
 * that were shown. One test walks a table of single keys from each menu, one makes thousands of
 * round trips, and one checks that a wrong key drops input typed ahead. The expected lists rely on
 * the console recording a screen at each wait for a key, so one key too many or too few shifts the
 * whole list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_console.h"
#include "support/screens.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

// The leading zero makes 0403 octal, 259 in decimal; dropping it would give another key.
constexpr char32_t kArrowUp = keys::special + 0403;

class Menus : public InTempDirectory {
 protected:
  // The base's SetUp comes first, so that the two files land in the directory it prepares.
  void SetUp() override {
    InTempDirectory::SetUp();
    writeFile("init.ini", "10");
    writeFile("init.txt", "4");
  }
};

// One key pressed in one menu. Two names in next mean a notice and then the menu again. An empty
// exit means the keys ran out while the program was still waiting.
struct KeyCase {
  const char* menu;
  std::u32string path;  // keys from the main menu to the menu
  char32_t key;
  std::vector<std::string> next;  // screens shown after the key
  std::optional<int> exit;
};

TEST_F(Menus, EveryKeyLeadsWhereItShould) {
  const std::vector<KeyCase> cases = {
      {"main", U"", U'1', {"clients"}, {}},
      {"main", U"", U'2', {"rooms"}, {}},
      {"main", U"", U'q', {}, 1},
      {"main", U"", U'Q', {}, 1},
      {"clients", U"1", U'1', {"expected-stays"}, {}},
      {"clients", U"1", U'2', {"no-stay", "clients"}, {}},
      {"clients", U"1", U'3', {"no-stay", "clients"}, {}},
      {"clients", U"1", U'4', {"no-stay", "clients"}, {}},
      {"clients", U"1", U'q', {"main"}, {}},
      {"clients", U"1", U'Q', {"main"}, {}},
      {"rooms", U"2", U'1', {"no-room-registered", "rooms"}, {}},
      {"rooms", U"2", U'3', {"no-room-registered", "rooms"}, {}},
      {"rooms", U"2", U'2', {"type"}, {}},
      {"rooms", U"2", U'4', {"new-capacity"}, {}},
      {"rooms", U"2", U'q', {"main"}, {}},
      {"rooms", U"2", U'Q', {"main"}, {}},
      {"main", U"", U'a', {"wrong-key", "main"}, {}},
      {"main", U"", U'3', {"wrong-key", "main"}, {}},
      {"main", U"", keys::enter, {"wrong-key", "main"}, {}},
      {"main", U"", keys::escape, {"wrong-key", "main"}, {}},
      {"main", U"", kArrowUp, {"wrong-key", "main"}, {}},
      {"main", U"", U'é', {"wrong-key", "main"}, {}},
      {"clients", U"1", U'5', {"wrong-key", "clients"}, {}},
      {"clients", U"1", U'x', {"wrong-key", "clients"}, {}},
      {"rooms", U"2", U'0', {"wrong-key", "rooms"}, {}},
      {"rooms", U"2", kArrowUp, {"wrong-key", "rooms"}, {}},
  };
  for (const KeyCase& c : cases) {
    // Taken anew for each case, because the cases share the directory and the one that opens the
    // room file may leave it behind for those after it.
    const std::string before = snapshot();
    ScriptedConsole console;
    console.press(U' ');
    for (char32_t k : c.path) console.press(k);
    console.press(c.key);
    // A notice takes one more key, whatever it is.
    if (c.next.size() > 1) console.press(U'1');
    const std::optional<int> exit = runProgramOn(console);
    const std::string where = std::string(c.menu) + " key " + std::to_string(static_cast<unsigned>(c.key));
    EXPECT_EQ(exit, c.exit) << where;
    const auto names = screenNames(console.screens());
    // For the clients menu the path is one key, so 3 screens come first: title, main, clients.
    // Index 2 must then be the menu under test, and what the key led to starts at index 3.
    const std::size_t shownBefore = 2 + c.path.size();  // title, main, path
    ASSERT_GE(names.size(), shownBefore) << where;
    EXPECT_EQ(names[shownBefore - 1], c.menu) << where;
    EXPECT_EQ(std::vector<std::string>(names.begin() + static_cast<std::ptrdiff_t>(shownBefore), names.end()), c.next)
        << where;
    // Registering opens (and so may create) the room file before its first
    // prompt; every other key leaves the files alone.
    if (c.next != std::vector<std::string>{"type"}) {
      EXPECT_EQ(snapshot(), before) << where << ": a menu key changed the files";
    }
  }
}

TEST_F(Menus, ThousandsOfRoundTripsWorkAsTheFirst) {
  ScriptedConsole console;
  // The test makes over ten thousand waits and needs only their count and the last screen, so the
  // others are not kept.
  console.keepScreens = false;
  console.press(U' ');
  constexpr int kTrips = 5000;
  for (int i = 0; i < kTrips; ++i) console.press(i % 2 ? U'1' : U'2').press(U'q');
  console.press(U'Q');
  EXPECT_EQ(runProgramOn(console), 1);
  // One wait a key: the space, two for each trip and the final Q, 10002 in all.
  EXPECT_EQ(console.waits(), 2 + 2 * kTrips + 0);
  EXPECT_EQ(screenName(console.screen()), "main");
}

TEST_F(Menus, AWrongKeyThrowsAwayWordsTypedAheadAtAPrompt) {
  // "30 extra words" answers the capacity prompt and leaves two words; the
  // wrong key's notice must throw them away, so the next prompt waits.
  ScriptedConsole console;
  console.press(U' ').press(U'2').press(U'4').type("30 extra words\n");
  console.press(U'x').press(U' ');
  console.press(U'4');
  runProgramOn(console);
  const auto names = screenNames(console.screens());
  std::vector<std::string> expected = {"title", "main", "rooms"};
  // The typed text has 15 characters, so the capacity prompt appears 15 times before the rooms
  // menu returns.
  expected.insert(expected.end(), std::string("30 extra words\n").size(), "new-capacity");  // one wait a key
  expected.insert(expected.end(), {"rooms", "wrong-key", "rooms", "new-capacity"});
  EXPECT_EQ(names, expected);
  EXPECT_EQ(readFile("init.ini"), "30");
  // The new capacity of 30 keeps the gap of 6 between the old 10 and 4, hence 24.
  EXPECT_EQ(readFile("init.txt"), "24");
}

}  // namespace
}  // namespace hotel::test
