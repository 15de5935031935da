#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "desk/planning.h"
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

CalendarDate date(const char* typed) { return std::get<CalendarDate>(parseDate(typed)); }

// Each night's two cells of a room's line, and their colours (G, Y, R).
constexpr int kFirstNightCell = 20;
constexpr int kNightCells = 4;

std::string nights(const ScreenGrid& grid, int line) {
  std::string text;
  for (int night = 0; night < 14; ++night) {
    if (night > 0) text += ' ';
    for (int cell = 0; cell < 2; ++cell) {
      text += static_cast<char>(grid.at(line + 2, 2 + kFirstNightCell + night * kNightCells + cell).ch);
    }
  }
  return text;
}

std::string nightColours(const ScreenGrid& grid, int line) {
  const std::string colours = rowColours(grid, line + 3);
  std::string text;
  for (int night = 0; night < 14; ++night) {
    if (night > 0) text += ' ';
    text += colours.substr(2 + kFirstNightCell + night * kNightCells, 2);
  }
  return text;
}

// The pages shown, each once however many keys it waited for: the echo of
// what is typed stays on the last row.
std::vector<ScreenGrid> pagesOf(const ScriptedConsole& console) {
  std::vector<ScreenGrid> pages;
  for (const ScreenGrid& grid : console.screens()) {
    bool same = !pages.empty();
    for (int row = 1; same && row < 25; ++row) {
      same = rowText(pages.back(), row) == rowText(grid, row) && rowColours(pages.back(), row) == rowColours(grid, row);
    }
    if (!same) pages.push_back(grid);
  }
  return pages;
}

std::string trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class PlanningTest : public InTempDirectory {
 protected:
  // The planning from `first`, answered with `typed` and left with "*".
  static std::vector<ScreenGrid> shown(const char* first, const std::string& typed) {
    ScriptedConsole console;
    console.type(typed + "*\n");
    EXPECT_TRUE(Planning::showFrom(console, kTestDay, date(first)));
    return pagesOf(console);
  }
};

// From 10 to 23 March 2026: a stay that arrived before the first night
// and leaves the morning after it, a booking that arrives on the last night, one across the whole
// window, one inside it, a second room of number 12, a room with no
// number and a stay whose dates no arrival wrote.
TEST_F(PlanningTest, EachRoomsNightsAreFreeBookedOrInTheHouseInTheirLettersAndColours) {
  writeFile("chambre.txt", roomBytes("suite", "1", "2", "80") + roomBytes("suite-junior", "2", "3", "140") +
                               roomBytes("double", "3", "2", "95") + roomBytes("simple", "12", "1", "55") +
                               roomBytes("classique", "12", "2", "70") + roomBytes("familiale", "", "5", "160") +
                               roomBytes("double", "7", "2", "95"));
  writeFile("sejour.txt",
            stayBytes({.stay = "1", .room = "1", .arrival = "08/03/2026", .nights = "3"}) +
                stayBytes({.stay = "2", .room = "2", .arrival = "23/03/2026", .nights = "5", .state = "R"}) +
                stayBytes({.stay = "3", .room = "3", .arrival = "01/03/2026", .nights = "60"}) +
                stayBytes({.stay = "4", .room = "12", .arrival = "15/03/2026", .nights = "2", .state = "R"}) +
                stayBytes({.stay = "5", .room = "12", .arrival = "17/03/2026", .nights = "1"}) +
                stayBytes({.stay = "6", .room = "7", .arrival = "31/02/2026", .nights = "3"}) +
                stayBytes({.stay = "7", .room = "", .arrival = "10/03/2026", .nights = "3"}));
  const std::vector<ScreenGrid> pages = shown("10/03/2026", "");
  ASSERT_EQ(pages.size(), 1u);
  const ScreenGrid& page = pages[0];
  EXPECT_EQ(trimmed(pageLine(page, 1)), "Planning des Chambres du 10/03/2026 au 23/03/2026");
  EXPECT_EQ(pageLine(page, 3), " Numéro Type       M10 M11 J12 V13 S14 D15 L16 M17 M18 J19 V20 S21 D22 L23  ");
  const struct {
    int line;
    std::string start, cells, colours;
  } rows[] = {
      {4, " 1      suite     ", "PP .. .. .. .. .. .. .. .. .. .. .. .. ..",
       "RR GG GG GG GG GG GG GG GG GG GG GG GG GG"},
      {5, " 2      suite-jun…", ".. .. .. .. .. .. .. .. .. .. .. .. .. RR",
       "GG GG GG GG GG GG GG GG GG GG GG GG GG YY"},
      {6, " 3      double    ", "PP PP PP PP PP PP PP PP PP PP PP PP PP PP",
       "RR RR RR RR RR RR RR RR RR RR RR RR RR RR"},
      // A booking, then a stay in the house arriving the morning it leaves.
      {7, " 12     simple    ", ".. .. .. .. .. RR RR PP .. .. .. .. .. ..",
       "GG GG GG GG GG YY YY RR GG GG GG GG GG GG"},
      {10, " 7      double    ", ".. .. .. .. .. .. .. .. .. .. .. .. .. ..",
       "GG GG GG GG GG GG GG GG GG GG GG GG GG GG"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.line);
    EXPECT_EQ(pageLine(page, row.line).substr(0, row.start.size()), row.start);
    EXPECT_EQ(nights(page, row.line), row.cells);
    EXPECT_EQ(nightColours(page, row.line), row.colours);
  }
  // The rooms that hold no stay of their own say so instead of nights that
  // could not be booked.
  EXPECT_EQ(trimmed(pageLine(page, 8)), "12     classique  Même numéro qu'une Chambre précédente : aucun Séjour");
  EXPECT_EQ(trimmed(pageLine(page, 9)), "familiale  Chambre sans numéro : aucun Séjour");
  EXPECT_EQ(rowColours(page, 12), "RY" + std::string(76, 'G') + "YR");
  EXPECT_EQ(trimmed(pageLine(page, 14)), "Page 1 sur 1                         Nombre de Chambres : 7");
  EXPECT_EQ(trimmed(pageLine(page, 15)), ".. : libre     RR : réservé     PP : présent");
  EXPECT_EQ(rowColours(page, 18).substr(2, 76), std::string(16, 'G') + "GG" + std::string(13, 'G') + "YY" +
                                                    std::string(15, 'G') + "RR" + std::string(26, 'G'));
  // Nothing touches the frame: the page's first and last cells are blank.
  for (int line = 1; line <= 20; ++line) {
    EXPECT_EQ(page.at(line + 2, 2).ch, U' ') << line;
    EXPECT_EQ(page.at(line + 2, 77).ch, U' ') << line;
  }
  EXPECT_FALSE(page.overflowed());
}

