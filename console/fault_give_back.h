#pragma once

#include <termios.h>

#include <string_view>

namespace hotel {

// When a fault (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS)
// ends the program, the terminal is given back first: `bytes` are sent and
// the terminal's modes set back to `modes`, with async-signal-safe calls
// alone, and the signal then goes on to the action it had before, which
// ends the process as the fault would have.
void giveBackOnFault(std::string_view bytes, const termios& modes);

// The faults' actions as they were before.
void stopGivingBackOnFault();

}  // namespace hotel
