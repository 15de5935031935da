#include "flow/program.h"

#include "flow/first_run_setup.h"
#include "flow/main_menu.h"
#include "flow/splash_screen.h"

namespace hotel {

void runProgram(Console& console) {
  SplashScreen::show(console);
  if (FirstRunSetup::needed()) FirstRunSetup::run(console);
  MainMenu::run(console);
}

}  // namespace hotel
