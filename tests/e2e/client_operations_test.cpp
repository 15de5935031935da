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
  std::string bytes;
  for (const auto& [text, width] : texts) {
    std::string field(text.substr(0, width));
    field.resize(width, '\0');
    bytes += field;
  }
  return bytes;
}

std::string room(std::string_view type, std::string_view number, std::string_view capacity, std::string_view price) {
  return fields({{type, 20}, {number, 5}, {capacity, 2}, {price, 5}, {"", 15}});
}

std::string guest(std::string_view surname, std::string_view firstName, std::string_view phone, std::string_view number,
                  std::string_view arrival, std::string_view nights, std::string_view guests) {
  return fields({{surname, 20}, {firstName, 20}, {phone, 15}, {number, 5}, {arrival, 10}, {nights, 3}, {guests, 2}});
}

const std::string kRooms = room("suite", "101", "2", "80") + room("double", "12", "4", "120");
const std::string kMuller = guest("Müller Zoé", "Anne Marie", "06 12 34 56 78", "101", "28/02/2027", "2", "2");

constexpr std::string_view kRoomQuestion = "Veuillez saisir le numéro de la chambre du Client";

// A hotel with the two rooms and these guests, at the clients menu.
void startAtClientsMenu(TmuxSession& session, const std::string& guests, const std::string& rooms = kRooms) {
  session.writeFile("init.ini", "2");
  session.writeFile("init.txt", "0");
  session.writeFile("chambre.txt", rooms);
  session.writeFile("client.txt", guests);
  e2e::startAtClientsMenu(session);
}

void answer(TmuxSession& session, std::string_view text) {
  session.sendLiteral(text);
  session.sendKeys({"Enter"});
}

void expectColours(TmuxSession& session, const ExpectedScreen& screen) {
  EXPECT_EQ(colourMismatches(session.captureCells(), screen, paletteOf(kRichTerminal)), "") << screen.name;
}

TEST(ClientOperations, AnArrivalAndAnEdit) {
  TmuxSession session;
  startAtClientsMenu(session, "");

  session.sendKeys({"1"});
  waitForScreen(session, clientQuestion("Veuillez saisir le nom du Client"));
  answer(session, "  Müller Zoé ");
  waitForScreen(session, clientQuestion("Veuillez saisir le prénom du Client"));
  answer(session, "Anne Marie");
  waitForScreen(session, clientQuestion("Veuillez saisir le téléphone du Client"));
  answer(session, "06 12 34 56 78");
  session.waitForText(kRoomQuestion);
  answer(session, "999");
  session.waitForText("Aucune Chambre ne porte ce numéro");
  answer(session, "101");
  const std::string guests = "Veuillez saisir le nombre de personnes (1 à 2)";
  waitForScreen(session, clientQuestion(guests));
  answer(session, "3");
  const ExpectedScreen tooMany = clientQuestion(guests, "Cette Chambre reçoit de 1 à 2 personnes");
  waitForScreen(session, tooMany);
  expectColours(session, tooMany);
  answer(session, "2");
  const std::string arrival = "Veuillez saisir la date d'arrivée (JJ/MM/AAAA)";
  waitForScreen(session, clientQuestion(arrival, {}, true));
  answer(session, "29/02/2027");
  waitForScreen(session, clientQuestion(arrival, "Cette date n'existe pas : 29/02/2027", true));
  answer(session, "28.2.27");
  waitForScreen(session,
                clientQuestion(arrival, "Saisissez la date sous la forme JJ/MM/AAAA, par exemple 18/12/2026", true));
  // Nothing is written before the last answer.
  EXPECT_EQ(session.readFile("client.txt"), "");
  answer(session, "28-2-2027");
  waitForScreen(session, clientQuestion("Veuillez saisir le nombre de nuits (1 à 999)"));
  answer(session, "2");
  waitForScreen(session, clientsMenu());
  EXPECT_EQ(session.readFile("client.txt"), kMuller);
  EXPECT_EQ(session.readFile("chambre.txt"), kRooms);
  EXPECT_EQ(session.readFile("init.txt"), "0");

  // The room list shows the room free tonight and the guest's arrival
  // booked in it, and the other room free.
  session.sendKeys({"q"});
  waitForScreen(session, mainMenu());
  session.sendKeys({"2"});
  waitForScreen(session, roomsMenu());
  session.sendKeys({"1"});
  const Screen list = session.waitForText("Nombre de Chambres : 2");
  EXPECT_EQ(list.row(rowOfLine(4)), "@* 101    suite       2        80    libre                  28/02/2027        *@");
  EXPECT_EQ(list.row(rowOfLine(5)), "@* 12     double      4        120   libre                                    *@");
  answer(session, "999");
  session.waitForText("Aucune Chambre ne porte ce numéro");
  session.sendKeys({"Space"});
  waitForScreen(session, roomsMenu());
  session.sendKeys({"q"});
  waitForScreen(session, mainMenu());
  session.sendKeys({"1"});
  waitForScreen(session, clientsMenu());

  // An edit: the room and the nights change, the rest is kept.
  session.sendKeys({"3"});
  session.waitForText("Nombre de Clients : 1");
  answer(session, "101");
  session.waitForText("Valeur actuelle : Müller Zoé");
  answer(session, "=");
  session.waitForText("Valeur actuelle : Anne Marie");
  answer(session, "=");
  session.waitForText("Valeur actuelle : 06 12 34 56 78");
  answer(session, "=");
  session.waitForText("Tapez = pour conserver la chambre 101");
  answer(session, "12");
  waitForScreen(session, clientEditQuestion("Veuillez saisir le nombre de personnes (1 à 4)", "2"));
  answer(session, "=");
  waitForScreen(session, clientEditQuestion("Veuillez saisir la date d'arrivée (JJ/MM/AAAA)", "28/02/2027", true));
  answer(session, "=");
  waitForScreen(session, clientEditQuestion("Veuillez saisir le nombre de nuits (1 à 999)", "2"));
  answer(session, "5");
  waitForScreen(session, clientsMenu());
  const std::string moved = guest("Müller Zoé", "Anne Marie", "06 12 34 56 78", "12", "28/02/2027", "5", "2");
  EXPECT_EQ(session.readFile("client.txt"), moved);

  EXPECT_EQ(session.readFile("chambre.txt"), kRooms);
}

