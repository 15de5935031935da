#pragma once

#include "console/page.h"
#include "files/room_record.h"

namespace hotel {

// A room's four questions, in the order they are asked: the line that asks
// and the field the answer fills. Registration and editing ask them alike.
struct RoomQuestion {
  PageLine line;
  RoomField field;
};

inline constexpr RoomQuestion kRoomQuestions[] = {
    {{9, 8, "Veuillez saisir le type de la chambre (ex: suite,classique...)"}, RoomField::type},
    {{9, 14, "Veuillez saisir le numéro de la chambre (1 à 99999)"}, RoomField::number},
    {{9, 15, "Veuillez saisir la capacité de la chambre (1 à 99)"}, RoomField::capacity},
    {{9, 15, "Veuillez saisir le prix de la chambre (1 à 99999)"}, RoomField::price},
};

}  // namespace hotel
