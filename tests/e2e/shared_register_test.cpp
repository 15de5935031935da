#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "arrival_screens.h"
#include "clerks.h"
#include "client_screens.h"
#include "hotel_register.h"
#include "pane_process.h"
#include "room_screens.h"
#include "screen_checks.h"
#include "step_driver.h"
#include "support/stay_fixture.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

// The umask the README asks the desks for, the usual default, and a clerk
// who keeps everything to themself: a register they share must not care.
const Clerk kClerks[] = {
    {"umask 002", 61001, 61001, 002}, {"umask 022", 61002, 61002, 022}, {"umask 077", 61003, 61003, 077}};
constexpr int kRounds = 3;

using Data = std::map<std::string, std::string>;

// One operation from the title page to the end of the program, and the
// data files after it.
struct Operation {
  const char* name;
  std::vector<Step> steps;
  std::size_t lastAnswer;  // the step whose keys set the register's step going
  Data after;
};

Operation fromRooms(const char* name, std::vector<Step> operation, Data after) {
  const std::size_t lastAnswer = operation.size() + 1;
  return {name, fromRoomsMenu(std::move(operation)), lastAnswer, std::move(after)};
}

// `decisive`: the operation's step whose keys set the register's step
// going, when it is not the last (a page follows it).
Operation fromClients(const char* name, std::vector<Step> operation, Data after,
                      std::optional<std::size_t> decisive = {}) {
  const std::size_t lastAnswer = decisive ? *decisive + 2 : operation.size() + 1;
  return {name, fromClientsMenu(std::move(operation)), lastAnswer, std::move(after)};
}

// The register's files: its counters, its rooms, its stays and, once a
// stay has been given a number, the last one given.
Data data(const char* capacity, const char* unregistered, const std::string& rooms, const std::string& stays,
          int lastStay) {
  Data files = {{"init.ini", capacity}, {"init.txt", unregistered}, {"chambre.txt", rooms}, {"sejour.txt", stays}};
  if (lastStay > 0) files["sejour.num"] = std::to_string(lastStay);
  return files;
}

