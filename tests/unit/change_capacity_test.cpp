/*
 * Runs the capacity change with scripted answers and checks the pages shown, the bytes of init.ini
 * (capacity) and init.txt (rooms not yet registered), and the layout of the question page.
 * Capacity minus unregistered gives the registered rooms: an accepted answer changes both files so
 * that this difference holds, and a refused one changes neither.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rooms/change_capacity.h"
#include "support/scripted_console.h"
#include "support/screens.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

class ChangeCapacityTest : public InTempDirectory {
 protected:
  // Runs the operation with the typed answer; the screens it showed.
  static std::vector<std::string> change(const std::string& answer) {
    ScriptedConsole console;
    console.type(answer + "\n").press(U' ');
    ChangeCapacity::run(console, kTestMoment);
    std::vector<std::string> names = screenNames(console.screens());
    // unique drops only neighbouring repeats, so a page drawn several times in a row counts once
    // and the order of pages is kept.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
  }
};

const std::vector<std::string> kAccepted = {"new-capacity"};
const std::vector<std::string> kRefused = {"new-capacity", "not-enough-rooms"};

// With 10 and 4, six rooms are registered, so 15 leaves 15 - 6 = 9 unregistered. The huge answer
// is held at 2147483647, which leaves 2147483641. In the last row the new count would be
// 4294967284, and no refusal page is shown.
TEST_F(ChangeCapacityTest, KeepsTheRegisteredRoomsOrRefuses) {
  const struct {
    std::string capacity, unregistered, answer;
    std::vector<std::string> screens;
    std::string newCapacity, newUnregistered;
  } cases[] = {
      {"10", "4", "15", kAccepted, "15", "9"},
      {"10", "4", "7", kAccepted, "7", "1"},
      {"10", "4", "6", kRefused, "10", "4"},   // as many as registered: refused
      {"10", "4", "10", kAccepted, "10", "4"},  // no change
      {"10", "4", "+12rooms", kAccepted, "12", "6"},
      {"10", "4", "douze", kRefused, "10", "4"},  // not a number counts as 0
      {"10", "4", "-3", kRefused, "10", "4"},
      {"5", "0", "4", kRefused, "5", "0"},
      {"5", "0", "8", kAccepted, "8", "3"},
      {"0", "0", "abc", kAccepted, "0", "0"},
      {"10", "4", "99999999999", kAccepted, "2147483647", "2147483641"},
      // The new count would not fit in 32 bits: nothing is written.
      {"10", "2147483647", "99999999999", kAccepted, "10", "2147483647"},
  };
  for (const auto& c : cases) {
    writeFile("init.ini", c.capacity);
    writeFile("init.txt", c.unregistered);
    const std::string where = c.capacity + "/" + c.unregistered + " <- " + c.answer;
    EXPECT_EQ(change(c.answer), c.screens) << where;
    EXPECT_EQ(readFile("init.ini"), c.newCapacity) << where;
    EXPECT_EQ(readFile("init.txt"), c.newUnregistered) << where;
  }
}

TEST_F(ChangeCapacityTest, ARefusalLeavesBothFilesByteForByte) {
  writeFile("init.ini", "10abc\n");
  writeFile("init.txt", " 4 ");
  // The contents count as 10 and 4, so 6 is refused. Comparing bytes also catches a rewrite of the
  // same values, which would lose the "abc" and the spaces.
  const std::string before = snapshot();
  EXPECT_EQ(change("6"), kRefused);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(ChangeCapacityTest, TheCountLineHasNoRightBorderAndNeverReachesColumn80) {
  const struct {
    std::string unregistered;
    // With "1234567" the row takes 2 + 14 + 52 + 11 = 79 cells; each further character takes one
    // space off the fill.
    std::size_t fill;  // spaces after "dans"
  } cases[] = {{"4", 11}, {"1234567", 11}, {"12345678", 10}, {"-2147483648", 7}};
  for (const auto& c : cases) {
    writeFile("init.ini", "10");
    writeFile("init.txt", c.unregistered);
    ScriptedConsole console;
    console.type("10\n");
    ChangeCapacity::run(console, kTestMoment);
    const ScreenGrid& grid = console.screens().front();
    const std::string text = "Il vous reste " + c.unregistered + " chambres non enregistrées dans";
    const std::string line = std::string(14, ' ') + text + std::string(c.fill, ' ');
    const std::string row = rowText(grid, 12);
    EXPECT_EQ(row.substr(0, 2 + line.size()), "@*" + line) << c.unregistered;
    // The é is two bytes but one cell, hence the - 1: "4" leaves 80 - 2 - 71 = 7 blanks.
    EXPECT_EQ(row.substr(2 + line.size()), std::string(kColumns - 2 - (line.size() - 1), ' '))
        << c.unregistered << ": the row must end blank, with no border";
    EXPECT_EQ(rowText(grid, 13).substr(0, 2), "@*");
    EXPECT_EQ(rowText(grid, 13).substr(78), "*@");
    EXPECT_EQ(rowText(grid, 25), std::string(79, '@') + " ");
    EXPECT_FALSE(grid.overflowed()) << c.unregistered;
    EXPECT_EQ(grid.row(), kRows - 1);
    EXPECT_EQ(grid.col(), 0);
  }
}

}  // namespace
}  // namespace hotel::test
