#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "captured_screen.h"

namespace hotel::e2e {

inline constexpr std::size_t kRecordSize = 47;
inline constexpr std::size_t kGuestRecordSize = 75;
inline constexpr std::size_t kStayRecordSize = 93;
inline constexpr std::size_t kHistoryRecordSize = 127;
// The data files: the counters, the rooms, the older guests, the stays,
// the stay counter, the closed stays and the note counter.
inline constexpr const char* kDataFiles[] = {"init.ini",   "init.txt",   "chambre.txt",   "client.txt",
                                             "sejour.txt", "sejour.num", "historique.txt", "note.num"};
// The folder of the kept notes, beside the data files.
inline constexpr const char* kNotesFolder = "notes";

// A hotel's directory as it is on disk: the data files' bytes, the room
// records kept by a first run over a non-empty room file (by content: their
// names say when), whatever else is there, by name, and the kept notes by
// name ("2026-000001.txt").
struct HotelFiles {
  std::map<std::string, std::string> data;
  std::vector<std::string> keptCopies;
  std::vector<std::string> strays;
  std::map<std::string, std::string> notes;

  // A missing room file and an empty one hold the same: no records (a step
  // locks the room file, creating it empty when it is missing).
  bool operator==(const HotelFiles& other) const;
  // For failure messages: every file and its length, counters in full.
  std::string described() const;
};

// The mode that the program gives what holds guests' details: 0660 less
// the umask.
unsigned guestFileMode();

// Data files by name; a missing one is left out.
HotelFiles hotelFiles(std::map<std::string, std::string> data, std::vector<std::string> keptCopies = {});
// Reads them and the notes folder; an entry that is not a regular file
// (but for that folder) is a stray, and so is one in the folder.
HotelFiles readHotelFiles(const std::filesystem::path& directory);
// Writes them, client.txt and sejour.txt with guestFileMode() as the
// program makes them.
void writeHotelFiles(const std::filesystem::path& directory, const HotelFiles& files);

// What is wrong with a register that a start has seen, empty when nothing:
// two decimal counters, whole room, guest and stay records, capacity -
// unregistered equal to the room records, at most one guest a room and
// each guest in a registered room, whole history records, a kept note for
// each note number of the history and none more, numbered in each year
// from 000001 with no gap and none twice, and nothing in the directory but
// the data files, kept copies and notes.
std::string registerFaults(const HotelFiles& files);

// The records of a room or guest file, whole ones only.
std::vector<std::string> recordsOf(const std::string& bytes, std::size_t size);
// A text field of a record: its bytes up to the first zero.
std::string fieldText(const std::string& record, std::size_t offset, std::size_t width);
inline std::string roomNumberOf(const std::string& room) { return fieldText(room, 20, 5); }
inline std::string roomTypeOf(const std::string& room) { return fieldText(room, 0, 20); }
inline std::string guestRoomOf(const std::string& guest) { return fieldText(guest, 55, 5); }
inline std::string surnameOf(const std::string& guest) { return fieldText(guest, 0, 20); }
inline std::string noteNumberOf(const std::string& closed) { return fieldText(closed, 103, 11); }

// A 47-byte room record of these four answers, each fitting its field.
std::string roomRecord(const std::string& type, const std::string& number, const std::string& capacity,
                       const std::string& price);

// A 75-byte guest record: surname, first name, phone, room, arrival,
// nights and number of guests, each fitting its field.
std::string guestRecord(const std::string& surname, const std::string& firstName, const std::string& phone,
                        const std::string& room, const std::string& arrival, const std::string& nights,
                        const std::string& guests);

// A closed stay's 127 bytes: the stay's 93 as the stay file held them, the
// day it ended, its note's number (none for a cancellation), the total in
// cents and how it ended ('D' departed, 'A' cancelled).
std::string closedRecord(const std::string& stay, const std::string& day, const std::string& note,
                         std::int64_t total, char end);

// The reason a shown notice gives for a step that wrote nothing ("disque
// plein", "fichier ou dossier protégé"...); nothing when the screen is not
// that notice.
std::optional<std::string> stepFailureReason(const Screen& screen);

}  // namespace hotel::e2e
