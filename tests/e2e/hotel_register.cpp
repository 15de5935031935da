/*
 * Holds a hotel directory in memory so that tests can write it, read it back, compare it and look
 * for contradictions in it. Reading sorts each directory entry into data files, kept copies, notes
 * or strays, and registerFaults then checks counters, rooms, guests, stays and history against
 * each other within that one snapshot. The record builders and readers share a layout of
 * fixed-width fields filled up with NUL bytes, so expected contents can be compared byte for byte
 * with what the program wrote.
 */
#include "hotel_register.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "expected_screens.h"

namespace hotel::e2e {

namespace {

bool isDataFile(const std::string& name) {
  return std::find(std::begin(kDataFiles), std::end(kDataFiles), name) != std::end(kDataFiles);
}

// A record file's name, a dot and the local time, then -2, -3... for a
// second copy in the same second.
bool isKeptCopy(const std::string& name) {
  // For example chambre.txt.2026-02-01-093000-2. The counters are not in the pattern, so a dated
  // copy of init.txt counts as a stray.
  static const std::regex kept(R"((chambre|client|sejour|historique)\.txt\.[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{6}(-[0-9]+)?)");
  return std::regex_match(name, kept);
}

std::optional<std::int64_t> counter(const HotelFiles& files, const std::string& name) {
  // The whole content must match: "12" and "-3" are read, while "", "05" and "5" followed by a
  // newline give nullopt.
  static const std::regex decimal("0|-?[1-9][0-9]*");
  const auto found = files.data.find(name);
  if (found == files.data.end() || !std::regex_match(found->second, decimal)) return std::nullopt;
  return std::stoll(found->second);
}

std::string bytesOf(const HotelFiles& files, const std::string& name) {
  const auto found = files.data.find(name);
  return found == files.data.end() ? std::string() : found->second;
}

// The history's note numbers against the kept notes: one file for each,
// none without its record, and in each year 000001, 000002... in the order
// of the history, so that no number was skipped or given twice.
std::string noteFaults(const HotelFiles& files) {
  std::string faults;
  const std::string history = bytesOf(files, "historique.txt");
  // Checked apart because recordsOf drops an incomplete last record without a word.
  if (history.size() % kHistoryRecordSize != 0) faults += "historique.txt is not whole records; ";
  std::set<std::string> numbered;
  std::map<std::string, int> lastOfYear;
  for (const std::string& closed : recordsOf(history, kHistoryRecordSize)) {
    const std::string number = noteNumberOf(closed);
    // A cancelled booking is closed with an empty note number: it needs no note and takes no place
    // in the year's sequence.
    if (number.empty()) continue;
    static const std::regex form("([0-9]{4})-([0-9]{6})");
    std::smatch parts;
    if (!std::regex_match(number, parts, form)) {
      faults += "note number \"" + number + "\" out of its form; ";
      continue;
    }
    // A year not met yet starts at 0, so its first note must be 000001. After 2026-000002, a
    // 2026-000004 is a fault; the count then goes on from 4, so one gap is reported once.
    int& last = lastOfYear[parts[1]];
    if (std::stoi(parts[2]) != last + 1) faults += "note " + number + " after number " + std::to_string(last) + "; ";
    last = std::stoi(parts[2]);
    numbered.insert(number + ".txt");
    if (!files.notes.contains(number + ".txt")) faults += "no kept note for " + number + "; ";
  }
  for (const auto& [name, bytes] : files.notes) {
    if (!numbered.contains(name)) faults += "a kept note the history does not number: " + name + "; ";
  }
  return faults;
}

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Strays take no part in the comparison, so a test that cares about them has to check them itself.
bool HotelFiles::operator==(const HotelFiles& other) const {
  // A record file that is missing holds no records, as an empty one.
  const auto withRecordFiles = [](std::map<std::string, std::string> files) {
    // try_emplace adds an empty entry only where none exists, and works on a copy of the map. The
    // counters are not added: a missing init.ini differs from an empty one.
    files.try_emplace("chambre.txt");
    files.try_emplace("client.txt");
    files.try_emplace("sejour.txt");
    files.try_emplace("historique.txt");
    return files;
  };
  return withRecordFiles(data) == withRecordFiles(other.data) && keptCopies == other.keptCopies &&
         notes == other.notes;
}

// The kept copies must be given in byte order, since readHotelFiles sorts them and operator==
// compares them in sequence.
HotelFiles hotelFiles(std::map<std::string, std::string> data, std::vector<std::string> keptCopies) {
  return {std::move(data), std::move(keptCopies), {}, {}};
}

HotelFiles readHotelFiles(const std::filesystem::path& directory) {
  HotelFiles files;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    if (name == kNotesFolder && entry.is_directory() && !entry.is_symlink()) {
      for (const auto& note : std::filesystem::directory_iterator(entry.path())) {
        const std::string noteName = note.path().filename().string();
        if (note.is_regular_file() && !note.is_symlink()) {
          files.notes[noteName] = readAll(note.path());
        } else {
          files.strays.push_back(name + "/" + noteName);
        }
      }
    } else if (!entry.is_regular_file() || entry.is_symlink()) {
      // This comes before the name is looked at, so a link or a folder called chambre.txt is a
      // stray and not a data file.
      files.strays.push_back(name);
    } else if (isDataFile(name)) {
      files.data[name] = readAll(entry.path());
    } else if (isKeptCopy(name)) {
      // Only the bytes are kept: the name holds the time of the copy, which a test cannot know
      // beforehand.
      files.keptCopies.push_back(readAll(entry.path()));
    } else {
      files.strays.push_back(name);
    }
  }
  // directory_iterator gives entries in no set order; without the sort, equal directories could
  // compare as different.
  std::sort(files.keptCopies.begin(), files.keptCopies.end());
  std::sort(files.strays.begin(), files.strays.end());
  return files;
}

unsigned guestFileMode() {
  // The mask can only be read by setting another, so it is put back at once. It belongs to the
  // whole process: a file created by another thread in between would escape it.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // With a mask of 022 this gives 0640, with 007 it gives 0660.
  return 0660 & ~static_cast<unsigned>(mask);
}

// Writes the data files alone, not the notes or kept copies, and removes nothing already in the
// directory.
void writeHotelFiles(const std::filesystem::path& directory, const HotelFiles& files) {
  for (const auto& [name, bytes] : files.data) {
    std::ofstream(directory / name, std::ios::binary | std::ios::trunc) << bytes;
  }
  for (const char* personal : {"client.txt", "sejour.txt", "historique.txt"}) {
    if (files.data.contains(personal)) {
      // ofstream creates files with 0666 less the mask, which could let users outside the group
      // read guests' details.
      std::filesystem::permissions(directory / personal, static_cast<std::filesystem::perms>(guestFileMode()));
    }
  }
}

std::string HotelFiles::described() const {
  std::string text;
  for (const auto& [name, bytes] : data) {
    const bool records =
        name == "chambre.txt" || name == "client.txt" || name == "sejour.txt" || name == "historique.txt";
    text += name + ": " + (records ? std::to_string(bytes.size()) + " bytes" : "\"" + bytes + "\"") + "; ";
  }
  for (const auto& [name, bytes] : notes) text += "notes/" + name + ": " + std::to_string(bytes.size()) + " bytes; ";
  for (const std::string& copy : keptCopies) text += "kept copy: " + std::to_string(copy.size()) + " bytes; ";
  for (const std::string& name : strays) text += "stray: " + name + "; ";
  return text.empty() ? "no files" : text;
}

// Returns an empty string for a consistent register; otherwise the faults found are gathered in
// one text, followed by the description of the files.
std::string registerFaults(const HotelFiles& files) {
  std::string faults;
  const std::optional<std::int64_t> capacity = counter(files, "init.ini");
  const std::optional<std::int64_t> unregistered = counter(files, "init.txt");
  if (!capacity || !unregistered) faults += "a counter is missing or not a decimal number; ";
  const std::string rooms = bytesOf(files, "chambre.txt");
  const std::string guests = bytesOf(files, "client.txt");
  if (rooms.size() % kRecordSize != 0) faults += "chambre.txt is not whole records; ";
  if (guests.size() % kGuestRecordSize != 0) faults += "client.txt is not whole records; ";
  if (bytesOf(files, "sejour.txt").size() % kStayRecordSize != 0) faults += "sejour.txt is not whole records; ";
  // A capacity of 5 with 2 unregistered calls for 3 records. The division rounds down, so a
  // partial record is left to the size check above.
  if (capacity && unregistered && *capacity - *unregistered != static_cast<std::int64_t>(rooms.size() / kRecordSize)) {
    faults += "capacity - unregistered is not the number of records; ";
  }
  std::set<std::string> numbers;
  for (const std::string& room : recordsOf(rooms, kRecordSize)) numbers.insert(roomNumberOf(room));
  std::set<std::string> taken;
  for (const std::string& guest : recordsOf(guests, kGuestRecordSize)) {
    const std::string room = guestRoomOf(guest);
    // insert reports false when an earlier guest already has this room.
    if (!taken.insert(room).second) faults += "room " + room + " holds two guests; ";
    if (!numbers.contains(room)) faults += "the guest of room " + room + " is in no registered room; ";
  }
  faults += noteFaults(files);
  if (!files.strays.empty()) faults += "stray files; ";
  return faults.empty() ? faults : faults + "in " + files.described();
}

// Each text must fit its field, which starts at 0, 20, 25 or 27: a longer one would run into the
// next field, or lengthen the record if it is the price.
std::string roomRecord(const std::string& type, const std::string& number, const std::string& capacity,
                       const std::string& price) {
  std::string record(kRecordSize, '\0');
  record.replace(0, type.size(), type);
  record.replace(20, number.size(), number);
  record.replace(25, capacity.size(), capacity);
  record.replace(27, price.size(), price);
  return record;
}

std::vector<std::string> recordsOf(const std::string& bytes, std::size_t size) {
  std::vector<std::string> records;
  // Stops at the last whole record: 100 bytes in records of 47 give two, and the last 6 are left
  // out. A size of 0 would never end.
  for (std::size_t at = 0; at + size <= bytes.size(); at += size) records.push_back(bytes.substr(at, size));
  return records;
}

std::string fieldText(const std::string& record, std::size_t offset, std::size_t width) {
  const std::string field = record.substr(offset, width);
  // A text that fills its field has no NUL after it; find then gives npos and the whole field is
  // returned.
  return field.substr(0, field.find('\0'));
}

std::string guestRecord(const std::string& surname, const std::string& firstName, const std::string& phone,
                        const std::string& room, const std::string& arrival, const std::string& nights,
                        const std::string& guests) {
  std::string record(kGuestRecordSize, '\0');
  std::size_t at = 0;
  const std::pair<const std::string&, std::size_t> fields[] = {{surname, 20}, {firstName, 20}, {phone, 15}, {room, 5},
                                                               {arrival, 10}, {nights, 3},     {guests, 2}};
  for (const auto& [text, width] : fields) {
    // The fields start at 0, 20, 40, 55, 60, 70 and 73. An arrival such as 01/02/2026 fills its 10
    // bytes, with no NUL before the nights.
    record.replace(at, text.size(), text);
    at += width;
  }
  return record;
}

std::string closedRecord(const std::string& stay, const std::string& day, const std::string& note,
                         std::int64_t total, char end) {
  std::string record = stay;
  for (const auto& [text, width] : {std::pair<std::string, std::size_t>{day, 10}, {note, 11}, {std::to_string(total), 12}}) {
    // Appends 10, 11 and 12 bytes after the stay's record, so that record must be whole. A number
    // like 2026-000001 fills its 11 bytes exactly, an empty one leaves 11 NULs. A text wider than
    // its field would make the unsigned subtraction wrap.
    record += text + std::string(width - text.size(), '\0');
  }
  return record + end;
}

std::optional<std::string> stepFailureReason(const Screen& screen) {
  // The captured reason must end in a character other than a space or a star, which leaves out the
  // padding before the frame: "disque plein   *@" gives "disque plein".
  static const std::regex notice(R"(^@\* *Le registre n'a pas pu être écrit : ([^*]*[^ *]) *\*@$)");
  std::smatch found;
  const std::string& line = screen.row(rowOfLine(9));
  if (!std::regex_match(line, found, notice)) return std::nullopt;
  return found[1];
}

}  // namespace hotel::e2e
