#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "files/register_step.h"

namespace hotel {

// The first room in file order whose number field holds `number` byte for
// byte, up to the field's first zero byte: every lookup by number finds the
// same one of several rooms that share a number. Read in the step's view,
// so under its lock.
std::optional<std::size_t> firstRoomNumbered(RegisterView& view, std::string_view number);

}  // namespace hotel
