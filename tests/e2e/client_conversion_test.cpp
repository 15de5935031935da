/*
 * Starts the program on a directory holding only the old guest file beside the rooms and counters,
 * and checks what the first start leaves on disk. The files are written before the start and read
 * once the main menu shows, so the comparison comes after the conversion. The expected stays are
 * built from the same values as the guests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "screen_checks.h"
#include "support/guest_fixture.h"
#include "support/room_fixture.h"
#include "support/stay_fixture.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

using test::guestBytes;
using test::roomBytes;
using test::stayBytes;

// An older version's guests, one to a room, become stays in the house at
// the first start, and their file is kept as it was.
TEST(ClientConversion, TheFirstStartMakesEachGuestAStayAndKeepsTheOldFile) {
  TmuxSession session;
  session.writeFile("init.ini", "3");
  session.writeFile("init.txt", "1");
  session.writeFile("chambre.txt", roomBytes("suite", "12", "2", "49,90") + roomBytes("double", "7", "2", "60"));
  const std::string guests = guestBytes("Martin", "Jean", "06 12 34 56 78", "12", "01/03/2026", "3", "2") +
                             guestBytes("Le Goff", "Anne", "0102", "7", "02/03/2026", "1", "1");
  session.writeFile("client.txt", guests);
  session.startProgram();
  waitForTitle(session);
  session.sendKeys({"Space"});
  waitForScreen(session, mainMenu());

  // Stays are numbered from 1 in the order of the old file. Each takes its room's price, written
  // in hundredths: "49,90" becomes 4990 and "60" becomes 6000.
  EXPECT_EQ(session.readFile("sejour.txt"),
            stayBytes({"1", "Martin", "Jean", "06 12 34 56 78", "12", "01/03/2026", "3", "2", "4990", "P"}) +
                stayBytes({"2", "Le Goff", "Anne", "0102", "7", "02/03/2026", "1", "1", "6000", "P"}));
  // The highest number given out so far, here that of the second stay.
  EXPECT_EQ(session.readFile("sejour.num"), "2");
  EXPECT_EQ(session.readFile("client.txt"), "");
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(session.directory())) {
    const std::string name = entry.path().filename().string();
    // The trailing dot leaves out client.txt itself, which still exists but is empty, so only the
    // kept copy is counted.
    if (name.rfind("client.txt.", 0) != 0) continue;
    ++kept;
    EXPECT_EQ(session.readFile(name), guests);
  }
  EXPECT_EQ(kept, 1);
  // Masks the permissions of other users, who must have no access to guests' details.
  EXPECT_EQ(static_cast<unsigned>(std::filesystem::status(session.directory() / "sejour.txt").permissions()) & 07u,
            0u);
}

}  // namespace
}  // namespace hotel::e2e
