#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hotel::e2e {

// One call of the program on a file of its directory, as strace showed it.
struct FileCall {
  std::string name;  // the system call: "openat", "write", "fsync"...
  int occurrence;    // 1 for the run's first call of that name, whatever its file
  std::string line;  // strace's line, with the paths of descriptors
  bool failed;       // it returned an error
};

// strace and its options, to put before the program: calls that write,
// flush, create, rename or remove files, and reads from the terminal, are
// logged to `log` with their paths; `inject` (strace's -e inject=...) makes
// one of them fail or kills the program on it.
std::vector<std::string> straceWrapper(const std::filesystem::path& log, const std::string& inject = {});

// The logged calls on files of `directory`, once the program had read
// `terminalBytes` bytes of keys.
std::vector<FileCall> fileCalls(const std::filesystem::path& log, const std::filesystem::path& directory,
                                std::size_t terminalBytes);

// The line of the call that strace failed or killed the program on.
std::optional<std::string> injectedCall(const std::filesystem::path& log);

// Two lines of one call in two runs: the same call on the same file
// (descriptor numbers and the digits of names aside).
bool sameCall(const std::string& a, const std::string& b);

}  // namespace hotel::e2e
