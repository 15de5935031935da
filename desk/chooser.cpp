/*
 * Turns a typed answer into a copy of the record it means, through two separate register reads
 * with the clerk's question between them, so the register can change while the list is on screen.
 */
#include "desk/chooser.h"

#include "desk/step_failure_notice.h"

namespace hotel::Chooser {

std::optional<Chosen> choose(Console& console, const Choice& choice,
                             const std::function<void(RegisterView&, const Chosen&)>& also) {
  std::size_t records = 0;
  // Counted before asking, so an empty file gets its own notice instead of a list with nothing to
  // pick.
  const StepOutcome counted = readRegister([&](RegisterView& hotel) { records = hotel.recordCount(choice.file); });
  if (StepFailureNotice::showIfFailed(console, counted)) return std::nullopt;
  if (records == 0) {
    NoticeScreen::show(console, choice.noRecord);
    return std::nullopt;
  }
  const std::optional<std::string> answer = choice.ask(console);
  if (!answer) return std::nullopt;
  const std::string key = console.storedText(*answer, choice.key.width);
  std::optional<Chosen> chosen;
  const StepOutcome found = readRegister([&](RegisterView& hotel) {
    const std::optional<std::size_t> index = choice.lookup(hotel, key);
    if (!index) return;
    chosen = Chosen{hotel.record(choice.file, *index)};
    if (also) also(hotel, *chosen);
  });
  // Tested before `chosen`, so that a register that could not be read is not reported as an answer
  // without a match.
  if (StepFailureNotice::showIfFailed(console, found)) return std::nullopt;
  if (!chosen) NoticeScreen::show(console, choice.noMatch);
  return chosen;
}

std::optional<std::size_t> foundAgain(RegisterView& view, const Choice& choice, const Chosen& chosen) {
  return view.foundAgain(choice.file, choice.key, chosen.bytes);
}

}  // namespace hotel::Chooser
