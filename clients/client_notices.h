#pragma once

#include "console/notice_screen.h"

namespace hotel::ClientNotices {

// The refusals of the client operations.
inline constexpr Notice kNoFreeRoom{{22, "Vous n'avez aucune Chambre libre"}, kBackToMenu};
inline constexpr Notice kNoGuest{{23, "Aucun Client n'est enregistré"}, kBackToMenu};
inline constexpr Notice kNoGuestInRoom{{22, "Cette Chambre n'a pas de Client"}, kBackToMenu};
inline constexpr Notice kNoStay{{23, "Aucun Séjour n'est enregistré"}, kBackToMenu};
inline constexpr Notice kNoSuchStay{{22, "Aucun Séjour ne porte ce numéro"}, kBackToMenu};
inline constexpr Notice kRoomTakenMeanwhile{{9, "Cette Chambre a été prise ou supprimée par un autre poste"},
                                            kBackToMenu};
inline constexpr Notice kGuestChangedMeanwhile{{11, "Ce Client a été modifié ou supprimé par un autre poste"},
                                               kBackToMenu};

}  // namespace hotel::ClientNotices
