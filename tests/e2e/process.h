#pragma once

#include <string>
#include <vector>

namespace hotel::e2e {

struct ProcessResult {
  int status = -1;   // exit status, or -1 when it did not exit normally
  std::string output;  // standard output and standard error together
};

// Runs a program found on PATH with these arguments, no shell in between,
// and waits for it.
ProcessResult runProcess(const std::vector<std::string>& argv);

}  // namespace hotel::e2e
