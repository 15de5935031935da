#pragma once

#include <optional>

#include "clients/note.h"
#include "console/console.h"
#include "console/notice_screen.h"
#include "files/room_record.h"
#include "files/stay_record.h"

// A stay's note: its facts read from the stay's record, as it would be
// issued on a departure day.
namespace hotel::StayNote {

// The arrival of `stay`; none, its notice shown, when a hand edit made it
// unreadable: a note counts its nights from it.
std::optional<CalendarDate> arrival(Console& console, const StayRecord& stay);

// The facts of the note of `stay`, which arrived on `arrival`, leaving on
// `departure`, with its room as the room file holds it (none when gone)
// and the hotel's details as hotel.conf gives them now; none, its notice
// shown, when a hand edit made its rate or its count of guests unreadable.
std::optional<Note::Facts> facts(Console& console, const StayRecord& stay, CalendarDate arrival,
                                 const std::optional<RoomRecord>& room, CalendarDate departure);

// The departure a note so far counts to: today, or the day after the
// arrival for a guest who came today, so that the first night is billed.
CalendarDate departureSoFar(CalendarDate arrival, CalendarDate today);

inline constexpr Notice kNoRate{{3, "Le tarif de ce Séjour n'est pas un nombre : sa note ne peut être faite"},
                                kBackToMenu};
inline constexpr Notice kNoArrival{{3, "La date d'arrivée du Séjour est illisible : sa note ne peut être faite"},
                                   kBackToMenu};
inline constexpr Notice kNoNights{{2, "Le nombre de nuits du Séjour est illisible : sa note ne peut être faite"},
                                  kBackToMenu};
inline constexpr Notice kNoGuests{{0, "Le nombre de personnes du Séjour est illisible : sa note ne peut être faite"},
                                  kBackToMenu};

}  // namespace hotel::StayNote
