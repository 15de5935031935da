#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <regex>
#include <string>
#include <thread>

#include "pane_process.h"
#include "screen_checks.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

constexpr int kOperations = 40;
constexpr std::int64_t kStartCapacity = 100;
constexpr std::chrono::microseconds kLongestDelay{40'000};

std::int64_t counter(const TmuxSession& session, const std::string& name) {
  static const std::regex decimal("0|-?[1-9][0-9]*");
  const std::optional<std::string> text = session.readFile(name);
  if (!text || !std::regex_match(*text, decimal)) {
    ADD_FAILURE() << name << " holds \"" << text.value_or("(missing)") << "\", not a decimal number";
    return 0;
  }
  return std::stoll(*text);
}

void leaveNoTemporary(const TmuxSession& session) {
  EXPECT_EQ(session.readFile("init.txt.tmp"), std::nullopt);
  EXPECT_EQ(session.readFile("init.ini.tmp"), std::nullopt);
  EXPECT_EQ(session.readFile("hotel.journal"), std::nullopt);
}

bool leftByAKill(const TmuxSession& session) {
  return session.readFile("init.txt.tmp") || session.readFile("init.ini.tmp") || session.readFile("hotel.journal");
}

// A start finishes or drops the step a kill interrupted before its menu.
void startAndQuit(TmuxSession& session) {
  startAtRoomsMenu(session);
  session.sendKeys({"q"});
  waitForScreen(session, mainMenu());
  session.sendKeys({"q"});
  EXPECT_EQ(session.waitForExit(), 1);
}

// Registrations and capacity changes typed ahead in one go, from the title
// page on. Each change raises the capacity by one, so that a kill between
// its two counter writes, like one between a record and its count, leaves
// the registered count at most one short of the records.
std::string burst(std::mt19937& random) {
  std::string keys = " 2";
  std::int64_t capacity = kStartCapacity;
  for (int i = 0; i < kOperations; ++i) {
    if (random() % 3 == 0) {
      keys += "4" + std::to_string(++capacity) + "\r";
    } else {
      keys += "2t" + std::to_string(i) + " " + std::to_string(100 + i) + " 2 80\r";
    }
  }
  return keys;
}

// Two decimal counters, whole records, and capacity - unregistered equal to
// the records or at most `behind` fewer.
void expectConsistent(const TmuxSession& session, std::int64_t behind) {
  const std::int64_t capacity = counter(session, "init.ini");
  const std::int64_t unregistered = counter(session, "init.txt");
  const std::string rooms = session.readFile("chambre.txt").value_or("");
  ASSERT_EQ(rooms.size() % 47, 0u) << "chambre.txt is " << rooms.size() << " bytes";
  const std::int64_t records = static_cast<std::int64_t>(rooms.size() / 47);
  const std::int64_t registered = capacity - unregistered;
  EXPECT_TRUE(registered <= records && registered >= records - behind)
      << "capacity " << capacity << ", unregistered " << unregistered << ", " << records << " records";
}

// A normal run's capacity change writes both counters, replacing whatever
// temporary file a kill left beside them.
void raiseCapacityByOne(TmuxSession& session) {
  const std::int64_t capacity = counter(session, "init.ini");
  const std::int64_t unregistered = counter(session, "init.txt");
  startAtRoomsMenu(session);
  session.sendKeys({"4"});
  waitForScreen(session, capacityPage(std::to_string(unregistered)));
  session.sendLiteral(std::to_string(capacity + 1));
  session.sendKeys({"Enter"});
  waitForScreen(session, roomsMenu());
  EXPECT_EQ(session.readFile("init.ini"), std::to_string(capacity + 1));
  EXPECT_EQ(session.readFile("init.txt"), std::to_string(unregistered + 1));
  leaveNoTemporary(session);
  session.sendKeys({"q"});
  waitForScreen(session, mainMenu());
  session.sendKeys({"q"});
  EXPECT_EQ(session.waitForExit(), 1);
}

std::uint32_t seed() {
  if (const char* given = std::getenv("HOTEL_CRASH_SEED")) return static_cast<std::uint32_t>(std::stoul(given));
  return std::random_device{}();
}

// Bursts of typed-ahead operations, each run ended by `signal` after a
// random delay; `check` looks at the files and the exit status after each.
void signalDuringBursts(int signal, int runs, const std::function<void(TmuxSession&, int)>& check) {
  const std::uint32_t chosen = seed();
  SCOPED_TRACE("seed " + std::to_string(chosen) + " (HOTEL_CRASH_SEED repeats it)");
  std::mt19937 random(chosen);
  TmuxSession session;
  for (int run = 0; run < runs && !::testing::Test::HasFailure(); ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    session.writeFile("init.ini", std::to_string(kStartCapacity));
    session.writeFile("init.txt", std::to_string(kStartCapacity));
    session.writeFile("chambre.txt", "");
    session.removeFile("init.ini.tmp");
    session.removeFile("init.txt.tmp");
    session.removeFile("hotel.journal");

    session.startProgram();
    waitForTitle(session);
    const pid_t program = panePid(session);
    const std::string keys = burst(random);
    const std::chrono::microseconds delay{random() % static_cast<std::uint32_t>(kLongestDelay.count())};
    session.sendLiteral(keys);
    // The moment of the signal is what the runs vary.
    std::this_thread::sleep_for(delay);
    ::kill(program, signal);
    check(session, session.waitForExit());
  }
}

TEST(Crash, KilledAtAnyMomentTheFilesStayWholeAndTheCountersWithinOneOfTheRecords) {
  signalDuringBursts(SIGKILL, 30, [](TmuxSession& session, int) {
    expectConsistent(session, 1);
    if (leftByAKill(session)) {
      startAndQuit(session);
      expectConsistent(session, 0);
      leaveNoTemporary(session);
      raiseCapacityByOne(session);
      expectConsistent(session, 0);
    }
  });
}

// A caught signal waits for the operation under way: the program ends at
// its next wait for a key, with every record counted and no file half done.
TEST(Crash, SigtermAtAnyMomentEndsBetweenOperations) {
  signalDuringBursts(SIGTERM, 15, [](TmuxSession& session, int status) {
    EXPECT_EQ(status, 128 + SIGTERM);
    expectConsistent(session, 0);
    leaveNoTemporary(session);
  });
}

TEST(Crash, ANormalRunReplacesTemporaryFilesLeftByAKill) {
  TmuxSession session;
  session.writeFile("init.ini", "10");
  session.writeFile("init.txt", "4");
  session.writeFile("init.ini.tmp", "");
  session.writeFile("init.txt.tmp", "99");
  raiseCapacityByOne(session);
}

}  // namespace
}  // namespace hotel::e2e
