#pragma once

#include "console/console.h"
#include "files/moment.h"

namespace hotel::EditClient {

// A stay chosen on the list of stays, its questions asked again with its
// values, which a short answer keeps, then its summary and the one-key
// confirmation before the stay is replaced in place. New dates or a new
// room are checked again under the lock; a new room brings its price.
void run(Console& console, const Moment& now);

}  // namespace hotel::EditClient
