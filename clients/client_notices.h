/*
 * Holds the refusals of the client operations as compile-time constants, each a first text
 * completed by a shared second line, so that pages and locked steps can name the same notice.
 */
#pragma once

#include "console/notice_screen.h"

namespace hotel::ClientNotices {

// The refusals of the client operations.
inline constexpr Notice kNoStay{{23, "Aucun Séjour n'est enregistré"}, kBackToMenu};
inline constexpr Notice kNoSuchStay{{22, "Aucun Séjour ne porte ce numéro"}, kBackToMenu};
// The second line of a refusal that only a desk's clock set right lifts.
inline constexpr NoticeText kSetTheClock{9, "L'horloge de ce poste est à régler : tapez sur une touche"};
// Shown when the moment handed to an operation has no day; editing a stay then stops before its
// list is drawn.
inline constexpr Notice kNoToday{{3, "La date du jour n'est pas connue : l'horloge de ce poste est à régler"},
                                 kBackToMenu};
inline constexpr Notice kNoRoomForStay{{9, "Aucune Chambre n'est libre et assez grande pour ce Séjour"}, kBackToMenu};
inline constexpr Notice kNoStayNumberLeft{{17, "Tous les numéros de Séjour ont été donnés"}, kBackToMenu};
inline constexpr Notice kRoomTakenMeanwhile{{8, "Cette Chambre a été prise pour ces nuits par un autre poste"},
                                            kBackToMenu};
inline constexpr Notice kRoomChangedMeanwhile{{8, "Cette Chambre a été modifiée ou supprimée par un autre poste"},
                                              kBackToMenu};
// Returned by address from inside a locked step: its static storage keeps the pointer valid once
// the step has ended.
inline constexpr Notice kStayChangedMeanwhile{{11, "Ce Séjour a été modifié ou supprimé par un autre poste"},
                                              kBackToMenu};

}  // namespace hotel::ClientNotices
