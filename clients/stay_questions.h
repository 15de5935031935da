#pragma once

#include "console/console.h"
#include "files/client_record.h"

namespace hotel::StayQuestions {

// The questions of an arrival, one page each, in order: surname, first
// name, phone, room, number of guests, arrival date, nights; each answer a
// whole line of its page's own. Each wrong answer asks again with a red
// line that says why. With `current`, each page also shows the guest's
// value, which "=" keeps, and the room may be the guest's own. Fills
// `guest`; false when the clerk gave up with "*", having changed nothing
// on disk.
bool ask(Console& console, ClientRecord& guest, const ClientRecord* current = nullptr);

}  // namespace hotel::StayQuestions
