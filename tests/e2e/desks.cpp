#include "desks.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "hotel_register.h"
#include "pane_process.h"
#include "screen_checks.h"
#include "step_driver.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

constexpr std::int64_t kStartCapacity = 20;

// What the desks were shown, to be found in the files at the end. An
// operation under way when its desk was killed may be there or not.
struct Ledger {
  std::mutex mutex;
  void book(const std::function<void()>& entry) {
    const std::lock_guard<std::mutex> guard(mutex);
    entry();
  }

  std::vector<std::string> doneRecords;
  std::vector<std::string> refusedRecords;
  std::vector<std::string> maybeRecords;
  // Each desk's capacity changes shown as done, in order, and those a kill
  // interrupted.
  std::vector<std::vector<std::int64_t>> doneCapacities;
  std::vector<std::int64_t> maybeCapacities;
};

enum class Shown { done, refused, interrupted };

struct Desk {
  TmuxSession& session;
  int number;
  std::mt19937 random;
  int made = 0;         // operations started, for unique answers
  bool killedSometimes;  // its program is killed now and then during an operation
};

bool isCapacityPage(const Screen& screen) {
  static const ExpectedScreen page = capacityPage("0");
  return screen.row(rowOfLine(12)) == page.rows[static_cast<std::size_t>(rowOfLine(12) - 1)] &&
         screen.row(rowOfLine(9)).find("Il vous reste ") != std::string::npos;
}

// Waits for one of `screens` or a step failure's notice; which one came.
std::string waitForOneOf(TmuxSession& session, const std::vector<std::pair<std::string, std::function<bool(const Screen&)>>>& screens) {
  std::string which;
  session.waitFor(
      [&](const Screen& screen) {
        if (stepFailureReason(screen)) {
          which = "failure";
          return true;
        }
        for (const auto& [name, holds] : screens) {
          if (holds(screen)) {
            which = name;
            return true;
          }
        }
        return false;
      },
      "the end of an operation");
  return which;
}

bool atRoomsMenu(const Screen& screen) { return shows(screen, roomsMenu()); }

void startAtRoomsMenuAgain(TmuxSession& session) {
  session.startProgram();
  waitForTitle(session);
  session.sendLiteral(" 2");
  waitForScreen(session, roomsMenu());
}