// A round of every operation, from a setup to a register with one room and
// a stay in it; each round starts alike, so its screens are the same but
// the stays' numbers, which the first run never gives again: round `r`
// gives 2r + 1 and 2r + 2.
std::vector<Operation> round(int r) {
  const std::string suite = roomRecord("suite", "101", "2", "80");
  const std::string twelve = roomRecord("double", "12", "4", "120");
  const std::string family = roomRecord("familiale", "12", "4", "150");
  const int given = 2 * r;
  const std::string booked = std::to_string(given + 1);
  const std::string walkedIn = std::to_string(given + 2);
  const std::string martin = test::stayBytes({.stay = booked, .surname = "Martin", .firstName = "Paul", .room = "101",
                                              .arrival = dayText(10), .nights = "1", .guests = "1", .rate = "8000",
                                              .state = "R"});
  test::StayFields durandStay{.stay = walkedIn, .surname = "Durand", .firstName = "Marie", .phone = "0607080910",
                              .room = "12", .arrival = dayText(0), .nights = "3", .guests = "2", .rate = "15000",
                              .state = "P"};
  const std::string durand = test::stayBytes(durandStay);
  durandStay.room = "101";
  durandStay.rate = "8000";
  const std::string moved = test::stayBytes(durandStay);
  return {
      {"first run", {{" ", setupPrompt()}, {"5\r", restartPage()}, {" ", std::nullopt}}, 1,
       data("5", "5", "", "", given)},
      fromRooms("registration", {{"2", roomPrompt(1)}, {"suite 101 2 80\r", roomsMenu()}},
                data("5", "4", suite, "", given)),
      fromRooms("second registration", {{"2", roomPrompt(1)}, {"double 12 4 120\r", roomsMenu()}},
                data("5", "3", suite + twelve, "", given)),
      fromRooms("capacity change", {{"4", capacityPage("3")}, {"8\r", roomsMenu()}},
                data("8", "6", suite + twelve, "", given)),
      fromRooms("room edit",
                {{"1", roomList({{"101", "suite", "2", "80"}, {"12", "double", "4", "120"}}, 1, 1, 2, kEditQuestion)},
                 {"12\r", editPage(1, "double")},
                 {"familiale\r=\r=\r150\r",
                  roomSummary({"double", "12", "4", "120"}, {"familiale", "12", "4", "150"})},
                 {"O", roomsMenu()}},
                data("8", "6", suite + family, "", given)),
      fromClients("booking",
                  {{"1", expectedStays({})},
                   {dayText(10) + "\r1\r1\r101\rMartin\rPaul\r0102030405\r",
                    staySummary("Nouveau Séjour : réservation",
                                {"Martin", "Paul", "0102030405", "101, suite", "1", dayText(10), dayText(11),
                                 "1 nuit x 80,00 €", "80,00 €"},
                                "Tapez O pour enregistrer ce Séjour, N pour revenir au menu")},
                   {"o", stayNumberPage(booked)},
                   {" ", clientsMenu()}},
                  data("8", "6", suite + family, martin, given + 1), 2),
      fromClients("walk-in",
                  {{"1", expectedStays({})},
                   {"J\r3\r2\r12\rDurand\rMarie\r0607080910\r",
                    staySummary("Nouveau Séjour : le Client arrive ce jour",
                                {"Durand", "Marie", "0607080910", "12, familiale", "2", dayText(0), dayText(3),
                                 "3 nuits x 150,00 €", "450,00 €"},
                                "Tapez O pour enregistrer ce Séjour, N pour revenir au menu")},
                   {"O", stayNumberPage(walkedIn)},
                   {" ", clientsMenu()}},
                  data("8", "6", suite + family, martin + durand, given + 2), 2),
      // The list of stays takes its line typed ahead.
      fromClients("profile edit",
                  {{"3" + walkedIn + "\r",
                    clientEditQuestion("Veuillez saisir la date d'arrivée (JJ/MM/AAAA)", dayText(0), true)},
                   {"=\r=\r=\r101\r=\r=\r=\r",
                    staySummary("Modification du Séjour n° " + walkedIn,
                                {"Durand", "Marie", "0607080910", "101, suite", "2", dayText(0), dayText(3),
                                 "3 nuits x 80,00 €", "240,00 €"},
                                "Tapez O pour enregistrer ces changements, N pour revenir au menu")},
                   {"O", clientsMenu()}},
                  data("8", "6", suite + family, martin + moved, given + 2)),
      fromRooms("room removal",
                {{"3", roomList({{"101", "suite", "2", "80", "présent", "Durand", dayText(10)}, {"12", "familiale", "4", "150"}},
                                1, 1, 2,
                                kRemoveQuestion)},
                 {"12\r", confirmation({"12", "familiale", "4", "150"})},
                 {"o", roomsMenu()}},
                data("8", "7", suite, martin + moved, given + 2)),
  };
}

void runAs(TmuxSession& session, const Clerk& clerk, const Operation& operation) {
  session.startProgram(asClerk(clerk));
  waitForTitle(session);
  const Outcome outcome = drive(session, operation.steps);
  ASSERT_EQ(outcome.kind, Outcome::completed) << outcome.reason;
  EXPECT_EQ(outcome.status, 1);
}

// Killed as soon as the operation's last answer is typed, or a little
// later: in the middle of its step, or before or after it.
void killedAs(TmuxSession& session, const Clerk& clerk, const Operation& operation, std::chrono::microseconds delay) {
  session.startProgram(asClerk(clerk));
  waitForTitle(session);
  const std::vector<Step> lead(operation.steps.begin(),
                               operation.steps.begin() + static_cast<std::ptrdiff_t>(operation.lastAnswer));
  const Outcome outcome = drive(session, lead);
  ASSERT_EQ(outcome.kind, Outcome::completed) << outcome.reason;
  // Asked for before the keys, which reach the program within a
  // millisecond or so: tmux takes longer to answer.
  const pid_t program = panePid(session);
  session.sendLiteral(operation.steps[operation.lastAnswer].keys);
  std::this_thread::sleep_for(delay);
  ::kill(program, SIGKILL);
  EXPECT_EQ(session.waitForExit(), 128 + SIGKILL);
}

