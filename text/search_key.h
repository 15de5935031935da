#pragma once

#include <string>
#include <string_view>

namespace hotel {

// A text as a search compares it: lower case, accents and cedillas taken
// off the Latin letters ("Lefèvre" and "LEFEVRE" as "lefevre", "Çelik" as
// "celik", "Œuvre" as "oeuvre"), combining accents dropped; any other
// character kept as it is. Both the entries and the typed search go
// through it, so a search ignores case and accents.
std::string searchKey(std::string_view utf8Text);

}  // namespace hotel
