#include "console/fault_give_back.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <iterator>

namespace hotel {

namespace {

constexpr int kFaults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// Set before the handlers are installed and only read by them.
char givingBack[512];
std::size_t givingBackSize = 0;
termios shellModes{};
struct sigaction previous[std::size(kFaults)];

void restoreTerminal(int number) {
  for (std::size_t sent = 0; sent < givingBackSize;) {
    const ssize_t n = ::write(STDOUT_FILENO, givingBack + sent, givingBackSize - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  ::tcsetattr(STDOUT_FILENO, TCSANOW, &shellModes);
  // The signal stays blocked until the handler returns; it is then taken by
  // the action it had before: a default one ends the process with it.
  const std::size_t index = static_cast<std::size_t>(std::find(std::begin(kFaults), std::end(kFaults), number) -
                                                     std::begin(kFaults));
  ::sigaction(number, &previous[index], nullptr);
  ::raise(number);
}

}  // namespace

void giveBackOnFault(std::string_view bytes, const termios& modes) {
  givingBackSize = std::min(bytes.size(), sizeof givingBack);
  std::copy_n(bytes.data(), givingBackSize, givingBack);
  shellModes = modes;
  struct sigaction action {};
  action.sa_handler = restoreTerminal;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kFaults); ++i) ::sigaction(kFaults[i], &action, &previous[i]);
}

void stopGivingBackOnFault() {
  for (std::size_t i = 0; i < std::size(kFaults); ++i) ::sigaction(kFaults[i], &previous[i], nullptr);
}

}  // namespace hotel
