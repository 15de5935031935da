#include "console/paged_list.h"

#include <algorithm>

#include "console/framed_screen.h"

namespace hotel {

namespace {

// From the top: the heading under the rule line, the rows, a blank line,
// where the page stands, the alert, the question, and last the paging hint
// just above the lower rule line.
constexpr int kHeadingLine = 3;
constexpr int kPagingHintLine = kPageLines - 2;
constexpr std::string_view kPagingHint = "Tapez + ou - pour changer de page, ou P et son numéro (P12)";
constexpr int kPagingHintIndent = 8;

// Position 75 stays blank: no text touches the frame.
constexpr Column kPositionColumns[] = {{3, 30}, {40, 35}};

// The search and its counts, the searched words cut (and marked so) to
// leave the counts whole within their column.
std::string searchLine(const std::string& words, std::size_t found, std::size_t all) {
  const std::string counts = " » : " + std::to_string(found) + " sur " + std::to_string(all);
  const std::string opening = "Recherche « ";
  const std::size_t room = static_cast<std::size_t>(kPositionColumns[1].width) - utf8::width(opening) -
                           utf8::width(counts);
  if (utf8::width(words) <= room) return opening + words + counts;
  return opening + words.substr(0, utf8::prefixOfWidth(words, room - 1)) + std::string(kCutMark) + counts;
}

// Every list keeps room for the most question lines, so that a page holds
// as many rows wherever the list is shown.
constexpr int kAlertLine = kPagingHintLine - static_cast<int>(kListQuestionLines) - 1;
constexpr int kPositionLine = kAlertLine - 1;
constexpr int kLastRowLine = kPositionLine - 2;

// "P12" or "p12": the page of that number.
std::optional<std::size_t> pageAsked(std::string_view answer) {
  // P alone is no page request and goes on as an ordinary answer. Nine digits at most keep
  // std::stoul within range. P12 gives index 11, and P0 gives 0 as P1 does.
  if (answer.size() < 2 || (answer[0] != 'P' && answer[0] != 'p')) return std::nullopt;
  answer.remove_prefix(1);
  if (answer.size() > 9 || answer.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  const std::size_t number = std::stoul(std::string(answer));
  return number == 0 ? 0 : number - 1;
}

// What the page says of a search: its text and how many of all match.
struct Searched {
  std::string text;
  std::size_t all = 0;
};

void showPage(Console& console, const PagedList& list, const RowValues& rows, const ListPage& view,
              std::size_t total, std::string_view alert, const std::optional<Searched>& searched) {
  PageLines page;
  page.add({.number = kHeadingLine, .indent = 0}, headingLine(list.columns));
  int number = kHeadingLine + 1;
  for (const std::vector<std::string>& values : rows) {
    if (number > kLastRowLine) break;
    page.add({.number = number++, .indent = 0}, columnLine(list.columns, values));
  }
  const std::string position[] = {
      "Page " + std::to_string(view.page + 1) + " sur " + std::to_string(view.pages),
      searched ? searchLine(searched->text, total, searched->all)
               : std::string(list.countLabel) + " : " + std::to_string(total),
  };
  page.add({.number = kPositionLine, .indent = 0}, columnLine(kPositionColumns, position));
  const int indent = list.question.empty() ? 0 : list.question.front().indent;
  if (!alert.empty()) page.add({.number = kAlertLine, .indent = indent, .text = alert, .alert = true});
  number = kAlertLine + 1;
  for (const ListText& line : list.question.first(std::min(list.question.size(), kListQuestionLines))) {
    page.add({.number = number++, .indent = line.indent, .text = line.text});
  }
  page.add({.number = kPagingHintLine, .indent = kPagingHintIndent, .text = kPagingHint});
  FramedScreen::show(console, page.page());
}

}  // namespace

// An empty list still has one page, with no rows. With 45 rows and 20 per page there are 3 pages;
// asking for index 9 gives index 2, first row 40, count 5. A perPage of 0 is raised to 1 so that
// the division is defined.
ListPage listPage(std::size_t rows, std::size_t perPage, std::size_t page) {
  perPage = std::max<std::size_t>(perPage, 1);
  const std::size_t pages = std::max<std::size_t>(1, rows / perPage + (rows % perPage != 0));
  page = std::min(page, pages - 1);
  const std::size_t first = page * perPage;
  return {page, pages, first, std::min(perPage, rows - std::min(rows, first))};
}

std::size_t rowsPerPage() { return static_cast<std::size_t>(kLastRowLine - kHeadingLine); }

namespace PagedListScreen {

std::optional<std::string> ask(Console& console, const PagedList& list, ListRows& rows, std::size_t& page,
                               std::string_view alert, const IsAnswer& isAnswer) {
  std::size_t wanted = page;
  std::optional<Searched> searched;
  if (!rows.searched().empty()) searched = Searched{std::string(rows.searched())};
  for (;;) {
    const std::optional<std::size_t> total = rows.count();
    if (!total) return std::nullopt;
    const ListPage view = listPage(*total, rowsPerPage(), wanted);
    const std::optional<RowValues> shown = rows.rows(view.first, view.count);
    if (!shown) return std::nullopt;
    // The caller's page follows what is shown, so the list can reopen there.
    page = view.page;
    if (searched) searched->all = rows.all();
    showPage(console, list, *shown, view, *total, alert, searched);
    // A token leaves the rest of its line waiting: "+ P3" is taken as two answers, one per round.
    // A fresh line drops words typed ahead.
    std::string answer = list.answer == ListAnswer::line ? console.freshLine() : console.token();
    // Paging answers are tested first, so they are neither searched for nor returned. Without
    // isAnswer nothing is searched, and even an empty line is returned.
    if (answer == kNextPage) {
      wanted = std::min(page + 1, view.pages - 1);
    } else if (answer == kPreviousPage) {
      wanted = page > 0 ? page - 1 : 0;
    } else if (const std::optional<std::size_t> asked = pageAsked(answer)) {
      wanted = *asked;
    } else if (isAnswer && (answer.empty() || !isAnswer(answer))) {
      if (!rows.search(answer)) return std::nullopt;
      searched.reset();
      if (!answer.empty()) searched = Searched{answer};
      // The old page number means nothing among the new matches.
      wanted = 0;
    } else {
      return answer;
    }
    alert = {};
  }
}

}  // namespace PagedListScreen

}  // namespace hotel
