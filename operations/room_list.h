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

// The registered rooms in file order, a page at a time, with `question`
// below them; returns the first answer that does not turn a page. `page`
// is the page shown first and is left at the one shown last; `alert` is a
// red line above the question until a page turn. When the room file or
// the client file cannot be read, shows the notice of the register that
// could not be written, with the reason, and gives nothing.
std::optional<std::string> ask(Console& console, std::span<const ListText> question, std::size_t& page,
                               std::string_view alert = {});

}  // namespace hotel::RoomList
