#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/calendar.h"
#include "clients/edit_client.h"
#include "clients/register_client.h"
#include "files/client_record.h"
#include "files/register_step.h"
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

// The seven answers of an arrival in room 7, one line each.
const std::string kArrivalIn7 = "de la Fontaine\nJean\n0600000000\n7\n5\n1/3/2027\n4\n";
const std::string kGuestIn7 = guestBytes("de la Fontaine", "Jean", "0600000000", "7", "01/03/2027", "4", "5");

class ClientOperations : public InTempDirectory {
 protected:
  void SetUp() override {
    InTempDirectory::SetUp();
    writeFile("init.ini", "4");
    writeFile("init.txt", "0");
    writeFile("chambre.txt", kRooms);
  }

  static bool run(void (*operation)(Console&), ScriptedConsole& console) { return runOperationOn(operation, console); }

  static std::vector<std::string> pages(const ScriptedConsole& console) { return pageNames(console.screens()); }
  static std::vector<std::string> alerts(const ScriptedConsole& console) { return redLines(console.screens()); }
};

TEST_F(ClientOperations, AnArrivalAsksSevenPagesAndAppendsOneRecord) {
  writeFile("client.txt", kLeGoff);
  ScriptedConsole console;
  console.type(kArrivalIn7);
  ASSERT_TRUE(run(RegisterClient::run, console));
  EXPECT_EQ(pages(console),
            (std::vector<std::string>{"surname", "first-name", "phone", "room-list", "guests", "arrival", "nights"}));
  EXPECT_EQ(readFile("client.txt"), kLeGoff + kGuestIn7);
  EXPECT_EQ(readFile("chambre.txt"), kRooms);
  EXPECT_EQ(readFile("init.txt"), "0");
  for (const ScreenGrid& grid : console.screens()) {
    EXPECT_EQ(grid.row(), kRows - 1);
    EXPECT_FALSE(grid.overflowed());
  }
}

TEST_F(ClientOperations, NamesKeepTheirSpacesCutAtTwentyBytes) {
  ScriptedConsole console;
  console.type("  Éléonore de Saintété  \n").type("Marie Thérèse\n").type("0600000000\n7\n5\n1/3/2027\n4\n");
  ASSERT_TRUE(run(RegisterClient::run, console));
  // The "é" on bytes 20 and 21 would be cut in two: the name stops before it.
  EXPECT_EQ(readFile("client.txt")->substr(0, 40),
            "Éléonore de Saint" + std::string(1, '\0') + "Marie Thérèse" + std::string(5, '\0'));
  EXPECT_EQ(readFile("client.txt")->substr(40), kGuestIn7.substr(40));
}

TEST_F(ClientOperations, AWrongAnswerAsksTheSamePageAgainWithARedLine) {
  writeFile("client.txt", kLeGoff);
  const struct {
    std::string answers;
    std::string alert;
  } cases[] = {
      {"\nde la Fontaine\nJean\n0600000000\n7\n5\n1/3/2027\n4\n",
       "Une réponse vide n'est pas un nom : veuillez le saisir"},
      {"de la Fontaine\n   \nJean\n0600000000\n7\n5\n1/3/2027\n4\n",
       "Une réponse vide n'est pas un nom : veuillez le saisir"},
      {"de la Fontaine\nJean\n0600000000\n8\n7\n5\n1/3/2027\n4\n", "Aucune Chambre ne porte ce numéro"},
      {"de la Fontaine\nJean\n0600000000\n101\n7\n5\n1/3/2027\n4\n", "Cette Chambre a déjà un Client"},
      {"de la Fontaine\nJean\n0600000000\n7\n7\n5\n1/3/2027\n4\n", "Cette Chambre reçoit de 1 à 6 personnes"},
      {"de la Fontaine\nJean\n0600000000\n7\n0\n5\n1/3/2027\n4\n", "Cette Chambre reçoit de 1 à 6 personnes"},
      {"de la Fontaine\nJean\n0600000000\n7\ncinq\n5\n1/3/2027\n4\n", "Cette Chambre reçoit de 1 à 6 personnes"},
      {"de la Fontaine\nJean\n0600000000\n7\n5\n29/02/2027\n1/3/2027\n4\n", "Cette date n'existe pas : 29/02/2027"},
      {"de la Fontaine\nJean\n0600000000\n7\n5\n31-4-2027\n1.3.2027\n4\n", "Cette date n'existe pas : 31-4-2027"},
      {"de la Fontaine\nJean\n0600000000\n7\n5\n1/3-2027\n01-03-2027\n4\n",
       "Saisissez la date sous la forme JJ/MM/AAAA, par exemple 18/12/2026"},
      {"de la Fontaine\nJean\n0600000000\n7\n5\n1/3/27\n1/03/2027\n4\n",
       "Saisissez la date sous la forme JJ/MM/AAAA, par exemple 18/12/2026"},
      {"de la Fontaine\nJean\n0600000000\n7\n5\n1/3/2027\n0\n4\n", "Le nombre de nuits doit être compris entre 1 et 999"},
      {"de la Fontaine\nJean\n0600000000\n7\n5\n1/3/2027\n1000\n4\n",
       "Le nombre de nuits doit être compris entre 1 et 999"},
      {"de la Fontaine\nJean\n0600000000\n7\n5\n1/3/2027\n-4\n4\n", "Le nombre de nuits doit être compris entre 1 et 999"},
  };
  for (const auto& c : cases) {
    writeFile("client.txt", kLeGoff);
    ScriptedConsole console;
    console.type(c.answers);
    ASSERT_TRUE(run(RegisterClient::run, console)) << c.answers;
    EXPECT_EQ(alerts(console), std::vector<std::string>{c.alert}) << c.answers;
    EXPECT_EQ(readFile("client.txt"), kLeGoff + kGuestIn7) << c.answers;
  }
}

