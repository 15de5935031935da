#pragma once

#include <string>

namespace hotel::test {

// Every file of the working directory and of its folders, path and bytes,
// in name order, each folder as its name and a slash: a file left over
// shows as much as a changed one. A kept copy of a record file shows as
// "chambre.txt.<when>", "client.txt.<when>"..., whatever time its name
// says.
std::string directorySnapshot();

}  // namespace hotel::test
