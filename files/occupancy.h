#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "files/register_step.h"
#include "files/stay_record.h"

// Which room a number means and which stay holds it on which night: every
// operation asks here, read in a step's view (under its lock, or in a
// locked read), and the pages' index (stay_index.h) keeps the same rules.
//
// A number means the first room in file order whose number field holds it
// byte for byte, up to the field's first zero byte: every lookup by number
// finds the same one of several rooms that share a number (a file edited by
// hand), and the stays of that number are that room's. An empty number is
// no room's. A stay whose dates cannot be read (a file edited by hand)
// holds no night, but it is still a stay of its room.
namespace hotel::Occupancy {

// The room the number means.
std::optional<std::size_t> roomNumbered(RegisterView& view, std::string_view number);

// The stay of that number.
std::optional<std::size_t> stayNumbered(RegisterView& view, std::string_view stay);

// The first stay of room `number`, other than the stay numbered `except`,
// that holds one of `nights`: none when the room is free for all of them.
// One pass over the stay file, in runs.
std::optional<std::size_t> stayHolding(RegisterView& view, std::string_view number, const Nights& nights,
                                       std::string_view except = {});

// Whether some stay, booked or in the house, is of room `number`.
bool hasStay(RegisterView& view, std::string_view number);

// The most guests one stay of room `number` has, booked or in the house;
// 0 for none. A count a hand edit made unreadable counts for none.
std::int64_t mostGuests(RegisterView& view, std::string_view number);

}  // namespace hotel::Occupancy
