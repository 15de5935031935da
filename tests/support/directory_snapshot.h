#pragma once

#include <string>

namespace hotel::test {

// Every file of the working directory, name and bytes, in name order: a
// file left over shows as much as a changed one. A kept copy of the room or
// client file shows as "chambre.txt.<when>" or "client.txt.<when>",
// whatever time its name says.
std::string directorySnapshot();

}  // namespace hotel::test
