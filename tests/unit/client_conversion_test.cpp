/*
 * Checks the one-time conversion of the guests in client.txt into numbered stays in sejour.txt.
 * Each test writes the register's files, runs the conversion and compares the bytes left behind.
 * Rooms in chambre.txt supply the rates, while historique.txt and sejour.num decide the first free
 * number. The presence of sejour.txt marks the work as done, so tests that loop over cases must
 * remove it before each run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/client_conversion.h"
#include "support/days.h"
#include "support/guest_fixture.h"
#include "support/history_fixture.h"
#include "support/room_fixture.h"
#include "support/stay_fixture.h"
#include "support/temp_directory.h"

namespace hotel::test {

namespace {

class ClientConversionTest : public InTempDirectory {
 protected:
  // The names of kept copies of client.txt.
  static std::vector<std::string> keptCopies() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      const std::string name = entry.path().filename().string();
      // rfind with position 0 tests for a prefix. The final dot in it leaves client.txt itself out
      // of the list.
      if (name.rfind("client.txt.", 0) == 0) names.push_back(name);
    }
    return names;
  }
};

TEST_F(ClientConversionTest, EachGuestBecomesAStayInTheHouseAtItsRoomsPriceAndTheOldFileIsKept) {
  writeFile("init.ini", "5");
  writeFile("init.txt", "1");
  // Prices become cents: "49,90" gives 4990 and "60" gives 6000. A price that is no number, or a
  // room that is not in this file, gives an empty rate, and the guest is converted all the same.
  writeFile("chambre.txt", roomBytes("suite", "12", "2", "49,90") + roomBytes("double", "7", "2", "sur demande") +
                               roomBytes("simple", "3", "1", "60"));
  // Room 9 is gone, room 7 has no price in euros, and the file ends in a
  // piece of a record that an older version left.
  const std::string guests = guestBytes("Martin", "Jean", "06 12 34 56 78", "12", "01/03/2026", "3", "2") +
                             guestBytes("Le Goff", "Anne", "0102", "7", "02/03/2026", "1", "1") +
                             guestBytes("Çelik", "Ayşe", "", "9", "03/03/2026", "12", "1") +
                             guestBytes("Petit", "Léa", "0203", "3", "31/02/2026", "x", "1") + "Dupo";
  writeFile("client.txt", guests);
  ASSERT_EQ(ClientConversion::run(kTestMoment).kind, StepOutcome::committed);

  // Stays are numbered from 1 in the order of the guests. Fields that make no sense, such as
  // 31/02/2026 or "x" nights, are carried over as they were, and the trailing "Dupo" yields no
  // stay.
  EXPECT_EQ(readFile("sejour.txt"),
            stayBytes({"1", "Martin", "Jean", "06 12 34 56 78", "12", "01/03/2026", "3", "2", "4990", "P"}) +
                stayBytes({"2", "Le Goff", "Anne", "0102", "7", "02/03/2026", "1", "1", "", "P"}) +
                stayBytes({"3", "Çelik", "Ayşe", "", "9", "03/03/2026", "12", "1", "", "P"}) +
                stayBytes({"4", "Petit", "Léa", "0203", "3", "31/02/2026", "x", "1", "6000", "P"}));
  EXPECT_EQ(readFile("sejour.num"), "4");
  // The old file is emptied, not removed. Its full bytes, the trailing piece included, live on
  // only in the single kept copy.
  EXPECT_EQ(readFile("client.txt"), "");
  const std::vector<std::string> kept = keptCopies();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(readFile(kept[0]), guests);
#ifndef _WIN32
  // The mask 0007 picks the permissions of users outside the owner and group: the stay file holds
  // names and telephone numbers, so they get none.
  EXPECT_EQ(static_cast<unsigned>(std::filesystem::status("sejour.txt").permissions()) & 0007u, 0u);
#endif

  // Converted once: the next start finds the stay file and leaves all be.
  const std::string after = snapshot();
  ASSERT_EQ(ClientConversion::run(kTestMoment).kind, StepOutcome::committed);
  EXPECT_EQ(snapshot(), after);
  EXPECT_EQ(keptCopies().size(), 1u);
}

// A history put back beside an older version's guests, with a counter
// behind it or none: the guests are numbered after every number the
// history and the counter hold, never over a closed stay's.
TEST_F(ClientConversionTest, TheGuestsAreNumberedAfterEveryStayTheHistoryAndTheCounterHold) {
  const struct {
    const char* what;
    // nullopt means that no counter file is written for the case.
    std::optional<std::string> counter;
    std::string first, last;
  } cases[] = {
      {"no counter", std::nullopt, "8", "9"},
      {"a counter behind the history", "3", "8", "9"},
      {"a counter ahead of it", "12", "13", "14"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Leftovers would spoil the next case: a sejour.num would count as a counter, and a sejour.txt
    // would stop the conversion altogether.
    std::filesystem::remove("sejour.num");
    std::filesystem::remove("sejour.txt");
    writeFile("init.ini", "5");
    writeFile("init.txt", "3");
    writeFile("chambre.txt", roomBytes("suite", "12", "2", "80") + roomBytes("double", "7", "2", "60"));
    if (c.counter) writeFile("sejour.num", *c.counter);
    // The highest number, 7, is not in the last record, so reading only the end of the history
    // would give 5. The first guest gets one more than the larger of 7 and the counter: 8 with a
    // counter of 3, 13 with 12.
    writeFile("historique.txt", departedWith("1", "2027-000001") + departedWith("7", "2027-000002") + cancelled("4"));
    writeFile("client.txt", guestBytes("Martin", "Jean", "06", "12", "01/03/2027", "3", "2") +
                                guestBytes("Le Goff", "Anne", "01", "7", "02/03/2027", "1", "1"));
    ASSERT_EQ(ClientConversion::run(kTestMoment).kind, StepOutcome::committed);
    EXPECT_EQ(readFile("sejour.txt"),
              stayBytes({c.first, "Martin", "Jean", "06", "12", "01/03/2027", "3", "2", "8000", "P"}) +
                  stayBytes({c.last, "Le Goff", "Anne", "01", "7", "02/03/2027", "1", "1", "6000", "P"}));
    // The counter ends on the last number given, not on the next free one.
    EXPECT_EQ(readFile("sejour.num"), c.last);
  }
}

TEST_F(ClientConversionTest, NothingIsConvertedBesideAStayFileOrWithoutAGuest) {
  const struct {
    const char* what;
    // nullopt leaves the file out, whereas "" creates an empty one; the two are separate cases.
    std::optional<std::string> guests, stays;
  } cases[] = {
      {"no client file", std::nullopt, std::nullopt},
      {"an empty client file", "", std::nullopt},
      {"a piece of a guest only", "Dupo", std::nullopt},
      {"stays already", guestBytes("Martin", "Jean", "01", "12", "01/03/2026", "3", "2"), stayBytes({})},
  };
  for (const auto& c : cases) {
    for (const char* name : {"client.txt", "sejour.txt"}) std::filesystem::remove(name);
    writeFile("chambre.txt", roomBytes("suite", "12", "2", "80"));
    if (c.guests) writeFile("client.txt", *c.guests);
    if (c.stays) writeFile("sejour.txt", *c.stays);
    const std::string before = snapshot();
    // Having nothing to convert is also reported as committed, so the outcome alone cannot tell
    // whether stays were written; the snapshot does.
    ASSERT_EQ(ClientConversion::run(kTestMoment).kind, StepOutcome::committed) << c.what;
    EXPECT_EQ(snapshot(), before) << c.what;
    EXPECT_TRUE(keptCopies().empty()) << c.what;
  }
}

}  // namespace
}  // namespace hotel::test
