#include "flow/program.h"

#include "files/client_conversion.h"
#include "files/counters.h"
#include "files/hotel_settings.h"
#include "files/register_step.h"
#include "flow/first_run_setup.h"
#include "flow/main_menu.h"
#include "flow/settings_notice.h"
#include "flow/splash_screen.h"
#include "desk/step_failure_notice.h"

namespace hotel {

namespace {

constexpr NoticeText kGoOn{21, "Taper sur une touche pour continuer"};

}  // namespace

void runProgram(Console& console, const Clock& clock) {
  SplashScreen::show(console);
  // A step a kill interrupted is applied or dropped before anything is
  // read. One that cannot be (a journal naming other files, or one this
  // desk cannot read) is said at once: every step would meet it again.
  StepFailureNotice::showIfFailed(console, recoverRegister(), kGoOn);
  const HotelCounters::Found counters = HotelCounters::present();
  if (counters.presence == HotelCounters::Presence::missing) FirstRunSetup::run(console, clock);
  // The hotel's details for its notes: a line of them that cannot be read
  // is said once, at the start of a day's work rather than on a note.
  SettingsNotice::showIfAny(console, HotelSettingsFile::read(), kGoOn);
  // Counters this desk may not write are still the register: said, never
  // set up again.
  if (counters.presence == HotelCounters::Presence::unusable) {
    StepFailureNotice::show(console, counters.failure, kGoOn);
  }
  // Stays are kept over dates now: an older version's guests become stays,
  // once.
  if (counters.presence == HotelCounters::Presence::setUp) {
    StepFailureNotice::showIfFailed(console, ClientConversion::run(clock.now()), kGoOn);
  }
  MainMenu::run(console, clock);
}

}  // namespace hotel
