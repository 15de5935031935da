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
// The three data files, and what a step leaves only while it runs.
inline constexpr const char* kDataFiles[] = {"init.ini", "init.txt", "chambre.txt", "client.txt"};

// A hotel's directory as it is on disk: the data files' bytes, the room
// records kept by a first run over a non-empty room file (by content: their
// names say when), and whatever else is there, by name.
struct HotelFiles {
  std::map<std::string, std::string> data;
  std::vector<std::string> keptCopies;
  std::vector<std::string> strays;

  // A missing room file and an empty one hold the same: no records (a step
  // locks the room file, creating it empty when it is missing).
  bool operator==(const HotelFiles& other) const;
  // For failure messages: every file and its length, counters in full.
  std::string described() const;
};

// Data files by name; a missing one is left out.
HotelFiles hotelFiles(std::map<std::string, std::string> data, std::vector<std::string> keptCopies = {});
// Reads them; an entry that is not a regular file is a stray.
HotelFiles readHotelFiles(const std::filesystem::path& directory);
void writeHotelFiles(const std::filesystem::path& directory, const HotelFiles& files);

// What is wrong with a register that a start has seen, empty when nothing:
// two decimal counters, whole records, capacity - unregistered equal to the
// records, and nothing in the directory but the data files and kept copies.
std::string registerFaults(const HotelFiles& files);

// A 47-byte room record of these four answers, each fitting its field.
std::string roomRecord(const std::string& type, const std::string& number, const std::string& capacity,
                       const std::string& price);

// The reason a shown notice gives for a step that wrote nothing ("disque
// plein", "fichier ou dossier protégé"...); nothing when the screen is not
// that notice.
std::optional<std::string> stepFailureReason(const Screen& screen);

}  // namespace hotel::e2e