// A week forward and back, across the year's end, a typed date in each of
// its forms and J for today: each starts the fourteen nights there.
TEST_F(PlanningTest, AWeekEitherWayOrATypedDateStartsTheNightsThere) {
  writeFile("chambre.txt", roomBytes("suite", "1", "2", "80"));
  writeFile("sejour.txt", stayBytes({.room = "1", .arrival = "30/12/2026", .nights = "4", .state = "R"}));
  const std::string todayText = dateText(kTestDay);
  const std::vector<ScreenGrid> pages = shown("21/12/2026", ">\n>\n<\n1/3/2027\n01-02-2027\n01.01.2027\nj\n");
  const struct {
    std::string from, to, heading, cells;
  } expected[] = {
      {"21/12/2026", "03/01/2027", "L21 M22 M23 J24 V25 S26 D27 L28 M29 M30 J31 V01 S02 D03",
       ".. .. .. .. .. .. .. .. .. RR RR RR RR .."},
      {"28/12/2026", "10/01/2027", "L28 M29 M30 J31 V01 S02 D03 L04 M05 M06 J07 V08 S09 D10",
       ".. .. RR RR RR RR .. .. .. .. .. .. .. .."},
      {"04/01/2027", "17/01/2027", "L04 M05 M06 J07 V08 S09 D10 L11 M12 M13 J14 V15 S16 D17",
       ".. .. .. .. .. .. .. .. .. .. .. .. .. .."},
      {"28/12/2026", "10/01/2027", "", ""},
      {"01/03/2027", "14/03/2027", "L01 M02 M03 J04 V05 S06 D07 L08 M09 M10 J11 V12 S13 D14", ""},
      {"01/02/2027", "14/02/2027", "", ""},
      {"01/01/2027", "14/01/2027", "V01 S02 D03 L04 M05 M06 J07 V08 S09 D10 L11 M12 M13 J14",
       "RR RR .. .. .. .. .. .. .. .. .. .. .. .."},
      {todayText, "", "", ""},
  };
  ASSERT_EQ(pages.size(), std::size(expected));
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string title = trimmed(pageLine(pages[i], 1));
    EXPECT_EQ(title.substr(0, 35), "Planning des Chambres du " + expected[i].from);
    if (!expected[i].to.empty()) {
      EXPECT_EQ(title.substr(39), expected[i].to);
    }
    if (!expected[i].heading.empty()) {
      EXPECT_EQ(trimmed(pageLine(pages[i], 3).substr(19)), expected[i].heading);
    }
    if (!expected[i].cells.empty()) {
      EXPECT_EQ(nights(pages[i], 4), expected[i].cells);
    }
  }
}

