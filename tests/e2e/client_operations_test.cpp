/*
 * Checks that the clients menu answers requests it cannot fulfil with the right notice, in the
 * right colours. Each case seeds its own session with hand-built records, presses a menu key,
 * answers the room question if there is one, and compares the notice. After Space has led back to
 * the menu, the guest and room files are compared with the seeded bytes.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "client_screens.h"
#include "screen_checks.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

// Texts in fields of these widths, each zero-filled (built by hand here,
// so that the test does not share the program's record code).
std::string fields(std::initializer_list<std::pair<std::string_view, std::size_t>> texts) {
  // Text longer than its field is cut and shorter text is filled with zero bytes, so "101" in a
  // field of 5 becomes the three digits and two zeros. Records have no separators; a wrong width
  // would shift all that follows.
  std::string bytes;
  for (const auto& [text, width] : texts) {
    std::string field(text.substr(0, width));
    field.resize(width, '\0');
    bytes += field;
  }
  return bytes;
}

// One room takes 20 + 5 + 2 + 5 + 15 = 47 bytes, the last 15 of them zero.
std::string room(std::string_view type, std::string_view number, std::string_view capacity, std::string_view price) {
  return fields({{type, 20}, {number, 5}, {capacity, 2}, {price, 5}, {"", 15}});
}

// One guest takes 20 + 20 + 15 + 5 + 10 + 3 + 2 = 75 bytes.
std::string guest(std::string_view surname, std::string_view firstName, std::string_view phone, std::string_view number,
                  std::string_view arrival, std::string_view nights, std::string_view guests) {
  return fields({{surname, 20}, {firstName, 20}, {phone, 15}, {number, 5}, {arrival, 10}, {nights, 3}, {guests, 2}});
}

const std::string kRooms = room("suite", "101", "2", "80") + room("double", "12", "4", "120");

constexpr std::string_view kRoomQuestion = "Veuillez saisir le numéro de la chambre du Client";

// A hotel with the two rooms and these guests, at the clients menu.
void startAtClientsMenu(TmuxSession& session, const std::string& guests, const std::string& rooms = kRooms) {
  // The capacity of 2 with 0 unregistered matches the two records in kRooms; a case passing
  // another number of rooms would need other counters.
  session.writeFile("init.ini", "2");
  session.writeFile("init.txt", "0");
  session.writeFile("chambre.txt", rooms);
  session.writeFile("client.txt", guests);
  session.startProgram();
  waitForTitle(session);
  session.sendKeys({"Space"});
  waitForScreen(session, mainMenu());
  session.sendKeys({"1"});
  waitForScreen(session, clientsMenu());
}

void answer(TmuxSession& session, std::string_view text) {
  session.sendLiteral(text);
  session.sendKeys({"Enter"});
}

void expectColours(TmuxSession& session, const ExpectedScreen& screen) {
  EXPECT_EQ(colourMismatches(session.captureCells(), screen, paletteOf(kRichTerminal)), "") << screen.name;
}

TEST(ClientOperations, EachRefusalIsANoticeAndWritesNothing) {
  const std::string leGoff = guest("Le Goff", "Jean", "0102030405", "101", "01/01/2030", "1", "1");
  struct Refusal {
    const char* name;
    std::string guests, rooms;
    std::vector<std::string> steps;  // a menu key, then typed lines
    ExpectedScreen (*notice)();
  };
  // With no guests at all, the notice is expected straight after the menu key. In the last case
  // room 12 exists but the only guest is in 101, so the room question comes first.
  const Refusal refusals[] = {
      {"no guest for the bill", "", kRooms, {"2"}, noGuestNotice},
      {"no guest to leave", "", kRooms, {"4"}, noGuestNotice},
      {"a room with no guest", leGoff, kRooms, {"2", "12"}, noGuestInRoomNotice},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    TmuxSession session;
    startAtClientsMenu(session, refusal.guests, refusal.rooms);
    // The menu key goes without Enter, unlike the typed lines after it, which go through answer
    // once the question is on screen.
    session.sendKeys({refusal.steps.front()});
    for (std::size_t i = 1; i < refusal.steps.size(); ++i) {
      session.waitForText(kRoomQuestion);
      answer(session, refusal.steps[i]);
    }
    const ExpectedScreen notice = refusal.notice();
    waitForScreen(session, notice);
    expectColours(session, notice);
    session.sendKeys({"Space"});
    waitForScreen(session, clientsMenu());
    EXPECT_EQ(session.readFile("client.txt"), refusal.guests);
    EXPECT_EQ(session.readFile("chambre.txt"), refusal.rooms);
  }
}

}  // namespace
}  // namespace hotel::e2e