TEST(ClientOperations, EachRefusalIsANoticeAndWritesNothing) {
  const std::string leGoff = guest("Le Goff", "Jean", "0102030405", "101", "01/01/2030", "1", "1");
  struct Refusal {
    const char* name;
    std::string guests, rooms;
    std::vector<std::string> steps;  // a menu key, then typed lines
    ExpectedScreen (*notice)();
  };
  const Refusal refusals[] = {
      {"no room", "", "", {"1"}, noFreeRoomNotice},
      {"every room taken", leGoff + guest("B", "C", "1", "12", "01/01/2030", "1", "1"), kRooms, {"1"},
       noFreeRoomNotice},
      {"no guest to edit", "", kRooms, {"3"}, noGuestNotice},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    TmuxSession session;
    startAtClientsMenu(session, refusal.guests, refusal.rooms);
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

TEST(ClientOperations, ARoomTakenFromAnotherDeskBeforeTheLastAnswerIsRefused) {
  TmuxSession session;
  startAtClientsMenu(session, "");
  session.sendKeys({"1"});
  waitForScreen(session, clientQuestion("Veuillez saisir le nom du Client"));
  answer(session, "Martin");
  answer(session, "Paul");
  for (const char* line : {"0102030405", "12", "4", "J"}) answer(session, line);
  waitForScreen(session, clientQuestion("Veuillez saisir le nombre de nuits (1 à 999)"));
  const std::string other = guest("Autre", "Poste", "1", "12", "01/01/2030", "1", "1");
  session.writeFile("client.txt", other);
  answer(session, "3");
  waitForScreen(session, roomTakenMeanwhileNotice());
  EXPECT_EQ(session.readFile("client.txt"), other);
}

TEST(ClientOperations, GivingUpGoesBackToTheMenuWritingNothing) {
  TmuxSession session;
  startAtClientsMenu(session, kMuller);
  session.sendKeys({"1"});
  waitForScreen(session, clientQuestion("Veuillez saisir le nom du Client"));
  answer(session, "Martin");
  answer(session, "Paul");
  waitForScreen(session, clientQuestion("Veuillez saisir le téléphone du Client"));
  answer(session, "*");
  waitForScreen(session, clientsMenu());
  session.sendKeys({"3"});
  session.waitForText("Nombre de Clients : 1");
  answer(session, "*");
  waitForScreen(session, clientsMenu());
  EXPECT_EQ(session.readFile("client.txt"), kMuller);
}

}  // namespace
}  // namespace hotel::e2e
