#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/notice_screen.h"
#include "console/paged_list.h"

namespace hotel::RoomList {

// The answer is no room's number.
inline constexpr Notice kNoSuchRoom{{22, "Aucune Chambre ne porte ce numéro"}, kBackToMenu};

// A room's number is one word: the red line of a page that asks for one
// and has a line of several words, or an empty one.
inline constexpr std::string_view kOneWordNumber = "Le numéro de la chambre se saisit en un seul mot, sans espaces";

// The short answer that opens the planning (planning.h) from a list that
// offers it, in either case, and the line below the question that says so.
inline constexpr std::string_view kPlanning = "P";
inline constexpr std::string_view kPlanningHint = "Tapez P pour voir le planning des Chambres";

// The registered rooms in file order, a page at a time, each with its
// state tonight (free, booked or in the house), the surname of tonight's
// stay and the date of the next arrival booked after it, with `question`
// below them; returns the first answer that does not turn a page. `page`
// is the page shown first and is left at the one shown last; `alert` is a
// red line above the question until a page turn. When the room file or
// the stay file cannot be read, shows the notice of the register that
// could not be written, with the reason, and gives nothing. The answers
// are read as `reading` says. A list that offers the planning opens it
// for its short answer and comes back to the same page after it.
std::optional<std::string> ask(Console& console, std::span<const ListText> question, std::size_t& page,
                               std::string_view alert = {}, ListAnswer reading = ListAnswer::word,
                               bool offersPlanning = false);

}  // namespace hotel::RoomList
