#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "console/console.h"
#include "console/paged_list.h"
#include "desk/questionnaire.h"
#include "desk/step_failure_notice.h"
#include "files/step_failure.h"

namespace hotel::ListQuestion {

// What an answer on a list means: what the list gives (nothing when the
// answer ended the operation, its notice shown), or the red line under
// which the list asks again.
template <typename T>
using Verdict = std::variant<std::optional<T>, std::string>;

// Asks on the list's pages, the answers read as the list says, until
// `judge` takes one; a refused answer shows the same page with its red
// line. None when given up with "*", or when the rows could not be read,
// the notice of `failure` then saying why. With `isAnswer`, an answer it
// refuses is a search of the rows (paged_list.h), kept after a red line.
template <typename T>
std::optional<T> ask(Console& console, const PagedList& list, ListRows& rows,
                     const std::function<StepFailure()>& failure,
                     const std::function<Verdict<T>(const std::string& answer)>& judge,
                     const PagedListScreen::IsAnswer& isAnswer = {}) {
  std::size_t page = 0;
  std::string alert;
  for (;;) {
    const std::optional<std::string> answer = PagedListScreen::ask(console, list, rows, page, alert, isAnswer);
    if (!answer) {
      StepFailureNotice::show(console, failure());
      return std::nullopt;
    }
    if (*answer == Questionnaire::kGiveUp) return std::nullopt;
    Verdict<T> verdict = judge(*answer);
    if (std::optional<T>* taken = std::get_if<std::optional<T>>(&verdict)) return std::move(*taken);
    alert = std::move(std::get<std::string>(verdict));
  }
}

}  // namespace hotel::ListQuestion
