#include "rooms/room_choice.h"

#include "console/notice_screen.h"
#include "files/occupancy.h"
#include "files/room_record.h"
#include "operations/room_list.h"
#include "rooms/room_notices.h"
#include "operations/step_failure_notice.h"

namespace hotel::RoomChoice {

std::optional<Chosen> choose(Console& console, std::span<const ListText> question) {
  std::size_t rooms = 0;
  const StepOutcome counted = readRegister([&](RegisterView& hotel) { rooms = hotel.recordCount(kRoomRecords); });
  if (StepFailureNotice::showIfFailed(console, counted)) return std::nullopt;
  if (rooms == 0) {
    NoticeScreen::show(console, RoomNotices::kNoRoomRegistered);
    return std::nullopt;
  }
  std::size_t page = 0;
  const std::optional<std::string> answer = RoomList::ask(console, question, page);
  if (!answer) return std::nullopt;
  const std::string number = console.storedText(*answer, RoomRecord::width(RoomField::number));
  std::optional<Chosen> chosen;
  const StepOutcome found = readRegister([&](RegisterView& hotel) {
    if (const std::optional<std::size_t> index = Occupancy::roomNumbered(hotel, number)) {
      chosen = Chosen{*index, hotel.record(kRoomRecords, *index)};
    }
  });
  if (StepFailureNotice::showIfFailed(console, found)) return std::nullopt;
  if (!chosen) NoticeScreen::show(console, RoomList::kNoSuchRoom);
  return chosen;
}

std::optional<std::size_t> foundAgain(RegisterView& view, const Chosen& room) {
  return view.foundAgain(kRoomRecords, roomFieldSpan(RoomField::number), room.bytes);
}

bool hasGuest(RegisterView& view, const Chosen& room) {
  return Occupancy::guestOf(view, RoomRecord::fromBytes(room.bytes).text(RoomField::number)).has_value();
}

}  // namespace hotel::RoomChoice
