#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/record_reader.h"
#include "files/register_step.h"

namespace hotel {

// The guests of one page of the room list, with no pass over the files for
// each page. Two indexes are kept in memory, each built again in one pass
// whenever its file is no longer the one it was built from (another
// identity: another desk, or this one, changed it): client.txt's, each
// room number's first guest record (which wins over later ones), and
// chambre.txt's, each number's first room. A guest belongs to the first
// room of a shared number, so a later room of that number shows no guest,
// whatever page the first is on. The room file's index is only built while
// client.txt holds a guest.
//
// `rooms` has looked at the room file; the page holds its rooms [first,
// first + numbers.size()), whose stored numbers are `numbers`. Gives each
// one's guest's surname as client.txt stores it ("?" when that field is
// empty), or an empty text for a free room; an empty number is no room's.
// Nothing when either file cannot be read, `failure` telling why.
std::optional<std::vector<std::string>> guestSurnames(RecordReader& rooms, std::size_t first,
                                                      std::span<const std::string> numbers, StepFailure& failure);

}  // namespace hotel
