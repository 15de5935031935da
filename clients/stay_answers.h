#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "console/notice_screen.h"
#include "files/register_step.h"
#include "files/room_record.h"
#include "files/stay_record.h"

namespace hotel::StayAnswers {

// A stay as its questions leave it, before the step that writes it.
struct Answers {
  // Every answer stored in its field; the number and the state as they
  // were (none for a new stay), the rate the new room's price.
  StayRecord stay;
  // The room as its page read it; none when an edit keeps a room that is
  // no longer registered.
  std::optional<RoomRecord> room;
  // Another room than the stay's own (a new stay's always): the step
  // checks that it is still the one chosen, at the price it had.
  bool newRoom = false;
  // The typed texts cut to their field's width, in page order.
  std::vector<StayField> cut;
};

// What another desk may have done since the room's page, checked in the
// step that writes the stay: changed or removed the room chosen, or given
// one of the stay's nights in it to another stay than `except` (the stay
// number of an edit). The notice to show, nullptr when none of that.
const Notice* refusedUnderLock(RegisterView& view, const Answers& answers, std::string_view except = {});

// The summary's line for each text that was cut.
std::vector<std::string_view> cutNotes(const Answers& answers);

}  // namespace hotel::StayAnswers