TEST_F(ClientOperations, TheGuestsOfARoomAreLimitedByItsCapacity) {
  ScriptedConsole console;
  console.type("A\nB\n1\n12\n2\n1\n1/1/2030\n999\n");
  ASSERT_TRUE(run(RegisterClient::run, console));
  // The first room 12 is the one taken: it sleeps one.
  EXPECT_EQ(alerts(console), std::vector<std::string>{"Cette Chambre reçoit de 1 à 1 personnes"});
  EXPECT_EQ(readFile("client.txt"), guestBytes("A", "B", "1", "12", "01/01/2030", "999", "1"));
}

TEST_F(ClientOperations, JIsTodaysDate) {
  for (const char* j : {"J", "j"}) {
    writeFile("client.txt", "");
    ScriptedConsole console;
    console.type(std::string("A\nB\n1\n7\n1\n") + j + "\n1\n");
    ASSERT_TRUE(run(RegisterClient::run, console));
    EXPECT_EQ(readFile("client.txt"), guestBytes("A", "B", "1", "7", dateText(*today()), "1", "1"));
  }
}

TEST_F(ClientOperations, WithNoFreeRoomAnArrivalIsRefusedAtOnce) {
  const struct {
    std::string rooms, guests;
  } cases[] = {
      {"", ""},
      // Every room has its guest; the second room 12 is the first's.
      {kRooms, kLeGoff + kMartin + guestBytes("X", "Y", "1", "7", "01/01/2030", "1", "1")},
  };
  for (const auto& c : cases) {
    writeFile("chambre.txt", c.rooms);
    writeFile("client.txt", c.guests);
    const std::string before = snapshot();
    ScriptedConsole console;
    console.press(U' ');
    ASSERT_TRUE(run(RegisterClient::run, console));
    EXPECT_EQ(screenNames(console.screens()), std::vector<std::string>{"no-free-room"});
    EXPECT_EQ(snapshot(), before);
  }
}

TEST_F(ClientOperations, ARoomTakenByAnotherDeskMeanwhileIsRefusedAndNothingWritten) {
  const std::string other = guestBytes("Autre", "Poste", "1", "7", "01/01/2030", "1", "1");
  for (const bool removed : {false, true}) {
    writeFile("chambre.txt", kRooms);
    writeFile("client.txt", "");
    MeddlingConsole console;
    console.atScreen = "nights";
    console.meddle = [&] {
      if (removed) {
        writeFile("chambre.txt", kRooms.substr(0, 3 * 47));
      } else {
        writeFile("client.txt", other);
      }
    };
    console.type(kArrivalIn7).press(U' ');
    ASSERT_TRUE(run(RegisterClient::run, console));
    EXPECT_EQ(screenNames(console.screens()).back(), "room-taken-meanwhile");
    EXPECT_EQ(readFile("client.txt"), removed ? "" : other);
  }
}

TEST_F(ClientOperations, AFailedAppendShowsWhyAndWritesNothing) {
  std::filesystem::create_directory("client.txt");
  ScriptedConsole console;
  console.type(kArrivalIn7).press(U' ');
  ASSERT_TRUE(run(RegisterClient::run, console));
  EXPECT_EQ(alerts(console).front(), "Le registre n'a pas pu être écrit : fichier non ordinaire");
  EXPECT_EQ(readFile("chambre.txt"), kRooms);
}

