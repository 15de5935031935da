/*
 * Drives a paged list through typed scripts and checks the pages drawn, the rows requested and the
 * answer returned. A row source built from indexes logs its requests and can fail on demand, while
 * the scripted console keeps a screen for each key it waits for. A script that ends on a page turn
 * leaves the list waiting for an answer, so those tests expect ScriptEnded. The page number is
 * passed by reference and carries the position from one question to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/paged_list.h"
#include "support/scripted_console.h"

namespace hotel::test {
namespace {

// Start cell, width and heading. Two blank cells separate neighbours: the first column covers
// cells 3 to 10 and the next starts at 13.
constexpr Column kColumns[] = {{3, 8, "Numéro"}, {13, 21, "Type"}, {36, 9, "Capacité"}, {47, 7, "Prix"}};
constexpr ListText kQuestion[] = {{8, "Veuillez saisir le numéro de la chambre"}};
constexpr PagedList kList{kColumns, "Nombre de Chambres", kQuestion};

// Rows made up from their index; keeps what the list asked for. The
// count or the rows of one chosen page (1 for the first) cannot be read.
class CountingRows : public ListRows {
 public:
  explicit CountingRows(std::size_t total) : total(total) {}

  std::optional<std::size_t> count() override {
    // Counted from 1, so a countFailsAt of 0 never matches and the count does not fail.
    if (++counts == countFailsAt) return std::nullopt;
    return total;
  }
  std::optional<RowValues> rows(std::size_t first, std::size_t count) override {
    // Logged before the failure check, so a request that fails still appears in asked and advances
    // its size.
    asked.emplace_back(first, count);
    if (static_cast<int>(asked.size()) == rowsFailAt) return std::nullopt;
    RowValues out;
    // Stops at total, so a request running past the end gives fewer rows. Index 8 becomes room
    // "9".
    for (std::size_t i = first; i < first + count && i < total; ++i) {
      out.push_back({std::to_string(i + 1), "suite numéro " + std::to_string(i + 1), "2", "120"});
    }
    return out;
  }

  std::size_t total;
  int countFailsAt = 0;
  int rowsFailAt = 0;
  int counts = 0;
  std::vector<std::pair<std::size_t, std::size_t>> asked;
};

std::string padded(std::string text) {
  std::size_t cells = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "é" is two bytes but one
  // cell. The text must fit in 76 cells, or the unsigned subtraction below wraps round.
  for (unsigned char byte : text) cells += (byte & 0xC0) != 0x80;
  return text + std::string(76 - cells, ' ');
}

// Pages count from 0 and an empty list still has one. 99,999 rows make 12,500 pages; the last
// starts at 12,499 * 8 = 99,992 and holds 7. A page past the end gives the last one, even for the
// largest size_t, whose product with 8 would overflow if it were not limited first.
TEST(PagedList, PagingArithmetic) {
  ASSERT_EQ(rowsPerPage(), 8u);
  const struct {
    std::size_t rows, asked;
    ListPage expected;
  } cases[] = {
      {0, 0, {0, 1, 0, 0}},
      {0, 5, {0, 1, 0, 0}},
      {1, 0, {0, 1, 0, 1}},
      {8, 0, {0, 1, 0, 8}},
      {8, 1, {0, 1, 0, 8}},
      {9, 0, {0, 2, 0, 8}},
      {9, 1, {1, 2, 8, 1}},
      {99'999, 0, {0, 12'500, 0, 8}},
      {99'999, 12'498, {12'498, 12'500, 99'984, 8}},
      {99'999, 12'499, {12'499, 12'500, 99'992, 7}},
      {99'999, static_cast<std::size_t>(-1), {12'499, 12'500, 99'992, 7}},
  };
  for (const auto& c : cases) {
    const ListPage page = listPage(c.rows, rowsPerPage(), c.asked);
    const std::string where = std::to_string(c.rows) + " rows, page " + std::to_string(c.asked);
    EXPECT_EQ(page.page, c.expected.page) << where;
    EXPECT_EQ(page.pages, c.expected.pages) << where;
    EXPECT_EQ(page.first, c.expected.first) << where;
    EXPECT_EQ(page.count, c.expected.count) << where;
  }
}

// A list shows as many rows a page wherever it is: "page 3" means the same
// rows on every page that shows the list.
TEST(PagedList, EveryListHasTheSameRowsAPageWhateverItsQuestion) {
  constexpr ListText kLong[] = {{1, "a"}, {1, "b"}, {1, "c"}, {1, "d"}};
  for (std::size_t lines = 0; lines <= 4; ++lines) {
    // Takes the first 0 to 4 question lines; the second request must stay {8, 8} for all five
    // lengths.
    const PagedList list{kColumns, "n", std::span(kLong).first(lines)};
    CountingRows rows(30);
    ScriptedConsole console;
    console.type("+\n");
    std::size_t page = 0;
    EXPECT_THROW(PagedListScreen::ask(console, list, rows, page), ScriptEnded);
    ASSERT_EQ(rows.asked.size(), 2u);
    EXPECT_EQ(rows.asked[1], (std::pair<std::size_t, std::size_t>{8, 8})) << lines;
  }
}

// Typed pages count from 1, so P3 starts at row (3 - 1) * 8 = 16. With 30 rows there are four
// pages: P0 gives the first, and P99 the last, which starts at 24.
TEST(PagedList, APageIsReachedByItsNumber) {
  const struct {
    const char* typed;
    std::size_t first;
  } cases[] = {{"P3\n", 16}, {"p3\n", 16}, {"P1\n", 0}, {"P0\n", 0}, {"P99\n", 24}, {"P999999999\n", 24}};
  for (const auto& c : cases) {
    CountingRows rows(30);
    ScriptedConsole console;
    console.type(c.typed);
    std::size_t page = 0;
    // The throw shows that the word was taken as a page turn: as an answer it would have made ask
    // return.
    EXPECT_THROW(PagedListScreen::ask(console, kList, rows, page), ScriptEnded) << c.typed;
    ASSERT_EQ(rows.asked.size(), 2u) << c.typed;
    EXPECT_EQ(rows.asked[1].first, c.first) << c.typed;
  }
  // Not a page's number: the answer itself.
  for (const char* typed : {"P\n", "Px\n", "P-1\n", "P1x\n", "12\n"}) {
    CountingRows rows(30);
    ScriptedConsole console;
    console.type(typed);
    std::size_t page = 0;
    EXPECT_TRUE(PagedListScreen::ask(console, kList, rows, page)) << typed;
  }
}

TEST(PagedList, APageShowsTheHeadingItsRowsWhereItStandsAndTheQuestion) {
  CountingRows rows(25);
  ScriptedConsole console;
  console.type("+\n");
  std::size_t page = 0;
  EXPECT_THROW(PagedListScreen::ask(console, kList, rows, page, "Cette chambre n'existe pas"), ScriptEnded);
  // Screen 0 waits for "+", screen 1 for Enter.
  const ScreenGrid& grid = console.screens().at(2);  // the second page, as it waits for its answer
  const std::string lines[] = {
      "",
      std::string(9, ' ') + std::string(59, '~'),
      "   Numéro    Type                   Capacité   Prix",
      "   9         suite numéro 9         2          120",
      "   10        suite numéro 10        2          120",
  };
  for (int line = 1; line <= 5; ++line) EXPECT_EQ(pageLine(grid, line), padded(lines[line - 1])) << line;
  EXPECT_EQ(pageLine(grid, 11), padded("   16        suite numéro 16        2          120"));
  EXPECT_EQ(pageLine(grid, 12), padded(""));
  EXPECT_EQ(pageLine(grid, 13), padded("   Page 2 sur 4" + std::string(25, ' ') + "Nombre de Chambres : 25"));
  EXPECT_EQ(pageLine(grid, 14), padded("")) << "a page turn takes the alert away";
  EXPECT_EQ(pageLine(grid, 15), padded("        Veuillez saisir le numéro de la chambre"));
  EXPECT_EQ(pageLine(grid, 18), padded("        Tapez + ou - pour changer de page, ou P et son numéro (P12)"));
  EXPECT_EQ(pageLine(grid, 19), padded(std::string(9, ' ') + std::string(59, '~')));
  for (int row = 4; row <= 23; ++row) EXPECT_EQ(rowColours(grid, row), "RY" + std::string(76, 'G') + "YR") << row;
  EXPECT_EQ(rowText(grid, 25), std::string(79, '@') + " ");
  EXPECT_FALSE(grid.overflowed());
  EXPECT_EQ(grid.row(), kRows - 1);
  EXPECT_EQ(grid.col(), 0);

  const ScreenGrid& first = console.screens().at(0);
  EXPECT_EQ(pageLine(first, 14), padded("        Cette chambre n'existe pas"));
  EXPECT_EQ(rowColours(first, 17), "RY" + std::string(76, 'R') + "YR");
  EXPECT_EQ(pageLine(first, 13), padded("   Page 1 sur 4" + std::string(25, ' ') + "Nombre de Chambres : 25"));
}

TEST(PagedList, TheLastPageShowsWhatIsLeftAndAnEmptyListStillItsPage) {
  const struct {
    std::size_t rows;
    std::string typed;
    int lastRowLine;  // 3: no row
    std::string position;
  } cases[] = {
      {25, "+\n+\n+\n", 4, "Page 4 sur 4"},
      {0, "+\n", 3, "Page 1 sur 1"},
      {1, "-\n", 4, "Page 1 sur 1"},
  };
  for (const auto& c : cases) {
    CountingRows rows(c.rows);
    ScriptedConsole console;
    console.type(c.typed + "12\n");
    std::size_t page = 0;
    EXPECT_EQ(PagedListScreen::ask(console, kList, rows, page), "12");
    // One screen per key, so the index is the number of keys typed before "12": six for three
    // turns, giving the page that waits for the answer.
    const ScreenGrid& grid = console.screens().at(c.typed.size());
    for (int line = 4; line <= 11; ++line) {
      // Compares two booleans, so it fails both for a missing row and for a row drawn below the
      // last one expected.
      EXPECT_EQ(pageLine(grid, line) == padded(""), line > c.lastRowLine) << c.rows << " rows, line " << line;
    }
    EXPECT_EQ(pageLine(grid, 13).substr(0, 15), "   " + c.position) << c.rows;
    EXPECT_FALSE(grid.overflowed());
  }
}

TEST(PagedList, TurnsPagesAndAsksOnlyForTheRowsOfThePageShown) {
  CountingRows rows(99'999);
  ScriptedConsole console;
  // Words on one line act in turn. "-" on the first page stays there but reads it again, which is
  // why {0, 8} is expected twice.
  console.type("- + + - 42\n");
  std::size_t page = 0;
  EXPECT_EQ(PagedListScreen::ask(console, kList, rows, page), "42");
  EXPECT_EQ(page, 1u);
  const std::vector<std::pair<std::size_t, std::size_t>> asked = {{0, 8}, {0, 8}, {8, 8}, {16, 8}, {8, 8}};
  EXPECT_EQ(rows.asked, asked);
  // The count is read afresh for each of the five pages shown, not just once at the start.
  EXPECT_EQ(rows.counts, 5);

  // Asking again shows the page last shown, at the end of a long list too.
  page = 12'499;
  console.type("7\n");
  rows.asked.clear();
  EXPECT_EQ(PagedListScreen::ask(console, kList, rows, page), "7");
  EXPECT_EQ(rows.asked, (std::vector<std::pair<std::size_t, std::size_t>>{{99'992, 7}}));
}

TEST(PagedList, WordsTypedAheadAnswerAndTheRestWaits) {
  CountingRows rows(30);
  ScriptedConsole console;
  console.type("+ 12 suite\n");
  std::size_t page = 0;
  EXPECT_EQ(PagedListScreen::ask(console, kList, rows, page), "12");
  EXPECT_EQ(console.token(), "suite");
  // "+ 12 suite" and Enter make 11 keys; taking the words left on that line adds no wait.
  EXPECT_EQ(console.waits(), 11) << "one line typed, read once";
}

// A list that reads whole lines turns its page on a line that is only
// "+", and answers with its own line, never with words left from before.
TEST(PagedList, ALineListAnswersWithItsOwnWholeLine) {
  CountingRows rows(30);
  ScriptedConsole console;
  console.type("left over\n").type("+\n").type(" + 12 \n");
  // Takes one word and leaves "over" pending, which the list must drop instead of returning it as
  // the answer.
  EXPECT_EQ(console.token(), "left");
  // A copy, because kList is constexpr and answers with a single word by default, as the tests
  // above show.
  PagedList list = kList;
  list.answer = ListAnswer::line;
  std::size_t page = 0;
  EXPECT_EQ(PagedListScreen::ask(console, list, rows, page), "+ 12");
  EXPECT_EQ(page, 1u);
}

TEST(PagedList, AListThatShrinksMeanwhileShowsItsLastPage) {
  CountingRows rows(35);
  ScriptedConsole console;
  console.type("1\n");
  std::size_t page = 3;
  // Page index 3 was valid for 35 rows, but 12 rows make two pages, so ask must bring it back to 1
  // and write that to page.
  rows.total = 12;
  EXPECT_EQ(PagedListScreen::ask(console, kList, rows, page), "1");
  EXPECT_EQ(page, 1u);
  EXPECT_EQ(pageLine(console.screens().front(), 13).substr(0, 15), "   Page 2 sur 2");
}

// A failed read ends ask with nullopt and leaves page as it was: the new page is stored only once
// its count and rows are both there.
TEST(PagedList, RowsThatCannotBeReadLeaveTheListWithoutShowingAPage) {
  const struct {
    const char* what;
    int countFailsAt, rowsFailAt;
    std::size_t waits;  // two for the first page's answer, "+" and Enter
  } cases[] = {
      {"the first count", 1, 0, 0},
      {"the first page's rows", 0, 1, 0},
      {"the count at a page turn", 2, 0, 2},
      {"the rows at a page turn", 0, 2, 2},
  };
  for (const auto& c : cases) {
    CountingRows rows(25);
    rows.countFailsAt = c.countFailsAt;
    rows.rowsFailAt = c.rowsFailAt;
    ScriptedConsole console;
    console.type("+\n7\n");
    std::size_t page = 0;
    EXPECT_EQ(PagedListScreen::ask(console, kList, rows, page), std::nullopt) << c.what;
    EXPECT_EQ(console.screens().size(), c.waits) << c.what;
    EXPECT_EQ(page, 0u) << c.what << ": left at the page last shown";
    // Comes after the screen count because it reads on from the script. With no page shown, even
    // "+" must still be there.
    EXPECT_EQ(console.token(), c.waits == 0 ? "+" : "7") << c.what << ": nothing more typed was taken";
  }
}

// Values are cut to their column widths of 8, 21, 9 and 7 cells, so the 80-character price cannot
// push the right border out.
TEST(PagedList, LongValuesAreCutAndTheFrameHolds) {
  class LongRows : public ListRows {
   public:
    std::optional<std::size_t> count() override { return 1; }
    std::optional<RowValues> rows(std::size_t, std::size_t) override {
      return RowValues{{std::string(30, '9'), std::string(40, 't') + "é", std::string(12, '8'), std::string(80, '7')}};
    }
  } rows;
  ScriptedConsole console;
  console.type("x\n");
  std::size_t page = 0;
  PagedListScreen::ask(console, kList, rows, page);
  const ScreenGrid& grid = console.screens().front();
  EXPECT_EQ(pageLine(grid, 4), padded("   " + std::string(8, '9') + "  " + std::string(21, 't') + "  " +
                                      std::string(9, '8') + "  " + std::string(7, '7')));
  EXPECT_EQ(rowText(grid, 7).substr(78), "*@");
  EXPECT_FALSE(grid.overflowed());
}

}  // namespace
}  // namespace hotel::test
