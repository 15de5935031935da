#pragma once

#include <algorithm>
#include <string_view>

#include "console/page.h"
#include "text/utf8.h"

namespace hotel::ClientAnswers {

// The short answers that every question of the client operations takes
// besides its own: give up, writing nothing; keep the value shown.
inline constexpr std::string_view kGiveUp = "*";
inline constexpr std::string_view kKeep = "=";

inline constexpr std::string_view kGiveUpHint = "Tapez * pour revenir au menu sans rien enregistrer";
inline constexpr std::string_view kKeepHint = "Tapez = pour conserver la valeur actuelle";

// The page line a text takes centred on the page; the text must outlive it.
inline PageLine centred(int number, std::string_view text, bool alert = false) {
  const int width = static_cast<int>(utf8::width(text));
  return {.number = number, .indent = std::max(0, (kPageWidth - width) / 2), .text = text, .alert = alert};
}

}  // namespace hotel::ClientAnswers
