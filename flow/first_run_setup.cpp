#include "flow/first_run_setup.h"

#include "console/framed_screen.h"
#include "console/notice_screen.h"
#include "files/client_record.h"
#include "files/history_record.h"
#include "files/stay_record.h"
#include "files/register_step.h"
#include "desk/step_failure_notice.h"

namespace hotel::FirstRunSetup {

namespace {

constexpr PageLine kPrompt[] = {
    {9, 14, "Veuillez saisir le nombre de Chambres que contient"},
    {12, 12, "Votre hôtel.   Vous pourrez le modifier ultérieurement"},
};

constexpr PageLine kRestart[] = {
    {4, 15, "Le programme va maintenant se couper pour valider"},
    {6, 28, "Votre initialisation."},
    {10, 15, "Veuillez redémarrer le logiciel pour commencer la"},
    {12, 22, "Gestion des chambres de votre hôtel."},
    {16, 8, "Vous pouvez à tout moment changer la capacité de votre hôtel."},
};

// A setup that could not be written has no menu to go back to.
constexpr NoticeText kLeave{15, "Taper sur une touche pour quitter le programme"};

constexpr Notice kSetUpMeanwhile{{9, "Votre hôtel a été initialisé entre-temps par un autre poste"}, kLeave};

}  // namespace

void run(Console& console, const Clock& clock) {
  FramedScreen::show(console, {kPrompt});
  // Nothing is touched before the answer is in: a setup left at its prompt
  // must not leave an emptied counter beside an old one.
  const std::string answer = console.storedText(console.token(), std::string::npos);
  const Moment now = clock.now();
  // One step: no start ever sees the new counters beside the old records,
  // and records there are kept in a copy before a file is emptied. A new
  // hotel has no guests either.
  const StepOutcome done = commitStep([&](RegisterStep& hotel) {
    // Two desks may both have shown the prompt: the second answer must not
    // empty what the first desk's clerks have registered since.
    if (hotel.countersPresent()) return false;
    hotel.setInitialCounters(answer);
    hotel.empty(kRoomRecords, now);
    hotel.empty(kStayRecords, now);
    // The notes folder stays: notes are kept for years, whatever the hotel.
    hotel.empty(kHistoryRecords, now);
    // An older version's guests are kept in their copy too, never
    // converted into the new hotel.
    if (hotel.recordCount(kClientRecords) > 0) hotel.empty(kClientRecords, now);
    return true;
  });
  if (done.kind == StepOutcome::refused) {
    NoticeScreen::show(console, kSetUpMeanwhile);
  } else if (!StepFailureNotice::showIfFailed(console, done, kLeave)) {
    FramedScreen::show(console, {kRestart});
    console.key();
  }
  throw ProgramExit{1};
}

}  // namespace hotel::FirstRunSetup
