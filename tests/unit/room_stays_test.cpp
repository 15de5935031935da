#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "files/calendar.h"
#include "files/room_stays.h"
#include "support/failing_file_layer.h"
#include "support/room_fixture.h"
#include "support/stay_fixture.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

class RoomStaysTest : public InTempDirectory {
 protected:
  static void writeRooms(const std::vector<std::string>& numbers) {
    std::string bytes;
    for (const std::string& number : numbers) bytes += roomBytes("suite", number, "2", "80");
    writeFile("chambre.txt", bytes);
  }

  // Which rooms of the file hold their number's stays, as a page that
  // shows them all finds it.
  static std::vector<bool> holders(const std::vector<std::string>& numbers) {
    RecordReader rooms(kRoomRecords);
    RoomStays stays;
    EXPECT_TRUE(rooms.look());
    EXPECT_TRUE(stays.look(rooms));
    std::vector<bool> found;
    for (std::size_t i = 0; i < numbers.size(); ++i) found.push_back(stays.holdsItsNumber(i, numbers[i]));
    return found;
  }

  // The file's bytes replaced in place with as many, and its time moved on
  // as a later change moves it.
  static void rewriteLater(const std::string& name, const std::string& bytes) {
    const auto before = std::filesystem::last_write_time(name);
    writeFile(name, bytes);
    std::filesystem::last_write_time(name, before + std::chrono::seconds(1));
  }
};

std::int32_t day(const char* typed) { return dayNumber(std::get<CalendarDate>(parseDate(typed))); }

TEST_F(RoomStaysTest, OnlyTheFirstRoomOfANumberHoldsItsStays) {
  const std::vector<std::string> numbers = {"12", "7", "12", "", "012", "12 ", "1", "12"};
  writeRooms(numbers);
  writeFile("sejour.txt", stayBytes({.room = "12"}));
  // Numbers compare byte for byte; an empty number is no room's.
  EXPECT_EQ(holders(numbers), (std::vector<bool>{true, true, false, false, true, true, true, false}));
  // With no stay at all, the rooms are told apart all the same.
  std::filesystem::remove("sejour.txt");
  EXPECT_EQ(holders(numbers), (std::vector<bool>{true, true, false, false, true, true, true, false}));
}

TEST_F(RoomStaysTest, ARoomRenumberedSinceThePageWasReadIsTakenForItsOwn) {
  writeRooms({"1", "2"});
  RecordReader rooms(kRoomRecords);
  RoomStays stays;
  ASSERT_TRUE(rooms.look() && stays.look(rooms));
  // The page read room 1 as "9" after another desk renumbered it.
  EXPECT_TRUE(stays.holdsItsNumber(1, "9"));
  EXPECT_TRUE(stays.holdsItsNumber(1, "2"));
  EXPECT_FALSE(stays.holdsItsNumber(1, "1"));
}

// Once built, a page's look at unchanged files reads nothing but their
// status, however many rooms and stays they hold; a change by any desk is
// seen at the next.
TEST_F(RoomStaysTest, ALookAtUnchangedFilesReadsNothingAndAChangeIsSeen) {
  for (const int size : {10, 5000}) {
    SCOPED_TRACE(size);
    std::vector<std::string> numbers;
    std::string stays;
    for (int n = 1; n <= size; ++n) {
      numbers.push_back(std::to_string(n));
      stays += stayBytes({.stay = std::to_string(n), .room = std::to_string(n), .arrival = "01/03/2026"});
    }
    writeRooms(numbers);
    writeFile("sejour.txt", stays);
    // A page's look, as the lists make it: the calls it makes, and whether
    // room 1 holds number `number` and its stays on the night.
    const auto page = [](const char* number, const char* night) {
      FailingFileLayer counting;
      RecordReader rooms(kRoomRecords);
      RoomStays index;
      EXPECT_TRUE(rooms.look() && index.look(rooms));
      const bool holds = index.holdsItsNumber(1, number) && index.stays().on(number, day(night)) != nullptr;
      return std::pair{counting.log(), holds};
    };
    EXPECT_GE(std::ranges::count(page("2", "02/03/2026").first, "read"), 2) << "both files whole";
    const std::vector<std::string> looks = {"open chambre.txt", "status", "open sejour.txt", "status"};
    EXPECT_EQ(page("2", "02/03/2026"), std::pair(looks, true));
    EXPECT_EQ(page("2", "04/03/2026"), std::pair(looks, false));
    // Another desk renumbers room 2 to 1, and books number 1 again.
    numbers[1] = "1";
    std::string renumbered;
    for (const std::string& number : numbers) renumbered += roomBytes("suite", number, "2", "80");
    rewriteLater("chambre.txt", renumbered);
    EXPECT_FALSE(page("1", "02/03/2026").second);
    writeFile("sejour.txt", stays + stayBytes({.stay = "0", .room = "2", .arrival = "05/03/2026", .state = "R"}));
    EXPECT_TRUE(page("2", "05/03/2026").second);
  }
}

// Each call of a look failing in turn: it gives false and why, and the
// next look, the file layer working again, is whole.
TEST_F(RoomStaysTest, AFailedCallGivesFalseAndTheNextLookIsWhole) {
  writeRooms({"3", "1", "3"});
  writeFile("sejour.txt", stayBytes({.room = "3"}));
  for (int call = 1;; ++call) {
    SCOPED_TRACE(call);
    // Both files with another identity: both indexes are built again.
    rewriteLater("chambre.txt", *readFile("chambre.txt"));
    rewriteLater("sejour.txt", *readFile("sejour.txt"));
    RecordReader rooms(kRoomRecords);
    ASSERT_TRUE(rooms.look());
    bool looked = false;
    int calls = 0;
    StepFailure failure = StepFailure::busy;
    {
      FailingFileLayer layer;
      layer.failAt(call, EACCES, FailingFileLayer::Way::once);
      RoomStays stays;
      looked = stays.look(rooms);
      failure = stays.failure();
      calls = layer.calls();
    }
    if (calls < call) {
      EXPECT_TRUE(looked);
      EXPECT_EQ(call, 5) << "open, status and read of sejour.txt, and the room file's read";
      break;
    }
    EXPECT_FALSE(looked);
    EXPECT_EQ(failure, StepFailure::protectedFile);
    RoomStays stays;
    ASSERT_TRUE(rooms.look() && stays.look(rooms));
    EXPECT_FALSE(stays.holdsItsNumber(2, "3"));
    EXPECT_NE(stays.stays().on("3", day("01/03/2026")), nullptr);
  }
}

}  // namespace
}  // namespace hotel::test
