#pragma once

#include "files/register_step.h"

// Older versions kept one guest per room in client.txt, with no notion of
// nights. A directory whose client.txt still holds guests and whose stay
// file holds none (or is not there) is converted once,
// at start, in one step: each guest becomes a stay in the house, numbered
// in file order after the largest stay number the counter, the stay file
// and the history hold, at its room's price then; client.txt's bytes are
// kept in a copy named as the first run's copies are, and the file is left
// empty, no longer read.
namespace hotel::ClientConversion {

// Committed when there was nothing to convert, with nothing read under the
// lock and nothing created.
StepOutcome run(const Moment& now);

}  // namespace hotel::ClientConversion
