#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "console/console.h"

namespace hotel::Questionnaire {

// The short answers that every page takes besides its own: give up,
// writing nothing; keep the value shown.
inline constexpr std::string_view kGiveUp = "*";
inline constexpr std::string_view kKeep = "=";

inline constexpr std::string_view kGiveUpHint = "Tapez * pour revenir au menu sans rien enregistrer";
inline constexpr std::string_view kKeepHint = "Tapez = pour conserver la valeur actuelle";

// An answer refused: the red line that says why.
struct Refusal {
  std::string alert;
};

// What a check makes of an answer as the file would store it: the text to
// store (which it may make plain, "07" as "7"), or its refusal.
using Verdict = std::variant<std::string, Refusal>;
using Check = std::function<Verdict(std::string stored)>;

// One page: the question line, with the spaces before it (none centres
// it); the bytes of the field its answer fills, where a longer answer is
// cut, never inside a character; whether it wants one word (a number, a
// date); the red line of a line that is not of that form, an empty one or
// one of several words where one is wanted; the answer's own check, run
// on a typed and on a kept value, none accepting any; the value that "="
// keeps, as the file holds it, none when "=" keeps nothing; a hint of its
// own below the others; and the answer an empty line gives, none when an
// empty line is refused.
struct Question {
  std::string text;
  std::optional<int> indent = {};
  std::size_t width;
  bool oneWord = false;
  std::string alert;
  Check check = {};
  std::optional<std::string> current = {};
  std::string_view hint = {};
  // What an empty line answers, when the page has a default it says.
  std::optional<std::string> empty = {};
};

// An accepted answer: the text to store, and whether a typed answer was
// cut to the field's width to get it.
struct Answer {
  std::string text;
  bool cut = false;
};

// Asks the question on its page until an answer is accepted, each answer a
// whole line of the page's own; none when given up.
std::optional<Answer> answer(Console& console, const Question& question);

// The same, for a page that need not say a cut: the text to store.
std::optional<std::string> ask(Console& console, const Question& question);

// Whether a typed line is one word: not empty, no space inside.
bool isOneWord(std::string_view line);

}  // namespace hotel::Questionnaire