// A wrong answer shows the page again under a red line that says why, and
// the next answer that moves the planning takes it away.
TEST_F(PlanningTest, AWrongAnswerIsRefusedWithARedLine) {
  writeFile("chambre.txt", roomBytes("suite", "1", "2", "80"));
  const std::vector<ScreenGrid> pages = shown("10/03/2026", "31/04/2027\n\nsuite 1\n29/02/2027\n>\n");
  ASSERT_EQ(pages.size(), 5u);
  const std::string alerts[] = {
      "",
      "Cette date n'existe pas : 31/04/2027",
      "Votre choix est incorrect : tapez une date, J, >, <, +, - ou *",
      "Cette date n'existe pas : 29/02/2027",
      "",
  };
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(trimmed(pageLine(pages[i], 16)), alerts[i]);
    const std::string colours = rowColours(pages[i], 19).substr(2, 76);
    EXPECT_EQ(colours, std::string(76, alerts[i].empty() ? 'G' : 'R'));
    if (i < 4) {
      EXPECT_EQ(trimmed(pageLine(pages[i], 1)), "Planning des Chambres du 10/03/2026 au 23/03/2026");
    }
  }
  EXPECT_EQ(trimmed(pageLine(pages[4], 1)), "Planning des Chambres du 17/03/2026 au 30/03/2026");
  EXPECT_EQ(trimmed(pageLine(pages[4], 16)), "");
}

TEST_F(PlanningTest, PagesOfNineRoomsTurnBothWaysAndStayInTheList) {
  std::string rooms;
  for (int n = 1; n <= 20; ++n) rooms += roomBytes("suite", std::to_string(100 + n), "2", "80");
  writeFile("chambre.txt", rooms);
  const std::vector<ScreenGrid> pages = shown("10/03/2026", "-\n+\n+\n+\n>\n-\n");
  const struct {
    std::string first, position;
  } expected[] = {
      {"101", "Page 1 sur 3"}, {"110", "Page 2 sur 3"}, {"119", "Page 3 sur 3"},
      {"119", "Page 3 sur 3"}, {"110", "Page 2 sur 3"},
  };
  ASSERT_EQ(pages.size(), std::size(expected));
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pageLine(pages[i], 4).substr(1, 3), expected[i].first);
    EXPECT_EQ(trimmed(pageLine(pages[i], 14)).substr(0, 12), expected[i].position);
  }
  EXPECT_EQ(trimmed(pageLine(pages[2], 5)),
            "120    suite       ..  ..  ..  ..  ..  ..  ..  ..  ..  ..  ..  ..  ..  ..");
  EXPECT_EQ(trimmed(pageLine(pages[2], 6)), "");
}

// Once the indexes are built, each page reads its own rooms' records and
// the two files' status alone, with ten rooms and stays as with 5,000.
TEST_F(PlanningTest, APageTurnReadsOnlyItsOwnRoomsWhateverTheFilesHold) {
  for (const int size : {10, 5000}) {
    SCOPED_TRACE(size);
    const NumberedHotel hotel = numberedHotel(size, "12/03/2026");
    writeFile("chambre.txt", hotel.rooms);
    writeFile("sejour.txt", hotel.stays);
    const auto calls = [](const std::string& typed) {
      FailingFileLayer counting;
      ScriptedConsole console;
      console.type(typed + "*\n");
      EXPECT_TRUE(Planning::showFrom(console, kTestDay, date("10/03/2026")));
      EXPECT_EQ(nights(pagesOf(console).front(), 4), ".. .. PP PP PP .. .. .. .. .. .. .. .. ..");
      return counting.log();
    };
    // The first page reads its rooms, then both files whole for the indexes.
    EXPECT_GE(std::ranges::count(calls(""), "read"), 3);
    const std::vector<std::string> firstPage = calls("");
    EXPECT_EQ(firstPage, (std::vector<std::string>{"open chambre.txt", "status", "read", "open sejour.txt", "status"}));
    std::vector<std::string> withTurns = firstPage;
    for (int turn = 0; turn < 2; ++turn) withTurns.insert(withTurns.end(), {"status", "read", "status"});
    EXPECT_EQ(calls(">\n+\n"), withTurns);
  }
}

// A stay file that cannot be read: the notice says why, and the planning
// gives false so that its caller goes back to the menu.
TEST_F(PlanningTest, AStayFileThatCannotBeReadShowsWhyAndEndsThePlanning) {
  writeFile("chambre.txt", roomBytes("suite", "1", "2", "80"));
  std::filesystem::create_directory("sejour.txt");
  ScriptedConsole console;
  console.press(U' ');
  EXPECT_FALSE(Planning::showFrom(console, kTestDay, date("10/03/2026")));
  ASSERT_EQ(console.screens().size(), 1u);
  EXPECT_EQ(screenName(console.screens()[0]), "not-written");
}

}  // namespace
}  // namespace hotel::test
