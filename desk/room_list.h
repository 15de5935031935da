#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/notice_screen.h"
#include "console/paged_list.h"
#include "files/moment.h"

namespace hotel::RoomList {

// The answer is no room's number.
inline constexpr Notice kNoSuchRoom{{22, "Aucune Chambre ne porte ce numéro"}, kBackToMenu};

// A room's number is one word: the red line of a page that asks for one
// and has a line of several words, or an empty one.
inline constexpr std::string_view kOneWordNumber = "Le numéro de la chambre se saisit en un seul mot, sans espaces";

// The short answer that opens the planning (planning.h) from a list that
// offers it, in either case. The line below the question says how to
// search, and the planning's answer on a list that offers it.
inline constexpr std::string_view kPlanning = "P";
inline constexpr std::string_view kSearchHint = "Tapez un type de chambre pour chercher, rien pour tout";
inline constexpr std::string_view kPlanningHint = "Tapez un type pour chercher, rien pour tout, P pour le planning";

// The registered rooms in file order, a page at a time, each with its
// state on the night of `now` (free, booked or in the house), the surname of tonight's
// stay and the date of the next arrival booked after it, with `question`
// below them; returns the first answer that does not turn a page. `page`
// is the page shown first and is left at the one shown last; `alert` is a
// red line above the question until a page turn. When the room file or
// the stay file cannot be read, shows the notice of the register that
// could not be written, with the reason, and gives nothing; the answer
// that gives up gives nothing too. An answer that is no registered room's
// number nor a short answer is a search of the rooms by type, ignoring
// case and accents (paged_list.h); an empty one shows them all again. A
// list that offers the planning opens it for its short answer and comes
// back to the same page after it.
std::optional<std::string> ask(Console& console, const Moment& now, std::span<const ListText> question,
                               std::size_t& page, std::string_view alert = {}, bool offersPlanning = false);

}  // namespace hotel::RoomList
