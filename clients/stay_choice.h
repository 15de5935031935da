#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/paged_list.h"
#include "files/register_step.h"
#include "files/room_record.h"
#include "desk/chooser.h"

namespace hotel::StayChoice {

// The stay that the clerk picked, as the chooser gives it, and its room as
// the room file held it then (none when no room has that number).
struct Chosen : Chooser::Chosen {
  std::optional<RoomRecord> room;
};

// How the stays are searched, said on the lists of stays.
inline constexpr std::string_view kSearchHint = "Tapez un nom ou un téléphone pour chercher, rien pour tout";

// An answer a list takes besides a stay's number: the hint that says it
// and how to search (in place of the search's own hint), which answers it
// is, and the one the clerk gave.
struct Other {
  std::string_view hint;
  std::function<bool(std::string_view typed)> takes;
  std::optional<std::string> taken = {};
};

// The list of stays (number, room, names, arrival, departure, state) with
// `question` (and the answer that gives up), then the stay whose number is
// the answer. With no stay at all, no stay of that number or a register
// that cannot be read (the list's pages too), shows the notice and gives
// nothing; giving up gives nothing too, and so does an answer `other`
// takes, kept in it.
std::optional<Chosen> choose(Console& console, std::span<const ListText> question, Other* other = nullptr);

// Where the stay is now, found again by its number, when its record is
// still as it was chosen: another desk may have changed or removed it
// meanwhile, or moved it up by removing a stay before it.
std::optional<std::size_t> foundAgain(RegisterView& view, const Chosen& stay);

}  // namespace hotel::StayChoice
