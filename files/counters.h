#pragma once

#include <optional>

#include "files/step_failure.h"

namespace hotel {

inline constexpr const char* kCapacityFile = "init.ini";
inline constexpr const char* kUnregisteredFile = "init.txt";

// The hotel's two numbers, each a decimal text alone in its own file in the
// working directory: the capacity, and how many of its rooms are not yet
// registered. They are read and written only within a step of the register
// (register_step.h), each written in place.
// The largest stay number ever given, as decimal text alone in its file:
// the next stay is numbered one more. Written in place within a step, like
// the two above; rebuilt from the stay file when it is missing.
inline constexpr const char* kStayCounterFile = "sejour.num";
// The last note given and when: "AAAA-NNNNNN JJ/MM/AAAA HH:MM:SS", 31
// bytes, written in place in the step of the note. A new setup keeps it,
// as the notes folder is kept: the numbering never comes from that folder.
inline constexpr const char* kNoteCounterFile = "note.num";

namespace HotelCounters {

inline constexpr const char* kFiles[] = {kUnregisteredFile, kCapacityFile};

enum class Presence {
  setUp,    // both files are there and can be written
  missing,  // one is not there at all: the hotel is to be set up
  unusable, // both are there, but one cannot be written (or read): why
};

struct Found {
  Presence presence;
  StepFailure failure = StepFailure::otherError;  // when unusable
};

// Looks at both files without creating either. Only a file that is not
// there means the setup: one this desk may not write is the register of
// other clerks, never to be set up again.
Found present();

}  // namespace HotelCounters

}  // namespace hotel
