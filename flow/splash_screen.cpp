#include "flow/splash_screen.h"

#include "console/framed_screen.h"

namespace hotel::SplashScreen {

namespace {

// "HOTEL" over "Gestion 2026" in block letters, beside the hotel building.
constexpr PageLine kTitle[] = {
    {1, 9, "#   #  ##  ##### #### #                   ###########"},
    {2, 9, "#   # #  #   #   #    #                  #           #"},
    {3, 9, "#   # #  #   #   #    #                 #             #"},
    {4, 9, "##### #  #   #   ###  #                #               #"},
    {5, 9, "#   # #  #   #   #    #               ###################"},
    {6, 9, "#   # #  #   #   #    #               #                 #"},
    {7, 9, "#   #  ##    #   #### ####            # # # # # # # # # #"},
    {8, 47, "#                 #"},
    {9, 9, "~~~~~~~~~~~~~~~~~~~~~~~~~~            # ##  # # # # # # #"},
    {10, 47, "# ##              #"},
    {11, 10, "####                                 ###################"},
    {12, 9, "#"},
    {13, 9, "#      ##   ###  #    #    ##  ###    ###   ##  ###   ##"},
    {14, 9, "# ### #  # #    ####      #  # #  #      # #  #    # #"},
    {15, 9, "#   # ####  ##   #    #   #  # #  #    ##  #  #  ##  ###"},
    {16, 9, "#   # #       #  #    #   #  # #  #   #    #  # #    #  #"},
    {17, 10, "###   ### ###    ##  #    ##  #  #   ####  ##  ####  ##"},
    ruleLine(19),
};

}  // namespace

// The key's value is ignored, so whichever is pressed moves on.
void show(Console& console) {
  FramedScreen::show(console, {kTitle, false});
  console.key();
}

}  // namespace hotel::SplashScreen