struct Seen {
  bool setUp;  // the main menu came, not the setup prompt
  HotelFiles files;
};

// What a clerk's start finds, past the title page, once it has finished
// or dropped whatever the last one left.
Seen seenBy(TmuxSession& session, const Clerk& clerk) {
  session.startProgram(asClerk(clerk));
  waitForTitle(session);
  session.sendLiteral(" ");
  const Screen screen = session.waitFor([](const Screen& s) { return shows(s, mainMenu()) || shows(s, setupPrompt()); },
                                        "a menu or the setup prompt");
  Seen seen{shows(screen, mainMenu()), readHotelFiles(session.directory())};
  if (seen.setUp) {
    session.sendLiteral("q");
    EXPECT_EQ(session.waitForExit(), 1);
  } else {
    // A setup writes nothing before its answer: killed at the prompt, it
    // leaves the directory as it is.
    ::kill(panePid(session), SIGKILL);
    session.waitForExit();
  }
  return seen;
}

// The first run keeps what the record files held in copies of their own.
std::vector<std::string> keptBy(const HotelFiles& before) {
  std::vector<std::string> kept = before.keptCopies;
  for (const char* name : {"chambre.txt", "client.txt", "sejour.txt"}) {
    const auto found = before.data.find(name);
    if (found != before.data.end() && !found->second.empty()) kept.push_back(found->second);
  }
  std::sort(kept.begin(), kept.end());
  return kept;
}

// Three clerks of one group, each with its own umask, take turns at every
// operation in a setgid directory, every other one killed at its last
// answer. After each, another clerk's start finds the register whole, as
// it was after the operation (or before it, when the kill came first: then
// the operation is done again), with every file the group's to read and
// write and the guests' details kept from others.
TEST(SharedRegister, ClerksOfOneGroupWhateverTheirUmaskLeaveEachOtherAWholeRegister) {
  // The clerks' ids are only reached from root, as CI runs the tests;
  // elsewhere this one alone cannot run, and says why.
  if (!mayActAsClerks()) GTEST_SKIP() << "switching to the clerks' uids and gids takes root";
  TmuxSession session;
  shareWithTheDesks(session);
  HotelFiles known = hotelFiles({});
  int turn = 0;
  for (int r = 0; r < kRounds; ++r) {
    const std::vector<Operation> operations = round(r);
    for (std::size_t k = 0; k < operations.size(); ++k, ++turn) {
      const Operation& operation = operations[k];
      const Clerk& clerk = kClerks[turn % 3];
      const Clerk& next = kClerks[(turn + 1) % 3];
      const bool killed = (k + static_cast<std::size_t>(r)) % 2 == 1;
      SCOPED_TRACE("round " + std::to_string(r) + ": the " + operation.name + " by the clerk of " + clerk.name +
                   (killed ? ", killed" : "") + ", then a start by the clerk of " + next.name);
      HotelFiles after = hotelFiles(operation.after, known.keptCopies);
      if (k == 0 && r > 0) {
        // A counter lost: the setup runs again, over the others' files.
        session.removeFile("init.txt");
        known.data.erase("init.txt");
        after.keptCopies = keptBy(known);
      }

      if (killed) {
        ASSERT_NO_FATAL_FAILURE(killedAs(session, clerk, operation, std::chrono::microseconds(250 * (turn % 7))));
        EXPECT_EQ(modeFaults(session.directory()), "") << "left by the kill";
      } else {
        ASSERT_NO_FATAL_FAILURE(runAs(session, clerk, operation));
      }
      Seen seen = seenBy(session, next);
      if (killed && seen.files == known) {
        // Killed before its step was decided: done again, whole.
        EXPECT_EQ(seen.setUp, k != 0);
        ASSERT_NO_FATAL_FAILURE(runAs(session, clerk, operation));
        seen = seenBy(session, next);
      }
      ASSERT_TRUE(seen.setUp) << "the setup prompt came; " << seen.files.described();
      ASSERT_EQ(seen.files, after) << seen.files.described();
      EXPECT_EQ(registerFaults(seen.files), "");
      EXPECT_EQ(modeFaults(session.directory()), "");
      known = seen.files;
    }
  }
}

}  // namespace
}  // namespace hotel::e2e
