#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/guest_index.h"
#include "support/failing_file_layer.h"
#include "support/guest_fixture.h"
#include "support/room_fixture.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

class GuestIndexTest : public InTempDirectory {
 protected:
  // The page of rooms [first, first + count) of chambre.txt as the room
  // list reads it: their numbers, then their guests.
  static std::optional<std::vector<std::string>> page(std::size_t first, std::size_t count) {
    RecordReader rooms(kRoomRecords);
    std::string bytes;
    EXPECT_TRUE(rooms.look() && rooms.read(first, count, bytes));
    std::vector<std::string> numbers;
    for (std::size_t at = 0; at < bytes.size(); at += RoomRecord::kSize) {
      numbers.push_back(RoomRecord::fromBytes(std::string_view(bytes).substr(at, RoomRecord::kSize)).text(RoomField::number));
    }
    failure = StepFailure::busy;
    return guestSurnames(rooms, first, numbers, failure);
  }

  static void writeRooms(const std::vector<std::string>& numbers) {
    std::string bytes;
    for (const std::string& number : numbers) bytes += roomBytes("suite", number, "2", "80");
    writeFile("chambre.txt", bytes);
  }

  // The file's bytes replaced in place with as many, and its time moved on
  // as a later change moves it.
  static void rewriteLater(const std::string& name, const std::string& bytes) {
    const auto before = std::filesystem::last_write_time(name);
    writeFile(name, bytes);
    std::filesystem::last_write_time(name, before + std::chrono::seconds(1));
  }

  static inline StepFailure failure = StepFailure::busy;
};

using Surnames = std::vector<std::string>;

std::string guestIn(const std::string& surname, const std::string& room) {
  return guestBytes(surname, "Jean", "0102030405", room, "01/03/2026", "3", "2");
}

std::size_t reads(const FailingFileLayer& layer) {
  return static_cast<std::size_t>(std::count(layer.log().begin(), layer.log().end(), "read"));
}

