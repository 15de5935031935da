#pragma once

#include <optional>
#include <string>

#include "console/frame_writer.h"

namespace hotel {

// The sequences of the terminal that terminfo is set up for (by curses'
// newterm, or setupterm), or nothing when that terminal cannot show the
// screens: it cannot place the cursor, or it cannot show every character
// or redraw a changed cell.
std::optional<TerminalSequences> readSequences();

// What endwin sends to give the terminal back, for the fault handlers,
// which cannot call it.
std::string givingBackSequence();

}  // namespace hotel
