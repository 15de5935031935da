#pragma once

#include "files/client_record.h"
#include "files/guest_lookup.h"
#include "files/register_step.h"

namespace hotel::ClientFile {

// Whether some registered room has no guest: one pass over each file.
// Of several rooms sharing a number only the first counts, since a guest
// of that number is its guest; a room with an empty number cannot be
// asked for and is not counted.
bool anyRoomFree(RegisterView& view);

}  // namespace hotel::ClientFile