TEST_F(GuestIndexTest, EachRoomGetsItsNumbersFirstGuestIfItIsItsNumbersFirstRoom) {
  writeRooms({"12", "7", "8", "12", "30", "", "012", "12 ", "1", "99", "12"});
  writeFile("client.txt", guestIn("Martin", "12") + guestIn("Le Goff", "7") + guestIn("Second", "12") +
                              guestIn("", "30") + guestIn("Personne", "") + guestIn("Ailleurs", "99") +
                              "trailing piece");
  const struct {
    std::size_t first, count;
    Surnames surnames;
  } cases[] = {
      {0, 3, {"Martin", "Le Goff", ""}},
      // A later room of a shared number has no guest, on its page or
      // another; the first guest record of a room wins.
      {0, 4, {"Martin", "Le Goff", "", ""}},
      {3, 2, {"", "?"}},
      {10, 1, {""}},
      // An empty number is no room's; numbers compare byte for byte.
      {5, 4, {"", "", "", ""}},
      {9, 1, {"Ailleurs"}},
      {11, 1, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(page(c.first, c.count), c.surnames) << c.first << "+" << c.count;
  }
}

TEST_F(GuestIndexTest, NoClientFileMeansEveryRoomIsFreeAndOneThatCannotBeReadGivesNothing) {
  writeRooms({"1", "2"});
  EXPECT_EQ(page(0, 2), (Surnames{"", ""}));
  EXPECT_FALSE(std::filesystem::exists("client.txt"));
  std::filesystem::create_directory("client.txt");
  EXPECT_EQ(page(0, 2), std::nullopt);
  EXPECT_EQ(failure, StepFailure::notRegularFile);
}

// Once built, a page with the files unchanged reads nothing but its own
// room records, whatever the files' lengths and whether its rooms are
// free or taken; a change made by any desk builds the index again.
TEST_F(GuestIndexTest, APageOfUnchangedFilesReadsNothingAndAChangeIsSeen) {
  for (const int size : {10, 5000}) {
    SCOPED_TRACE(size);
    std::vector<std::string> numbers;
    std::string guests;
    for (int n = 1; n <= size; ++n) {
      numbers.push_back(std::to_string(n));
      if (n % 2 == 0) guests += guestIn("G" + std::to_string(n), std::to_string(n));
    }
    writeRooms(numbers);
    writeFile("client.txt", guests);
    const std::size_t last = static_cast<std::size_t>(size) - 2;
    {
      FailingFileLayer counting;
      EXPECT_EQ(page(last, 2), (Surnames{"", "G" + std::to_string(size)}));
      EXPECT_GE(reads(counting), 3u) << "the page, then both files whole";
    }
    for (const std::size_t first : {std::size_t{0}, last}) {
      FailingFileLayer counting;
      EXPECT_EQ(page(first, 2), (Surnames{"", "G" + std::to_string(first + 2)}));
      EXPECT_EQ(counting.log(), (std::vector<std::string>{"open chambre.txt", "status", "read", "open client.txt",
                                                          "status"}));
    }
    // Another desk: an arrival in room 1, then a profile edit in place.
    guests += guestIn("Nouveau", "1");
    writeFile("client.txt", guests);
    EXPECT_EQ(page(0, 2), (Surnames{"Nouveau", "G2"}));
    guests.replace(0, 6, "Autre\0", 6);
    rewriteLater("client.txt", guests);
    EXPECT_EQ(page(0, 2), (Surnames{"Nouveau", "Autre"}));
    // Rooms renumbered in place: the last room becomes the first of
    // number 2, and on the first page the second room of number 1.
    numbers[1] = "1";
    numbers.back() = "2";
    std::string rooms;
    for (const std::string& number : numbers) rooms += roomBytes("suite", number, "2", "80");
    rewriteLater("chambre.txt", rooms);
    EXPECT_EQ(page(last, 2), (Surnames{"", "Autre"}));
    EXPECT_EQ(page(0, 2), (Surnames{"Nouveau", ""}));
  }
}

TEST_F(GuestIndexTest, AGuestFarIntoALongFileIsFound) {
  std::vector<std::string> numbers;
  std::string guests;
  for (int i = 0; i < 3000; ++i) {
    numbers.push_back(std::to_string(i));
    guests += guestIn("G" + std::to_string(i), std::to_string(i));
  }
  numbers.push_back("3000");
  writeRooms(numbers);
  writeFile("client.txt", guests);
  EXPECT_EQ(page(2998, 3), (Surnames{"G2998", "G2999", ""}));
}

// Each call of a page failing in turn: the page gives nothing and why, and
// the next page, the file layer working again, is whole.
TEST_F(GuestIndexTest, AFailedCallGivesNothingAndTheNextPageIsWhole) {
  const std::string rooms = roomBytes("suite", "1", "2", "80") + roomBytes("suite", "2", "2", "80") +
                            roomBytes("suite", "3", "2", "80");
  writeFile("chambre.txt", rooms);
  writeFile("client.txt", guestIn("Martin", "3"));
  // From the first call after the page's own records: client.txt's, then
  // the room file's whole for its index.
  for (int call = 4;; ++call) {
    SCOPED_TRACE(call);
    std::optional<Surnames> failed;
    int calls = 0;
    {
      FailingFileLayer layer;
      layer.failAt(call, EACCES, FailingFileLayer::Way::once);
      failed = page(1, 2);
      calls = layer.calls();
    }
    if (calls < call) {
      EXPECT_EQ(call, 8) << "open, status and read of client.txt, and the room file's read";
      break;
    }
    EXPECT_EQ(failed, std::nullopt);
    EXPECT_EQ(failure, StepFailure::protectedFile);
    EXPECT_EQ(page(1, 2), (Surnames{"", "Martin"}));
    // Both files changed again: the next run builds both indexes anew.
    rewriteLater("client.txt", guestIn("Martin", "3"));
    rewriteLater("chambre.txt", rooms);
  }
}

}  // namespace
}  // namespace hotel::test
