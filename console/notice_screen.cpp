#include "console/notice_screen.h"

#include "console/framed_screen.h"

namespace hotel::NoticeScreen {

namespace {

constexpr PageLine kWrongKey[] = {
    {9, 15, "Votre choix est incorrect veuillez le ressaisir", true},
    {12, 13, "Taper sur une touche pour revenir au menu précedent", true},
};

constexpr PageLine kNoRoomLeft[] = {
    {9, 16, "Vous n'avez plus de chambres non enregistrées", true},
    {12, 13, "Taper sur une touche pour revenir au menu précedent", true},
};

constexpr PageLine kNotEnoughRooms[] = {
    {9, 14, "Vous n'avez pas assez de chambres non enregistrées", true},
    {12, 13, "Tapez sur une touche pour revenir au menu précedent", true},
};

Page pageOf(Notice notice) {
  switch (notice) {
    case Notice::wrongKey: return {kWrongKey};
    case Notice::noRoomLeft: return {kNoRoomLeft};
    case Notice::notEnoughRooms: return {kNotEnoughRooms};
  }
  return {kWrongKey};
}

}  // namespace

void show(Console& console, Notice notice) {
  FramedScreen::show(console, pageOf(notice));
  console.key();
}

}  // namespace hotel::NoticeScreen
