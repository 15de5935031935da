/*
 * Marks a chosen stay as in the house once the clerk has seen it and confirmed. The page is drawn
 * from the bytes read at the choice, and the write comes later, in a single register step.
 */
#include "clients/check_in.h"

#include <string>

#include "clients/client_notices.h"
#include "clients/stay_summary.h"
#include "console/confirmation_key.h"
#include "desk/step_failure_notice.h"
#include "files/stay_record.h"

namespace hotel::CheckIn {

namespace {

constexpr std::string_view kConfirm = "Tapez O pour confirmer l'arrivée du Client, N pour revenir au menu";

}  // namespace

void run(Console& console, const StayChoice::Chosen& chosen) {
  StayRecord stay = StayRecord::fromBytes(chosen.bytes);
  const std::string title = "Arrivée du Séjour n° " + console.shownText(stay.text(StayField::stay));
  const std::string type = chosen.room ? chosen.room->text(RoomField::type) : std::string();
  StaySummary::show(console, stay, {.title = title, .roomType = type, .notes = {}, .closing = kConfirm});
  if (!confirmedByKey(console)) return;

  stay.set(StayField::state, kInHouse);
  StepFailureNotice::commitOrRefuse(console, [&](RegisterStep& hotel) -> const Notice* {
    // Looked up again because the page waited for a key, during which another desk may have
    // written. A notice returned here ends the step before the replacement.
    const std::optional<std::size_t> index = StayChoice::foundAgain(hotel, chosen);
    if (!index) return &ClientNotices::kStayChangedMeanwhile;
    hotel.replace(kStayRecords, *index, stay.stored());
    return nullptr;
  });
}

}  // namespace hotel::CheckIn