TEST_F(ClientOperations, WithNoGuestOrNoGuestInThatRoomTheEditIsRefused) {
  for (void (*operation)(Console&) : {EditClient::run}) {
    writeFile("client.txt", "");
    ScriptedConsole none;
    none.press(U' ');
    ASSERT_TRUE(run(operation, none));
    EXPECT_EQ(screenNames(none.screens()), std::vector<std::string>{"no-guest"});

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

TEST_F(ClientOperations, AnEditWithEveryValueKeptWritesNothing) {
  writeFile("client.txt", kMartin + kLeGoff);
  const std::string before = snapshot();
  ScriptedConsole console;
  console.type("101\n=\n=\n=\n=\n=\n=\n=\n");
  ASSERT_TRUE(run(EditClient::run, console));
  EXPECT_EQ(pages(console), (std::vector<std::string>{"guest-list", "surname", "first-name", "phone", "room-list",
                                                      "guests", "arrival", "nights"}));
  EXPECT_EQ(snapshot(), before);
  // Each page shows the value it keeps.
  const auto surname = std::find_if(console.screens().begin(), console.screens().end(),
                                    [](const ScreenGrid& grid) { return screenName(grid) == "surname"; });
  ASSERT_NE(surname, console.screens().end());
  EXPECT_NE(pageLine(*surname, 11).find("Valeur actuelle : Le Goff"), std::string::npos);
}

TEST_F(ClientOperations, AnEditReplacesTheRecordInPlaceAndMovesOnlyToAFreeRoom) {
  writeFile("client.txt", kMartin + kLeGoff + "cut");
  ScriptedConsole console;
  // Room 12 has its guest, so the red line, then room 7; 6 guests fit there.
  console.type("101\nLe Goff-Durand\n=\n=\n12\n7\n6\n=\n10\n");
  ASSERT_TRUE(run(EditClient::run, console));
  EXPECT_EQ(alerts(console), std::vector<std::string>{"Cette Chambre a déjà un Client"});
  EXPECT_EQ(readFile("client.txt"),
            kMartin + guestBytes("Le Goff-Durand", "Anne Marie", "0612345678", "7", "31/12/2026", "10", "6") + "cut");
}

TEST_F(ClientOperations, AKeptNumberOfGuestsMustFitTheNewRoom) {
  writeFile("client.txt", kLeGoff);
  ScriptedConsole console;
  // Two guests; room 12 sleeps one.
  console.type("101\n=\n=\n=\n12\n=\n1\n=\n=\n");
  ASSERT_TRUE(run(EditClient::run, console));
  EXPECT_EQ(alerts(console), std::vector<std::string>{"Cette Chambre reçoit de 1 à 1 personnes"});
  EXPECT_EQ(readFile("client.txt"), guestBytes("Le Goff", "Anne Marie", "0612345678", "12", "31/12/2026", "3", "1"));
}

// Another desk changes the file while the questions are answered: a guest
// found again by the room with the same bytes is taken where it is now,
// one whose record changed is refused.
TEST_F(ClientOperations, AnEditOfAGuestChangedMeanwhileIsRefusedButOneThatMovedIsTaken) {
  const std::string kLeGoffLonger = guestBytes("Le Goff", "Anne Marie", "0612345678", "101", "31/12/2026", "4", "2");
  const std::string kEditedLeGoff = guestBytes("Le Goff", "Anne Marie", "0612345678", "101", "31/12/2026", "5", "2");
  const struct {
    std::string otherDesk, after, lastScreen;
  } cases[] = {
      {kMartin + kLeGoff, kMartin + kEditedLeGoff, "nights"},
      {kMartin + kLeGoffLonger, kMartin + kLeGoffLonger, "guest-changed-meanwhile"},
  };
  for (const auto& c : cases) {
    writeFile("client.txt", kLeGoff);
    MeddlingConsole console;
    console.atScreen = "nights";
    console.meddle = [&] { writeFile("client.txt", c.otherDesk); };
    console.type("101\n=\n=\n=\n=\n=\n=\n5\n").press(U' ');
    ASSERT_TRUE(run(EditClient::run, console));
    EXPECT_EQ(screenNames(console.screens()).back(), c.lastScreen);
    EXPECT_EQ(readFile("client.txt"), c.after);
  }
}

}  // namespace
}  // namespace hotel::test
