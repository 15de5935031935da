/*
 * Describes to the generic chooser what choosing a room means. Choosing and finding again share
 * one description, so both match on the room's number. The stay checks take that number from the
 * chosen record's bytes: hasStay works in a view its caller already holds, while hasStayNow opens
 * a register read of its own.
 */
#include "rooms/room_choice.h"

#include "files/occupancy.h"
#include "files/room_record.h"
#include "desk/room_list.h"
#include "desk/step_failure_notice.h"
#include "rooms/room_notices.h"

namespace hotel::RoomChoice {

namespace {

// Copying the span copies no text, so the question's lines must outlive the returned Choice.
Chooser::Choice roomChoice(const Moment& now, std::span<const ListText> question, bool offersPlanning = false) {
  return {kRoomRecords,
          roomFieldSpan(RoomField::number),
          Occupancy::roomNumbered,
          [now, question, offersPlanning](Console& console) {
            std::size_t page = 0;
            return RoomList::ask(console, now, question, page, {}, offersPlanning);
          },
          RoomNotices::kNoRoomRegistered,
          RoomList::kNoSuchRoom};
}

}  // namespace

std::optional<Chosen> choose(Console& console, const Moment& now, std::span<const ListText> question,
                             bool offersPlanning) {
  return Chooser::choose(console, roomChoice(now, question, offersPlanning));
}

std::optional<std::size_t> foundAgain(RegisterView& view, const Chosen& room) {
  // Finding again asks nothing: the list's night plays no part.
  return Chooser::foundAgain(view, roomChoice({}, {}), room);
}

bool hasStay(RegisterView& view, const Chosen& room) {
  return Occupancy::hasStay(view, RoomRecord::fromBytes(room.bytes).text(RoomField::number));
}

std::optional<bool> hasStayNow(Console& console, const Chosen& room) {
  bool stays = false;
  // The answer counts only once the outcome shows no failure.
  const StepOutcome seen = readRegister([&](RegisterView& hotel) { stays = hasStay(hotel, room); });
  if (StepFailureNotice::showIfFailed(console, seen)) return std::nullopt;
  return stays;
}

}  // namespace hotel::RoomChoice
