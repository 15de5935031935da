#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "console/screen_grid.h"
#include "support/scripted_console.h"

namespace hotel::test {

// Which of the program's screens the grid shows, told by a line only it
// has: "title", "setup", "restart", "main", "clients", "rooms", "wrong-key",
// "no-room-left", "not-enough-rooms", "type", "number", "capacity", "price",
// "new-capacity", "not-written" (a failed step), "room-list", "planning",
// "confirm-removal", "no-room-registered", "no-such-room", "number-taken",
// "changed-meanwhile", "stay-keeps-room", "stay-keeps-number", and
// the clients' "surname", "first-name", "phone", "guests", "arrival",
// "nights", "guest-list", "expected-stays",
// "free-rooms", "summary", "edit-summary", "room-summary" (the room edit's),
// "confirm-arrival", "stay-number",
// "no-room-for-stay", "no-today", "no-stay-number-left",
// "stay-changed-meanwhile", "confirm-cancellation", "stay-list", "no-stay",
// "no-such-stay", "no-free-room", the notes' "departure-date",
// "confirm-departure" (the note before its number), "issued-note" (with
// it), "note" (a note so far, or a kept one shown again), "no-note" (a
// stay whose note cannot be counted), "note-not-numbered", "no-such-note",
// "no-closed-stay", "closed-stays",
// "no-guest", "no-guest-in-room", "room-taken-meanwhile",
// "set-up-meanwhile"; "unknown" otherwise.
std::string screenName(const ScreenGrid& grid);

std::vector<std::string> screenNames(const std::vector<ScreenGrid>& grids);

// The screens' names, each once however many waits in a row it had.
std::vector<std::string> pageNames(const std::vector<ScreenGrid>& grids);

// The red page lines of the screens, in order, each once in a row, their
// spaces around taken away.
std::vector<std::string> redLines(const std::vector<ScreenGrid>& grids);

// The last of the screens with that name; none when none has it.
const ScreenGrid* lastNamed(const std::vector<ScreenGrid>& grids, const std::string& name);

// The lines of a note page as the note's file holds them: page lines 1 to
// 18 without their indent nor the spaces at their ends, and no blank line
// after the last.
std::vector<std::string> noteLines(const ScreenGrid& grid);

// What a line of a form ("Nom :      Durand") shows after its label, its
// spaces around taken away.
std::string valueAfterLabel(std::string line);

// A scripted console on which another desk changes the files at the first
// wait on a given screen, before the key is read.
class MeddlingConsole : public ScriptedConsole {
 public:
  std::string atScreen;
  std::function<void()> meddle;

 protected:
  char32_t readKey(const ScreenGrid& grid) override {
    if (meddle && screenName(grid) == atScreen) std::exchange(meddle, nullptr)();
    return ScriptedConsole::readKey(grid);
  }
};

}  // namespace hotel::test
