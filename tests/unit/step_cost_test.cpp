#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "files/calendar.h"
#include "files/client_conversion.h"
#include "files/client_record.h"
#include "files/register_step.h"
#include "files/stay_closing.h"
#include "files/stay_record.h"
#include "support/days.h"
#include "support/forwarding_file_layer.h"
#include "support/guest_fixture.h"
#include "support/history_fixture.h"
#include "support/room_fixture.h"
#include "support/stay_fixture.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

// The system's layer, with its flushes and written bytes counted.
class CountingFileLayer final : public ForwardingFileLayer {
 public:
  int flushes = 0;
  std::uint64_t written = 0;

  int write(FileHandle handle, std::uint64_t offset, std::string_view bytes) override {
    written += bytes.size();
    return system_.write(handle, offset, bytes);
  }
  int sync(FileHandle handle) override {
    ++flushes;
    return system_.sync(handle);
  }
  int syncDirectory() override {
    ++flushes;
    return system_.syncDirectory();
  }
  int syncFolder(FileHandle folder) override {
    ++flushes;
    return system_.syncFolder(folder);
  }
};

class StepCost : public InTempDirectory {};

constexpr std::size_t kRecords = 2000;

// The step made, its flushes at most those given, its bytes written the
// journal's head and each changed byte twice, once in the journal and once
// in place.
void expectCost(const char* name, const std::function<void(RegisterStep&)>& change, int mostFlushes,
                std::uint64_t changed) {
  constexpr std::uint64_t kHead = 512;
  CountingFileLayer counting;
  ASSERT_EQ(commitStep([&](RegisterStep& s) {
              change(s);
              return true;
            }).kind,
            StepOutcome::committed)
      << name;
  EXPECT_LE(counting.flushes, mostFlushes) << name;
  EXPECT_LE(counting.written, kHead + 2 * changed) << name;
}

std::string rooms() {
  std::string bytes;
  for (std::size_t i = 1; i <= kRecords; ++i) bytes += roomBytes("suite", std::to_string(i), "2", "80");
  return bytes;
}

std::string guests() {
  std::string bytes;
  for (std::size_t i = 1; i <= kRecords; ++i) {
    bytes += guestBytes("Martin", "Paul", "0102", std::to_string(i), "01/12/2026", "3", "2");
  }
  return bytes;
}

std::string stays() {
  std::string bytes;
  for (std::size_t i = 1; i <= kRecords; ++i) {
    bytes += stayBytes({.stay = std::to_string(i), .room = std::to_string(i), .arrival = "01/12/2026"});
  }
  return bytes;
}

// Every kind of step, on files of a few thousand records: at most four
// flushes (six for the setup), and bytes written that the change calls for,
// whatever the place of the record in the file: the journal's head, then
// each changed byte twice, once in the journal and once in place.
TEST_F(StepCost, EachStepFlushesAtMostFourTimesAndWritesTheSizeOfItsChange) {
  const std::string room = roomBytes("double", "9999", "1", "50");
  const std::string guest = guestBytes("Durand", "Marie", "0607", "9999", "18/12/2026", "2", "1");
  const std::string stay = stayBytes({.stay = "9999", .room = "9999", .arrival = "18/12/2026", .state = "R"});
  const bool kKeptByName = fileLayer().renamesOverOpenFiles();
  const struct {
    const char* name;
    std::function<void(RegisterStep&)> change;
    int mostFlushes;
    std::uint64_t changed;  // bytes the step changes
  } cases[] = {
      {"registration", [&](RegisterStep& s) {
         s.append(kRoomRecords, room);
         s.setUnregistered(s.unregistered() - 1);
       }, 4, 47 + 1},
      {"capacity change", [](RegisterStep& s) { s.setCapacity(s.capacity() + 1); }, 3, 4},
      {"first room edited", [&](RegisterStep& s) { s.replace(kRoomRecords, 0, room); }, 3, 47},
      {"last room edited", [&](RegisterStep& s) { s.replace(kRoomRecords, kRecords - 1, room); }, 3, 47},
      {"last room removed", [](RegisterStep& s) {
         s.remove(kRoomRecords, kRecords - 1);
         s.setUnregistered(s.unregistered() + 1);
       }, 4, 1},
      // The records after it move up: written once in the journal, once in
      // place.
      {"first room removed", [](RegisterStep& s) {
         s.remove(kRoomRecords, 0);
         s.setUnregistered(s.unregistered() + 1);
       }, 4, 47 * (kRecords - 1) + 1},
      {"arrival", [&](RegisterStep& s) { s.append(kClientRecords, guest); }, 3, 75},
      {"first guest edited", [&](RegisterStep& s) { s.replace(kClientRecords, 0, guest); }, 3, 75},
      {"first guest left", [](RegisterStep& s) { s.remove(kClientRecords, 0); }, 3, 75 * (kRecords - 1)},
      // A booking or a walk-in numbers its stay with the counter.
      {"booking", [&](RegisterStep& s) {
         s.append(kStayRecords, stay);
         s.setLastStay(s.lastStay() + 1);
       }, 4, 93 + 4},
      {"check-in or stay edited", [&](RegisterStep& s) { s.replace(kStayRecords, kRecords - 1, stay); }, 3, 93},
      {"first stay ended", [](RegisterStep& s) { s.remove(kStayRecords, 0); }, 3, 93 * (kRecords - 1)},
      {"first run", [](RegisterStep& s) {
         s.setInitialCounters("12");
         s.empty(kRoomRecords, kTestMoment);
         s.empty(kClientRecords, kTestMoment);
       }, 6, 4},
      // The records are kept by giving the files other names: nothing is
      // copied. Where a rename cannot replace a file held open (Windows),
      // each file is copied and flushed, then emptied and flushed.
      {"first run over records", [](RegisterStep& s) {
         s.setInitialCounters("12");
         s.empty(kRoomRecords, kTestMoment);
         s.empty(kClientRecords, kTestMoment);
       }, kKeptByName ? 6 : 12, kKeptByName ? 4 : 4 + (47 + 75) * kRecords},
  };
  for (const auto& c : cases) {
    writeFile("init.ini", "5000");
    writeFile("init.txt", "3000");
    writeFile("chambre.txt", rooms());
    writeFile("client.txt", guests());
    writeFile("sejour.txt", stays());
    writeFile("sejour.num", std::to_string(kRecords));
    // An empty directory is the setup's every day.
    if (std::string(c.name) == "first run") {
      for (const char* name : {"init.ini", "init.txt", "chambre.txt", "client.txt", "sejour.txt", "sejour.num"}) {
        std::filesystem::remove(name);
      }
    }
    expectCost(c.name, c.change, c.mostFlushes, c.changed);
  }
}

