/*
 * Runs the bill and the departure against small room and guest files, with the keys scripted in
 * advance. Both operations start from the guest list, where a room number picks a guest, "+" turns
 * the page and "*" gives up. The bill then joins the guest with the room to work out dates and
 * total, while the departure shows the same figures and asks for confirmation before it rewrites
 * client.txt. The tests check the pages shown, the red lines and the bytes of the files.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "clients/remove_client.h"
#include "clients/show_bill.h"
#include "files/client_record.h"
#include "files/register_step.h"
#include "support/failing_file_layer.h"
#include "support/guest_fixture.h"
#include "support/room_fixture.h"
#include "support/scripted_console.h"
#include "support/screens.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

// Three rooms, the last with a price that is not a number, and a room 12
// registered twice (registration does not check).
const std::string kRooms = roomBytes("suite", "101", "2", "80") + roomBytes("classique", "12", "1", "50") +
                           roomBytes("double", "12", "4", "90") + roomBytes("familiale", "7", "6", "?");

const std::string kMartin = guestBytes("Martin", "Paul", "0102030405", "12", "28/02/2028", "2", "1");
const std::string kLeGoff = guestBytes("Le Goff", "Anne Marie", "0612345678", "101", "31/12/2026", "3", "2");

// What a bill's line shows after its label.
std::string valueOf(std::string line) {
  // With no colon, find gives npos and npos + 1 is 0, so nothing is cut here. A blank line ends up
  // empty in the same way.
  line.erase(0, line.find(':') + 1);
  line.erase(0, line.find_first_not_of(' '));
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

class ClientOperations : public InTempDirectory {
 protected:
  void SetUp() override {
    // The base class goes first, so that the files below are written in the temporary directory.
    InTempDirectory::SetUp();
    writeFile("init.ini", "4");
    writeFile("init.txt", "0");
    writeFile("chambre.txt", kRooms);
  }

  static bool run(void (*operation)(Console&), ScriptedConsole& console) { return runOperationOn(operation, console); }

  static std::vector<std::string> pages(const ScriptedConsole& console) { return pageNames(console.screens()); }
  static std::vector<std::string> alerts(const ScriptedConsole& console) { return redLines(console.screens()); }
};

// The file calls made so far at each wait for a key.
class CallCountingConsole : public ScriptedConsole {
 public:
  // The console keeps a reference, so the layer must outlive it.
  explicit CallCountingConsole(const FailingFileLayer& layer) : layer_(layer) {}
  std::vector<int> callsAtWaits;

 protected:
  char32_t readKey(const ScreenGrid& grid) override {
    // Counted before the key is handed over, so the figure covers the file calls that led to the
    // screen now waiting.
    callsAtWaits.push_back(layer_.calls());
    return ScriptedConsole::readKey(grid);
  }

 private:
  const FailingFileLayer& layer_;
};

// Each file call of the guest list failing in turn, at its first page or
// at a page turn: the notice says why, and the bill is not shown.
TEST_F(ClientOperations, AGuestListThatCannotBeReadShowsWhyAtAnyPage) {
  std::string guests;
  // Twelve guests are enough to need a second page, which the page turn below relies on.
  for (int n = 1; n <= 12; ++n) {
    guests += guestBytes("G" + std::to_string(n), "Jean", "01", std::to_string(n), "01/03/2027", "1", "1");
  }
  writeFile("client.txt", guests);
  const std::string before = snapshot();
  int counted = 0;  // the calls that count the guests, before the list
  {
    FailingFileLayer counting;
    // The same count is made here on its own to learn how many calls it takes; the loop below
    // starts after them.
    readRegister([](RegisterView& hotel) { hotel.recordCount(kClientRecords); });
    counted = counting.calls();
  }
  std::vector<int> callsAtWaits;
  {
    FailingFileLayer counting;
    CallCountingConsole console(counting);
    console.type("+\n*\n");
    ASSERT_TRUE(run(ShowBill::run, console));
    ASSERT_EQ(pages(console), (std::vector<std::string>{"guest-list"}));
    callsAtWaits = console.callsAtWaits;
  }
  // The keys are "+", Enter, "*", Enter. Wait 0 comes once the first page is drawn, and wait 2,
  // before "*", once the page has turned.
  const int firstPage = callsAtWaits.at(0);
  const int turned = callsAtWaits.at(2);
  // Without a gap between these figures the loop would skip the first page or the page turn and
  // still pass.
  ASSERT_LT(counted, firstPage);
  ASSERT_LT(firstPage, turned);
  for (int call = counted + 1; call <= turned; ++call) {
    SCOPED_TRACE(call);
    FailingFileLayer failing;
    // Just this one call fails, with an input/output error; the calls after it work again.
    failing.failAt(call, EIO, FailingFileLayer::Way::once);
    ScriptedConsole console;
    // After a failed page turn, the space answers the notice.
    console.type("+\n").press(U' ').type("*\n");
    ASSERT_TRUE(run(ShowBill::run, console));
    const std::vector<std::string> expected =
        call <= firstPage ? std::vector<std::string>{"not-written"} : std::vector<std::string>{"guest-list", "not-written"};
    EXPECT_EQ(pages(console), expected);
    EXPECT_NE(pageLine(console.screens().back(), 9).find("Le registre n'a pas pu être écrit : erreur de fichier"),
              std::string::npos);
    EXPECT_EQ(snapshot(), before);
  }
}

TEST_F(ClientOperations, TheBillShowsTheStayTheDepartureAndTheTotal) {
  writeFile("client.txt", kMartin + kLeGoff + guestBytes("X", "Y", "1", "7", "28/02/2028", "1", "1"));
  const struct {
    std::string room;
    std::vector<std::pair<int, std::string>> lines;
  } cases[] = {
      {"101",
       {{5, "Le Goff"}, {6, "Anne Marie"}, {7, "0612345678"}, {9, "101"}, {10, "suite"}, {11, "2"},
        {13, "31/12/2026"}, {14, "03/01/2027"}, {16, "3 nuits x 80 euros"}, {17, "240 euros"}}},
      // Across 29 February of a leap year; the first room 12 is the guest's.
      {"12", {{10, "classique"}, {13, "28/02/2028"}, {14, "01/03/2028"}, {16, "2 nuits x 50 euros"}, {17, "100 euros"}}},
      {"7", {{10, "familiale"}, {14, "29/02/2028"}, {16, "1 nuit"}}},
  };
  for (const auto& c : cases) {
    ScriptedConsole console;
    console.type(c.room + "\n").press(U'x');
    ASSERT_TRUE(run(ShowBill::run, console)) << c.room;
    EXPECT_EQ(pages(console), (std::vector<std::string>{"guest-list", "bill"})) << c.room;
    const ScreenGrid& bill = console.screens().back();
    for (const auto& [line, value] : c.lines) {
      EXPECT_EQ(valueOf(pageLine(bill, line)), value) << c.room << " line " << line;
    }
  }
}

TEST_F(ClientOperations, ABillWithoutAPriceSaysWhy) {
  const struct {
    std::string rooms;
    std::string room;
    std::string why;
  } cases[] = {
      {kRooms, "7", "Le prix de la Chambre n'est pas un nombre : la note est sans prix"},
      {kRooms.substr(0, 47), "7", "La Chambre n'est plus enregistrée : la note est sans prix"},
  };
  for (const auto& c : cases) {
    writeFile("chambre.txt", c.rooms);
    writeFile("client.txt", guestBytes("X", "Y", "1", "7", "28/02/2028", "1", "1"));
    ScriptedConsole console;
    console.type(c.room + "\n").press(U'x');
    ASSERT_TRUE(run(ShowBill::run, console));
    EXPECT_EQ(alerts(console), std::vector<std::string>{c.why});
    // With no price there is no total line, rather than a total of zero.
    EXPECT_EQ(pageLine(console.screens().back(), 17).find("Total"), std::string::npos);
  }
}

TEST_F(ClientOperations, WithNoGuestOrNoGuestInThatRoomTheBillAndDepartureAreRefused) {
  for (void (*operation)(Console&) : {ShowBill::run, RemoveClient::run}) {
    // An empty guest file skips the list and goes straight to the refusal.
    writeFile("client.txt", "");
    ScriptedConsole none;
    none.press(U' ');
    ASSERT_TRUE(run(operation, none));
    EXPECT_EQ(screenNames(none.screens()), std::vector<std::string>{"no-guest"});

    // The trailing "cut" is shorter than a record and must neither count as a guest nor be
    // altered.
    writeFile("client.txt", kLeGoff + "cut");
    const std::string before = snapshot();
    ScriptedConsole free;
    free.type("7\n").press(U' ');
    ASSERT_TRUE(run(operation, free));
    EXPECT_EQ(pages(free), (std::vector<std::string>{"guest-list", "no-guest-in-room"}));

    ScriptedConsole givenUp;
    givenUp.type("*\n");
    ASSERT_TRUE(run(operation, givenUp));
    EXPECT_EQ(pages(givenUp), std::vector<std::string>{"guest-list"});
    EXPECT_EQ(snapshot(), before);
  }
}

TEST_F(ClientOperations, ADepartureShowsTheBillAndOnlyOTakesTheGuestOut) {
  writeFile("client.txt", kMartin + kLeGoff + "cut");
  const std::string before = snapshot();
  for (const char32_t no : {U'N', U'n'}) {
    ScriptedConsole console;
    // Of these keys only N answers the question; x, space and Enter must leave the page waiting.
    console.type("12\n").press(U'x').press(U' ').press(keys::enter).press(no);
    ASSERT_TRUE(run(RemoveClient::run, console));
    EXPECT_EQ(pages(console), (std::vector<std::string>{"guest-list", "confirm-departure"}));
    // Three waits for "12" and Enter, then four for the keys after them: a stray key that closed
    // the page would give fewer.
    EXPECT_EQ(console.waits(), 3 + 4);
    EXPECT_EQ(snapshot(), before);
  }
  for (const char32_t yes : {U'O', U'o'}) {
    writeFile("client.txt", kMartin + kLeGoff + "cut");
    ScriptedConsole console;
    console.type("12\n").press(U'q').press(yes);
    ASSERT_TRUE(run(RemoveClient::run, console));
    // The guest's record is taken out and what follows moves up, the incomplete tail included.
    EXPECT_EQ(readFile("client.txt"), kLeGoff + "cut");
    EXPECT_NE(pageLine(console.screens().back(), 17).find("100 euros"), std::string::npos);
  }
}

TEST_F(ClientOperations, ADepartureOfAGuestChangedMeanwhileIsRefusedButOneThatMovedLeaves) {
  const std::string kMartinLonger = guestBytes("Martin", "Paul", "0102030405", "12", "28/02/2028", "3", "1");
  const struct {
    // The guest is found again by the record's content, not its position: swapped records still
    // let Martin leave. One changed field, 3 nights instead of 2, or a record already gone leads
    // to a refusal that keeps the other desk's file.
    std::string otherDesk, after, lastScreen;
  } cases[] = {
      {kLeGoff + kMartin, kLeGoff, "confirm-departure"},
      {kMartinLonger + kLeGoff, kMartinLonger + kLeGoff, "guest-changed-meanwhile"},
      {kLeGoff, kLeGoff, "guest-changed-meanwhile"},
  };
  for (const auto& c : cases) {
    writeFile("client.txt", kMartin + kLeGoff);
    MeddlingConsole console;
    console.atScreen = "confirm-departure";
    // The file is rewritten once the confirmation page is up, after the guest was read and before
    // the O is handled.
    console.meddle = [&] { writeFile("client.txt", c.otherDesk); };
    console.type("12\n").press(U'O').press(U' ');
    ASSERT_TRUE(run(RemoveClient::run, console));
    EXPECT_EQ(screenNames(console.screens()).back(), c.lastScreen);
    EXPECT_EQ(readFile("client.txt"), c.after);
  }
}

}  // namespace
}  // namespace hotel::test
