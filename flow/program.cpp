#include "flow/program.h"

#include "files/register_step.h"
#include "flow/first_run_setup.h"
#include "flow/main_menu.h"
#include "flow/splash_screen.h"

namespace hotel {

void runProgram(Console& console) {
  SplashScreen::show(console);
  // A step a kill interrupted is finished or dropped before anything is
  // read; a failure here is met again, and shown, by the next step.
  recoverRegister();
  if (FirstRunSetup::needed()) FirstRunSetup::run(console);
  MainMenu::run(console);
}

}  // namespace hotel