// A departure changes the stays, the history, the notes and the note
// counter: the journal and the directory, then each of the four files once
// and the notes folder's entries once, as that folder is not the
// directory. The first departure, making the history, the counter and the
// notes folder, flushes the directory once more for their names.
TEST_F(StepCost, ADepartureFlushesSevenTimesTheFirstEightAndWritesTheSizeOfItsChange) {
  std::string stays;
  for (std::size_t i = 1; i <= kRecords; ++i) stays += stayBytes({.stay = std::to_string(i), .state = "P"});
  const std::string note(600, 'n');
  const struct {
    const char* name;
    bool first;
    std::size_t stay;
    int mostFlushes;
    std::uint64_t changed;
  } cases[] = {
      {"the first departure, of the last stay", true, kRecords - 1, 8, 127 + 600 + 31},
      {"a departure of the last stay", false, kRecords - 1, 7, 127 + 600 + 31},
      // The stays after it move up: written once in the journal, once in
      // place.
      {"a departure of the first stay", false, 0, 7, 127 + 600 + 31 + 93 * (kRecords - 1)},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all("notes");
    std::filesystem::remove("historique.txt");
    std::filesystem::remove("note.num");
    writeFile("chambre.txt", rooms());
    writeFile("sejour.txt", stays);
    if (!c.first) {
      writeFile("historique.txt", departedWith("9999", "2026-000001"));
      writeFile("note.num", "2026-000001 04/03/2026 18:00:00");
      std::filesystem::create_directory("notes");
    }
    const CalendarDate day = std::get<CalendarDate>(parseDate("05/03/2026"));
    expectCost(c.name, [&](RegisterStep& s) {
      StayClosing::depart(s, c.stay, day, momentOf(day, 10 * 3600), "2026-000002", 24000, note);
    }, c.mostFlushes, c.changed);
  }
}

// The conversion of an older client file writes each guest once as a stay
// in the journal and once in place (the journal's head names each one's
// write, 16 bytes), keeps the old file by its name, and flushes as the
// first run over records does.
TEST_F(StepCost, TheConversionOfAClientFileFlushesAsTheFirstRunOverRecords) {
  writeFile("init.ini", "5000");
  writeFile("init.txt", "3000");
  writeFile("chambre.txt", rooms());
  writeFile("client.txt", guests());
  CountingFileLayer counting;
  ASSERT_EQ(ClientConversion::run(kTestMoment).kind, StepOutcome::committed);
  const bool keptByName = fileLayer().renamesOverOpenFiles();
  EXPECT_LE(counting.flushes, keptByName ? 5 : 8);
  EXPECT_LE(counting.written, 512 + 2 * (93 * kRecords + 4) + 16 * kRecords + (keptByName ? 0 : 75 * kRecords));
}

}  // namespace
}  // namespace hotel::test
