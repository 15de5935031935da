/*
 * Builds the names of the register's files and recognises them again, from the text alone, without
 * looking at the disk. Builders and recognisers mirror each other: a change to how a note path, a
 * temporary or a kept copy is named must be made on both sides, or names already in use stop being
 * recognised. The checks on whether a name belongs to the register and whether it is personal
 * share the same lookups, so a new record file has to join the table below to be known to either.
 */
#include "files/register_names.h"

#include <algorithm>
#include <cctype>

#include "files/client_record.h"
#include "files/counters.h"
#include "files/history_record.h"
#include "files/room_record.h"
#include "files/stay_record.h"

namespace hotel {

namespace {

// client.txt only as the file that older versions kept their guests in:
// it is converted to stays once, its records kept in a copy.
constexpr const RecordFile* kRecordFiles[] = {&kRoomRecords, &kStayRecords, &kHistoryRecords, &kClientRecords};

constexpr std::string_view kNoteEnd = ".txt";

// Digits where the shape has a 'd', the shape's own characters elsewhere.
bool hasShape(std::string_view text, std::string_view shape) {
  // Equal lengths keep the index within both texts and leave no room for anything after the shape.
  if (text.size() != shape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The cast matters: isdigit is undefined for a negative char, which a byte above 127 can be.
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return false;
  }
  return true;
}

// "2026-12-18-193000": the digits and dashes of a local time.
bool isWhen(std::string_view text) { return hasShape(text, "dddd-dd-dd-dddddd"); }

// "-2" to "-999", no leading zero.
bool isCopyNumber(std::string_view text) {
  // A dash and one to three digits, enough for the 999 names that a step tries for a copy.
  if (text.size() < 2 || text.size() > 4 || text[0] != '-' || text[1] == '0') return false;
  return std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool keptCopyOf(std::string_view base, std::string_view name) {
  // The length test comes first, so that the character after the base exists and something follows
  // the dot.
  if (name.size() <= base.size() + 1 || name.substr(0, base.size()) != base || name[base.size()] != '.') return false;
  const std::string_view rest = name.substr(base.size() + 1);
  // The time takes 17 characters, and what follows must be a copy number: "2026-12-18-193000-2"
  // splits into the time and "-2". A rest shorter than 17 fails isWhen, so the later substr is not
  // reached.
  return isWhen(rest.substr(0, 17)) && (rest.size() == 17 || isCopyNumber(rest.substr(17)));
}

// The record file `name` belongs to: itself, its temporary, a kept copy.
const RecordFile* recordFileOf(std::string_view name) {
  for (const RecordFile* file : kRecordFiles) {
    const std::string_view base = file->name;
    if (name == base || name == temporaryOf(base) || keptCopyOf(base, name)) return file;
  }
  return nullptr;
}

}  // namespace

bool isNoteNumber(std::string_view number) { return hasShape(number, "dddd-dddddd"); }

std::string noteFileName(std::string_view number) { return std::string(number) + std::string(kNoteEnd); }

std::string notePath(std::string_view number) { return std::string(kNotesFolder) + "/" + noteFileName(number); }

std::string_view noteNumberOf(std::string_view path) {
  const std::string_view folder = kNotesFolder;
  // The length is tested first, so the index of the slash is within the path and at least one
  // character is left for the number.
  if (path.size() <= folder.size() + 1 + kNoteEnd.size() || path.substr(0, folder.size()) != folder ||
      path[folder.size()] != '/' || !path.ends_with(kNoteEnd)) {
    return {};
  }
  // From "notes/2026-000042.txt", 21 characters, 11 are left: "2026-000042". The shape admits no
  // slash or dot, so a path that climbs out of the folder gives an empty result. The view returned
  // points into path and must not outlive it.
  const std::string_view number = path.substr(folder.size() + 1, path.size() - folder.size() - 1 - kNoteEnd.size());
  return isNoteNumber(number) ? number : std::string_view();
}

std::string temporaryOf(std::string_view name) { return std::string(name) + ".tmp"; }

std::vector<std::string> leftTemporaries() {
  std::vector<std::string> names;
  for (const RecordFile* file : kRecordFiles) names.push_back(temporaryOf(file->name));
  for (const char* counter : HotelCounters::kFiles) names.push_back(temporaryOf(counter));
  names.push_back(temporaryOf(kJournalFile));
  return names;
}

std::string keptCopyName(const RecordFile& file, std::string_view when, int n) {
  std::string name = std::string(file.name) + "." + std::string(when);
  // Keep n at 999 or below: a longer suffix is not recognised by keptCopyOf.
  return n == 1 ? name : name + "-" + std::to_string(n);
}

bool isRegisterName(std::string_view name) {
  for (const char* counter : HotelCounters::kFiles) {
    if (name == counter) return true;
  }
  if (name == kStayCounterFile || name == kNoteCounterFile) return true;
  return recordFileOf(name) != nullptr || !noteNumberOf(name).empty();
}

bool isKeptCopyOf(std::string_view source, std::string_view copy) {
  // The source must be a record file's own name; its temporary or a copy of it does not count.
  return std::any_of(std::begin(kRecordFiles), std::end(kRecordFiles),
                     [&](const RecordFile* file) { return source == file->name && keptCopyOf(source, copy); });
}

bool isPersonalName(std::string_view name) {
  if (!noteNumberOf(name).empty()) return true;
  // A temporary or a kept copy leads back to its record file and is as personal as that file.
  // Counters and unknown names lead to none and are not personal.
  const RecordFile* file = recordFileOf(name);
  return file != nullptr && file->personal;
}

}  // namespace hotel
