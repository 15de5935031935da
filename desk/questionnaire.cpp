#include "desk/questionnaire.h"

#include <utility>

#include "console/columns.h"
#include "console/framed_screen.h"
#include "console/page.h"

namespace hotel::Questionnaire {

namespace {

// Where a page puts its lines.
constexpr int kQuestionLine = 9;
constexpr int kCurrentLine = 11;
constexpr int kAlertLine = 13;
constexpr int kKeepLine = 15;
constexpr int kHintLine = 16;
constexpr int kGiveUpLine = 17;

// The value comes from the file: a column shows what could not be shown
// as it is, and cuts it at the page's edge.
constexpr Column kCurrentValue[] = {{20, 18}, {38, 38}};

void show(Console& console, const Question& question, std::string_view alert) {
  PageLines page;
  PageLine asked = centredLine(kQuestionLine, question.text);
  if (question.indent) asked.indent = *question.indent;
  page.add(asked);
  if (question.current) {
    const std::string values[] = {"Valeur actuelle :", console.shownText(*question.current)};
    page.add({.number = kCurrentLine, .indent = 0}, columnLine(kCurrentValue, values));
    page.add(centredLine(kKeepLine, kKeepHint));
  }
  if (!alert.empty()) page.add(centredLine(kAlertLine, alert, true));
  if (!question.hint.empty()) page.add(centredLine(kHintLine, question.hint));
  page.add(centredLine(kGiveUpLine, kGiveUpHint));
  FramedScreen::show(console, page.page());
}

}  // namespace

std::optional<Answer> answer(Console& console, const Question& question) {
  std::string alert;
  for (;;) {
    show(console, question, alert);
    std::string typed = console.freshLine();
    if (typed.empty() && question.empty) typed = *question.empty;
    if (typed == kGiveUp) return std::nullopt;
    const bool keeps = question.current && typed == kKeep;
    if (!keeps && (typed.empty() || (question.oneWord && !isOneWord(typed)))) {
      alert = question.alert;
      continue;
    }
    // Checked whole: "1000" nights must not pass as the "100" that the
    // field would keep.
    std::string stored = keeps ? *question.current : console.storedText(typed, std::string::npos);
    Verdict verdict = question.check ? question.check(std::move(stored)) : Verdict(std::move(stored));
    if (const Refusal* refusal = std::get_if<Refusal>(&verdict)) {
      alert = refusal->alert;
      continue;
    }
    Answer accepted{std::move(std::get<std::string>(verdict))};
    // Only a typed answer can be longer than its field: it is cut where
    // the console's encoding allows, never inside a character.
    if (accepted.text.size() > question.width) {
      accepted.text = console.storedText(typed, question.width);
      accepted.cut = true;
    }
    return accepted;
  }
}

std::optional<std::string> ask(Console& console, const Question& question) {
  std::optional<Answer> accepted = answer(console, question);
  if (!accepted) return std::nullopt;
  return std::move(accepted->text);
}

bool isOneWord(std::string_view line) { return !line.empty() && line.find(' ') == std::string_view::npos; }

}  // namespace hotel::Questionnaire
