#pragma once

#include "console/notice_screen.h"

namespace hotel::RoomNotices {

// The refusals of editing and removing a room.
inline constexpr Notice kNoRoomRegistered{{22, "Aucune Chambre n'est enregistrée"}, kBackToMenu};
inline constexpr Notice kNumberTaken{{19, "Une autre Chambre porte déjà ce numéro"}, kBackToMenu};
// A capacity below the guests of one of the room's stays, booked meanwhile.
inline constexpr Notice kStaysNeedRoom{{3, "Un Séjour de cette Chambre compte plus de personnes : capacité refusée"},
                                       kBackToMenu};
inline constexpr Notice kChangedMeanwhile{{8, "Cette Chambre a été modifiée ou supprimée par un autre poste"},
                                          kBackToMenu};
inline constexpr Notice kCountAtItsLimit{{8, "Le nombre de chambres non enregistrées ne peut plus augmenter"},
                                         kBackToMenu};
// A room that a stay holds or has booked keeps its record and its number:
// the stays find it by its number.
inline constexpr Notice kStaysKeepRoom{{2, "Cette Chambre est réservée ou occupée : elle ne peut pas être supprimée"},
                                       kBackToMenu};
inline constexpr Notice kStaysKeepNumber{{3, "Cette Chambre est réservée ou occupée : son numéro ne peut pas changer"},
                                         kBackToMenu};

}  // namespace hotel::RoomNotices
