/*
 * Removes one room from the register once it has been chosen, shown and confirmed. What is read
 * before the confirmation only decides what to show: another desk may change the register
 * meanwhile, so the last step finds the room and checks its stays again before it writes.
 */
#include "rooms/remove_room.h"

#include <cstdint>
#include <limits>
#include <string>

#include "console/columns.h"
#include "console/framed_screen.h"
#include "console/confirmation_key.h"
#include "console/notice_screen.h"
#include "files/register_step.h"
#include "files/room_record.h"
#include "rooms/room_choice.h"
#include "rooms/room_notices.h"
#include "desk/step_failure_notice.h"

namespace hotel::RemoveRoom {

namespace {

constexpr ListText kQuestion[] = {{12, "Veuillez saisir le numéro de la chambre à supprimer"}};

constexpr PageLine kConfirmPage[] = {
    {5, 13, "Veuillez confirmer la suppression de cette Chambre"},
    {15, 15, "Tapez O pour la supprimer, N pour la conserver"},
};

struct ShownField {
  int line;
  std::string_view label;
  RoomField field;
};

constexpr ShownField kShownFields[] = {
    {8, "Numéro :", RoomField::number},
    {9, "Type :", RoomField::type},
    {10, "Capacité :", RoomField::capacity},
    {11, "Prix :", RoomField::price},
};

constexpr Column kFieldColumns[] = {{24, 11}, {36, 40}};

void showRoom(Console& console, const RoomRecord& room) {
  PageLines page(kConfirmPage);
  for (const ShownField& shown : kShownFields) {
    const std::string values[] = {std::string(shown.label), console.shownText(room.text(shown.field))};
    page.add({.number = shown.line, .indent = 0}, columnLine(kFieldColumns, values));
  }
  FramedScreen::show(console, page.page());
}

}  // namespace

void run(Console& console, const Moment& now) {
  const std::optional<RoomChoice::Chosen> chosen = RoomChoice::choose(console, now, kQuestion);
  if (!chosen) return;
  const std::optional<bool> hasStay = RoomChoice::hasStayNow(console, *chosen);
  if (!hasStay) return;
  // Two levels: an empty optional has already returned above, as no answer could be had; here the
  // value itself says whether a stay holds the room.
  if (*hasStay) {
    NoticeScreen::show(console, RoomNotices::kStaysKeepRoom);
    return;
  }
  showRoom(console, RoomRecord::fromBytes(chosen->bytes));
  if (!confirmedByKey(console)) return;

  StepFailureNotice::commitOrRefuse(console, [&](RegisterStep& hotel) -> const Notice* {
    // The position is looked up anew within the step, since records removed meanwhile would shift
    // it and another room would be deleted.
    const std::optional<std::size_t> index = RoomChoice::foundAgain(hotel, *chosen);
    if (!index) return &RoomNotices::kChangedMeanwhile;
    if (RoomChoice::hasStay(hotel, *chosen)) return &RoomNotices::kStaysKeepRoom;
    // The room is one to register again: capacity - unregistered stays the
    // number of records.
    const std::int32_t unregistered = hotel.unregistered();
    // Adding one to 2147483647 would overflow. The test stands before the removal, so a refusal
    // leaves both the record and the count untouched.
    if (unregistered == std::numeric_limits<std::int32_t>::max()) return &RoomNotices::kCountAtItsLimit;
    // Record and count change in the same step: with a capacity of 20 and 5 unregistered there are
    // 15 records; afterwards 6 and 14.
    hotel.remove(kRoomRecords, *index);
    hotel.setUnregistered(unregistered + 1);
    return nullptr;
  });
}

}  // namespace hotel::RemoveRoom
