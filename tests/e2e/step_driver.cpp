/*
 * Types a list of steps into the program and reports how it went, and wraps an operation in the
 * keys that lead to its menu and back out. A step is over when its screen shows, a failure or
 * deferred-save message appears, or the program ends.
 */
#include "step_driver.h"

#include "hotel_register.h"
#include "screen_checks.h"

namespace hotel::e2e {

Outcome drive(TmuxSession& session, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    session.sendLiteral(step.keys);
    std::optional<Outcome> outcome;
    session.waitUntil(
        [&] {
          const Screen screen = session.capture();
          // The expected screen is looked for first, so a step that reaches it succeeds whatever
          // else that screen says.
          if (step.screen && shows(screen, *step.screen)) return true;
          if (const std::optional<std::string> reason = stepFailureReason(screen)) {
            outcome = {Outcome::failureShown, *reason};
            return true;
          }
          if (screen.row(rowOfLine(9)).find("Enregistré ; à terminer dès que le disque le permettra") !=
              std::string::npos) {
            outcome = {Outcome::decidedShown, ""};
            return true;
          }
          if (const std::optional<int> status = session.exitStatus()) {
            // An end is a success only for a step that expects no screen.
            outcome = {step.screen ? Outcome::ended : Outcome::completed, "", *status};
            return true;
          }
          return false;
        },
        step.screen ? "the " + step.screen->name : "the program to end");
    // The remaining keys are not sent.
    if (outcome) return *outcome;
  }
  return {Outcome::completed, ""};
}

void dismissNotice(TmuxSession& session) {
  session.sendLiteral(" ");
  waitForScreen(session, roomsMenu());
}

namespace {

// Two steps go in front, so step i of the operation lands at index i + 2; callers that point at a
// step rely on it.
std::vector<Step> fromMenu(Step menu, const std::vector<Step>& operation) {
  std::vector<Step> steps = {{" ", mainMenu()}, std::move(menu)};
  steps.insert(steps.end(), operation.begin(), operation.end());
  steps.push_back({"q", mainMenu()});
  steps.push_back({"q", std::nullopt});
  return steps;
}

}  // namespace

std::vector<Step> fromRoomsMenu(std::vector<Step> operation) { return fromMenu({"2", roomsMenu()}, operation); }

std::vector<Step> fromClientsMenu(std::vector<Step> operation) { return fromMenu({"1", clientsMenu()}, operation); }

}  // namespace hotel::e2e
