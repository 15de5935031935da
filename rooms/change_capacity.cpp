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

// Line 9 ends in a line break, not the border. Its trailing spaces give way
// to a long count so that the row never reaches column 80.
std::string remainingLine(std::int32_t unregistered) {
  const std::string count = decimalText(unregistered);
  constexpr std::size_t kFixed = 14 + 14 + 31;  // indent and the two texts
  constexpr std::size_t kRoom = kPageWidth + 1;  // up to column 79
  const std::size_t fill = std::min<std::size_t>(11, kRoom - kFixed - count.size());
  return std::string(14, ' ') + "Il vous reste " + count + " chambres non enregistrées dans" +
         std::string(fill, ' ');
}

void showPage(Console& console, std::int32_t unregistered) {
  const Page page{kPage};
  FramedScreen::open(console);
  FramedScreen::top(console);
  FramedScreen::lines(console, page, 1, 8);
  FramedScreen::openLine(console, remainingLine(unregistered));
  FramedScreen::lines(console, page, 10, kPageLines);
  FramedScreen::bottom(console);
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