// The last keys of an operation; on a desk killed now and then, the kill
// may come a moment after them instead of the screen that ends it.
bool finishOrKill(Desk& desk, const std::string& keys) {
  desk.session.sendLiteral(keys);
  if (!desk.killedSometimes || desk.random() % 4 != 0) return false;
  std::this_thread::sleep_for(std::chrono::microseconds(desk.random() % 8'000));
  ::kill(panePid(desk.session), SIGKILL);
  desk.session.waitForExit();
  startAtRoomsMenuAgain(desk.session);
  return true;
}

Shown dismissed(Desk& desk, Shown shown) {
  dismissNotice(desk.session);
  return shown;
}

Shown registration(Desk& desk, Ledger& ledger) {
  const std::string type = "d" + std::to_string(desk.number) + "-" + std::to_string(desk.made);
  const std::string number = std::to_string(desk.random() % 99999 + 1);
  const std::string record = roomRecord(type, number, "2", "80");
  desk.session.sendLiteral("2");
  const auto noRoom = [](const Screen& s) { return shows(s, noRoomLeftNotice()); };
  if (waitForOneOf(desk.session, {{"prompt", [](const Screen& s) { return shows(s, roomPrompt(1)); }},
                                  {"no room", noRoom}}) != "prompt") {
    return dismissed(desk, Shown::refused);
  }
  if (finishOrKill(desk, type + " " + number + " 2 80\r")) {
    ledger.book([&] { ledger.maybeRecords.push_back(record); });
    return Shown::interrupted;
  }
  if (waitForOneOf(desk.session, {{"menu", atRoomsMenu}, {"no room", noRoom}}) == "menu") {
    ledger.book([&] { ledger.doneRecords.push_back(record); });
    return Shown::done;
  }
  ledger.book([&] { ledger.refusedRecords.push_back(record); });
  return dismissed(desk, Shown::refused);
}

// A new capacity about the number of rooms registered: some raise it, some
// lower it, some are refused.
Shown capacityChange(Desk& desk, Ledger& ledger) {
  const std::int64_t registered =
      static_cast<std::int64_t>(desk.session.readFile("chambre.txt").value_or("").size() / kRecordSize);
  const std::int64_t requested = registered + static_cast<std::int64_t>(desk.random() % 12) - 3;
  desk.session.sendLiteral("4");
  desk.session.waitFor(isCapacityPage, "the capacity page");
  if (finishOrKill(desk, std::to_string(requested) + "\r")) {
    ledger.book([&] { ledger.maybeCapacities.push_back(requested); });
    return Shown::interrupted;
  }
  const std::string which = waitForOneOf(
      desk.session, {{"menu", atRoomsMenu}, {"refused", [](const Screen& s) { return shows(s, notEnoughRoomsNotice()); }}});
  if (which == "menu") {
    ledger.book([&] { ledger.doneCapacities[static_cast<std::size_t>(desk.number)].push_back(requested); });
    return Shown::done;
  }
  return dismissed(desk, Shown::refused);
}

// The operations the desks pick from, each from the rooms menu back to it.
struct DeskOperation {
  const char* name;
  int weight;
  Shown (*run)(Desk&, Ledger&);
};

constexpr DeskOperation kOperations[] = {
    {"registration", 3, registration},
    {"capacity change", 2, capacityChange},
};

void work(Desk& desk, Ledger& ledger, int operations) {
  int total = 0;
  for (const DeskOperation& operation : kOperations) total += operation.weight;
  startAtRoomsMenuAgain(desk.session);
  for (; desk.made < operations; ++desk.made) {
    int pick = static_cast<int>(desk.random() % static_cast<std::uint32_t>(total));
    const DeskOperation* chosen = kOperations;
    while (pick >= chosen->weight) pick -= (chosen++)->weight;
    chosen->run(desk, ledger);
  }
}

// What the desks were shown against the files, read by a start that has
// finished what a kill left: the register whole, every registration shown
// as done there once and no refused one, nothing else, and the capacity the
// last one a desk was shown.
void expectLedgerInFiles(const HotelFiles& files, const Ledger& ledger) {
  EXPECT_EQ(registerFaults(files), "");
  const std::string rooms = files.data.count("chambre.txt") ? files.data.at("chambre.txt") : "";
  std::vector<std::string> found;
  for (std::size_t at = 0; at + kRecordSize <= rooms.size(); at += kRecordSize) found.push_back(rooms.substr(at, kRecordSize));
  const auto count = [&](const std::string& record) { return std::count(found.begin(), found.end(), record); };
  for (const std::string& record : ledger.doneRecords) EXPECT_EQ(count(record), 1) << record.c_str();
  for (const std::string& record : ledger.refusedRecords) EXPECT_EQ(count(record), 0) << record.c_str();
  for (const std::string& record : ledger.maybeRecords) EXPECT_LE(count(record), 1) << record.c_str();
  EXPECT_EQ(found.size(), ledger.doneRecords.size() + static_cast<std::size_t>(std::count_if(
                              ledger.maybeRecords.begin(), ledger.maybeRecords.end(),
                              [&](const std::string& r) { return count(r) == 1; })));

  std::vector<std::int64_t> lastOnes = ledger.maybeCapacities;
  for (const std::vector<std::int64_t>& desk : ledger.doneCapacities) {
    if (!desk.empty()) lastOnes.push_back(desk.back());
  }
  if (lastOnes.empty()) lastOnes.push_back(kStartCapacity);
  const std::int64_t capacity = std::stoll(files.data.count("init.ini") ? files.data.at("init.ini") : "0");
  EXPECT_NE(std::find(lastOnes.begin(), lastOnes.end(), capacity), lastOnes.end()) << files.described();
}

}  // namespace

void runDesksAtOnce(const Desks& c) {
  const std::uint32_t seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::vector<std::unique_ptr<TmuxSession>> sessions;
  sessions.push_back(std::make_unique<TmuxSession>());
  for (int i = 1; i < c.desks; ++i) {
    sessions.push_back(std::make_unique<TmuxSession>(TmuxSession::SameDirectory{*sessions.front()}));
  }
  writeHotelFiles(sessions.front()->directory(), hotelFiles({{"init.ini", std::to_string(kStartCapacity)},
                                                              {"init.txt", std::to_string(kStartCapacity)},
                                                              {"chambre.txt", ""}}));
  Ledger ledger;
  ledger.doneCapacities.resize(static_cast<std::size_t>(c.desks));
  std::vector<std::thread> threads;
  for (int i = 0; i < c.desks; ++i) {
    threads.emplace_back([&, i] {
      Desk desk{*sessions[static_cast<std::size_t>(i)], i, std::mt19937(seed + static_cast<std::uint32_t>(i)), 0,
                c.oneKilledSometimes && i == 0};
      try {
        work(desk, ledger, c.operationsEach);
      } catch (const std::exception& error) {
        ADD_FAILURE() << "desk " << i << ": " << error.what();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  TmuxSession& last = *sessions.front();
  last.startProgram();
  waitForTitle(last);
  last.sendLiteral(" ");
  waitForScreen(last, mainMenu());
  expectLedgerInFiles(readHotelFiles(last.directory()), ledger);
}

}  // namespace hotel::e2e
