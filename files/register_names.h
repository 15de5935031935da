#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/record_file.h"

namespace hotel {

inline constexpr const char* kJournalFile = "hotel.journal";

// The folder of the kept notes, beside the data files, and each note's file
// in it: notes/AAAA-NNNNNN.txt, the year of issue and the note's number in
// that year.
inline constexpr const char* kNotesFolder = "notes";
bool isNoteNumber(std::string_view number);
// Inside the folder, and its temporary while it is written.
std::string noteFileName(std::string_view number);
// The whole path: the folder, a slash, the file.
std::string notePath(std::string_view number);
// The note number a path names; empty for any other path.
std::string_view noteNumberOf(std::string_view path);

// A record file's copy while it is made, before it gets its kept name.
std::string temporaryOf(std::string_view name);

// Every temporary a step that stopped before its commit may leave: the
// record files', the journal's, and the counters' of the versions that
// replaced them through one.
std::vector<std::string> leftTemporaries();

// The kept copy of a record file made at a given local time
// ("2026-12-18-193000"), the n-th of that second: NAME.WHEN, then
// NAME.WHEN-2, NAME.WHEN-3...
std::string keptCopyName(const RecordFile& file, std::string_view when, int n);

// Whether a journal may name this file: a counter, a record file, a record
// file's temporary, a kept copy named as above, or a note's path. Nothing
// else, so never another name with a directory in it: a journal planted by
// someone else cannot make a step write or remove any other file.
bool isRegisterName(std::string_view name);

// The personal-data files among them: the guests' files, their copies and
// the notes.
bool isPersonalName(std::string_view name);

// Whether `copy` is a kept copy of the record file `source`, named as
// keptCopyName names them.
bool isKeptCopyOf(std::string_view source, std::string_view copy);

}  // namespace hotel
