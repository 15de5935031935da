#include "rooms/room_choice.h"

#include "files/occupancy.h"
#include "files/room_record.h"
#include "desk/room_list.h"
#include "desk/step_failure_notice.h"
#include "rooms/room_notices.h"

namespace hotel::RoomChoice {

namespace {

Chooser::Choice roomChoice(std::span<const ListText> question) {
  return {kRoomRecords,
          roomFieldSpan(RoomField::number),
          Occupancy::roomNumbered,
          [question](Console& console) {
            std::size_t page = 0;
            return RoomList::ask(console, question, page);
          },
          RoomNotices::kNoRoomRegistered,
          RoomList::kNoSuchRoom};
}

}  // namespace

std::optional<Chosen> choose(Console& console, std::span<const ListText> question) {
  return Chooser::choose(console, roomChoice(question));
}

std::optional<std::size_t> foundAgain(RegisterView& view, const Chosen& room) {
  return Chooser::foundAgain(view, roomChoice({}), room);
}

bool hasGuest(RegisterView& view, const Chosen& room) {
  return Occupancy::guestOf(view, RoomRecord::fromBytes(room.bytes).text(RoomField::number)).has_value();
}

std::optional<bool> guestStaysNow(Console& console, const Chosen& room) {
  bool stays = false;
  const StepOutcome seen = readRegister([&](RegisterView& hotel) { stays = hasGuest(hotel, room); });
  if (StepFailureNotice::showIfFailed(console, seen)) return std::nullopt;
  return stays;
}

}  // namespace hotel::RoomChoice
