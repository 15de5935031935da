#include "rooms/change_capacity.h"

#include <cstdint>
#include <limits>
#include <string>

#include "console/framed_screen.h"
#include "console/notice_screen.h"
#include "files/decimal.h"
#include "files/register_step.h"
#include "desk/step_failure_notice.h"

namespace hotel::ChangeCapacity {

namespace {

constexpr Notice kNotEnoughRooms{{14, "Vous n'avez pas assez de chambres non enregistrées"},
                                 {13, "Tapez sur une touche pour revenir au menu précedent"}};

constexpr PageLine kPage[] = {
    {12, 9, "Votre hôtel.     Veuillez actualiser le nombre de chambres"},
};

// Line 9 ends in a line break, not the border. A long count pushes its
// trailing spaces past column 79, where the open line is cut.
void showPage(Console& console, std::int32_t unregistered) {
  PageLines page(kPage);
  page.add({.number = 9, .indent = 14, .open = true},
           "Il vous reste " + decimalText(unregistered) + " chambres non enregistrées dans" +
               std::string(11, ' '));
  FramedScreen::show(console, page.page());
}

bool fits(std::int64_t value) {
  return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

struct Change {
  enum Kind { none, notEnoughRooms, write } kind;
  std::int32_t capacity = 0;
  std::int32_t unregistered = 0;
};

// The rule, applied to the counters the page showed and again to those
// found under the lock.
Change decide(std::int64_t capacity, std::int64_t unregistered, std::int64_t requested) {
  if (requested == capacity) return {Change::none};
  if (requested < capacity && requested <= capacity - unregistered) return {Change::notEnoughRooms};
  // Raising adds the difference, lowering takes it away: the same sum.
  const std::int64_t newUnregistered = unregistered + (requested - capacity);
  if (!fits(newUnregistered)) return {Change::none};
  return {Change::write, static_cast<std::int32_t>(requested), static_cast<std::int32_t>(newUnregistered)};
}

}  // namespace

void run(Console& console, const Moment&) {
  std::int32_t unregistered = 0;
  std::int32_t capacity = 0;
  const StepOutcome seen = readRegister([&](RegisterView& hotel) {
    unregistered = hotel.unregistered();
    capacity = hotel.capacity();
  });
  if (StepFailureNotice::showIfFailed(console, seen)) return;
  showPage(console, unregistered);
  const std::int64_t requested = leadingInteger(console.token());

  Change change = decide(capacity, unregistered, requested);
  if (change.kind == Change::write) {
    const StepOutcome done = commitStep([&](RegisterStep& hotel) {
      const std::int32_t unregisteredNow = hotel.unregistered();
      change = decide(hotel.capacity(), unregisteredNow, requested);
      if (change.kind != Change::write) return false;
      hotel.setUnregistered(change.unregistered);
      hotel.setCapacity(change.capacity);
      return true;
    });
    if (StepFailureNotice::showIfFailed(console, done)) return;
  }
  if (change.kind == Change::notEnoughRooms) NoticeScreen::show(console, kNotEnoughRooms);
}

}  // namespace hotel::ChangeCapacity
