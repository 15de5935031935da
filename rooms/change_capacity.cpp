#include "rooms/change_capacity.h"

#include <cstdint>
#include <limits>
#include <string>

#include "console/framed_screen.h"
#include "console/notice_screen.h"
#include "files/counters.h"
#include "files/decimal.h"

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

}  // namespace

void run(Console& console) {
  const std::int64_t unregistered = HotelCounters::readUnregistered();
  const std::int64_t capacity = HotelCounters::readCapacity();
  showPage(console, static_cast<std::int32_t>(unregistered));
  const std::int64_t requested = leadingInteger(console.token());
  const std::int64_t registered = capacity - unregistered;

  if (requested == capacity) return;
  if (requested < capacity && requested <= registered) {
    NoticeScreen::show(console, kNotEnoughRooms);
    return;
  }
  // Raising adds the difference, lowering takes it away: the same sum.
  const std::int64_t newUnregistered = unregistered + (requested - capacity);
  if (!fits(newUnregistered)) return;
  if (!HotelCounters::writeUnregistered(static_cast<std::int32_t>(newUnregistered))) return;
  HotelCounters::writeCapacity(static_cast<std::int32_t>(requested));
}

}  // namespace hotel::ChangeCapacity
