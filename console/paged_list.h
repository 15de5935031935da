#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/columns.h"
#include "console/console.h"

namespace hotel {

// The column values of rows, in order, one text a column.
using RowValues = std::vector<std::vector<std::string>>;

// Where the rows of a paged list come from. The list asks only for the
// rows of the page it shows, so a page costs the same however long the
// list is. Nothing, from either call, when the rows cannot be read: the
// list is left at once.
class ListRows {
 public:
  virtual ~ListRows() = default;
  // How many rows the list has in all; asked again for every page shown.
  virtual std::optional<std::size_t> count() = 0;
  // Rows [first, first + count); fewer when the list ends sooner.
  virtual std::optional<RowValues> rows(std::size_t first, std::size_t count) = 0;

  // A list that a search narrows (see PagedListScreen::ask): from then on
  // count and rows give only the rows that contain `typed`, ignoring case
  // and accents; an empty text gives them all again. How many match, or
  // nothing when the rows cannot be read. The default narrows nothing.
  virtual std::optional<std::size_t> search(std::string_view) { return std::nullopt; }
  // How many rows the list has without its search, as of the last count.
  virtual std::size_t all() const { return 0; }
  // The search in force as it was typed, empty when none: a list asked
  // again after a refused answer is still the search's.
  virtual std::string_view searched() const { return {}; }
};

// A line below the list: the spaces before it and its text.
struct ListText {
  int indent;
  std::string_view text;
};

// How a list reads its answers: the next typed word, the rest of its line
// left for what comes after, or a whole line of the list's own, as the
// questionnaire's pages read theirs.
enum class ListAnswer { word, line };

// What a list's page shows around its rows: the columns with their
// headings, the noun its count is given under ("Nombre de Chambres"), and
// the question with its hints (at most kListQuestionLines lines, the
// question first), which the page shows above its own paging hint.
struct PagedList {
  std::span<const Column> columns;
  std::string_view countLabel;
  std::span<const ListText> question;
  ListAnswer answer = ListAnswer::word;
};

inline constexpr std::size_t kListQuestionLines = 3;

// The page of a list that shows page `page` (0-based): the page itself,
// moved back to the last page when the list has fewer, the number of
// pages (at least one, the empty list's), and the rows it holds.
struct ListPage {
  std::size_t page;
  std::size_t pages;
  std::size_t first;
  std::size_t count;
};

ListPage listPage(std::size_t rows, std::size_t perPage, std::size_t page);

// How many rows one page of any list holds.
std::size_t rowsPerPage();

namespace PagedListScreen {

// The answer that shows the next page, and the one that shows the page
// before; the first page has no page before it and the last no page after.
inline constexpr std::string_view kNextPage = "+";
inline constexpr std::string_view kPreviousPage = "-";

// Whether an answer is one of the list's own (a record's key, a short
// answer): anything else is a search.
using IsAnswer = std::function<bool(std::string_view answer)>;

// Shows page `page` of the list and reads answers as the list says: the
// two paging answers turn the page, "P" and a page's number ("P12", "p12")
// shows that page (the last for a number past it), anything else is the
// answer, returned.
// With `isAnswer`, an answer it refuses is a search instead, the list
// shown narrowed to it from its first page, the search and its matches
// said; an empty answer shows the whole list again. A search the rows
// still hold from an earlier ask is said as well.
// `page` is left at the page last shown, so that asking again after a
// wrong answer shows the same page, with `alert` as a red line above the
// question saying what was wrong; a page turn takes the alert away.
// Nothing when the rows could not be read, with no word: the caller knows
// why.
std::optional<std::string> ask(Console& console, const PagedList& list, ListRows& rows, std::size_t& page,
                               std::string_view alert = {}, const IsAnswer& isAnswer = {});

}  // namespace PagedListScreen

}  // namespace hotel
