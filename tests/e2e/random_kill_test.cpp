#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "hotel_register.h"
#include "pane_process.h"
#include "screen_checks.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

constexpr int kShards = 8;
constexpr int kRunsPerShard = 64;
constexpr int kOperationsPerBurst = 12;
// About as long as a burst takes, so that kills fall all along it.
constexpr std::uint32_t kLongestDelayMicroseconds = 40'000;
// A start killed this soon after the title page's key is killed while it
// finishes or drops what the last kill interrupted.
constexpr std::uint32_t kLongestRecoveryDelayMicroseconds = 4'000;

struct Register {
  std::int64_t capacity;
  std::int64_t unregistered;
  std::string records;

  HotelFiles files() const {
    return hotelFiles({{"init.ini", std::to_string(capacity)},
                       {"init.txt", std::to_string(unregistered)},
                       {"chambre.txt", records}});
  }
};

// Every capacity typed is new: raises go above all capacities so far,
// lowerings below all of them and above any number of registered rooms, so
// that each is done whatever the register was when it was typed.
struct Capacities {
  std::int64_t nextHigh = 1'000'001;
  std::int64_t nextLow = 999'999;
};

// Keys for a burst of registrations and capacity changes typed ahead from
// the title page on, and the register after each of its operations, the
// one before them first.
struct Burst {
  std::string keys = " 2";
  std::vector<Register> states;
};

Burst burst(const Register& start, Capacities& capacities, std::mt19937& random, const std::string& tag) {
  Burst b;
  b.states.push_back(start);
  for (int i = 0; i < kOperationsPerBurst; ++i) {
    Register next = b.states.back();
    const std::uint32_t pick = random() % 4;
    if (pick < 2) {
      const std::string type = tag + "-" + std::to_string(i);
      const std::string number = std::to_string(random() % 99999 + 1);
      b.keys += "2" + type + " " + number + " 2 80\r";
      next.records += roomRecord(type, number, "2", "80");
      --next.unregistered;
    } else {
      const std::int64_t requested = pick == 2 ? capacities.nextHigh++ : capacities.nextLow--;
      b.keys += "4" + std::to_string(requested) + "\r";
      next.unregistered += requested - next.capacity;
      next.capacity = requested;
    }
    b.states.push_back(next);
  }
  return b;
}

void sleepUpTo(std::mt19937& random, std::uint32_t longest) {
  std::this_thread::sleep_for(std::chrono::microseconds(random() % longest));
}

std::uint32_t seed(int shard) {
  if (const char* given = std::getenv("HOTEL_CRASH_SEED")) return static_cast<std::uint32_t>(std::stoul(given));
  return std::random_device{}() + static_cast<std::uint32_t>(shard);
}

class RandomKills : public ::testing::TestWithParam<int> {};

// Bursts of typed-ahead operations on one hotel, each run killed at a
// random moment, sometimes again during the next start; the start after
// that, past the title page, sees the register as it was after some number
// of the burst's operations, whole, and nothing else in the directory.
TEST_P(RandomKills, LeaveTheRegisterAfterAWholeNumberOfOperations) {
  const std::uint32_t chosen = seed(GetParam());
  SCOPED_TRACE("seed " + std::to_string(chosen) + " (HOTEL_CRASH_SEED repeats it)");
  std::mt19937 random(chosen);
  TmuxSession session;
  Register known{1'000'000, 1'000'000, ""};
  Capacities capacities;
  writeHotelFiles(session.directory(), known.files());
  for (int run = 0; run < kRunsPerShard && !::testing::Test::HasFailure(); ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const Burst b = burst(known, capacities, random, "k" + std::to_string(GetParam()) + "-" + std::to_string(run));
    session.startProgram();
    waitForTitle(session);
    session.sendLiteral(b.keys);
    sleepUpTo(random, kLongestDelayMicroseconds);
    ::kill(panePid(session), SIGKILL);
    session.waitForExit();

    if (random() % 3 == 0) {
      session.startProgram();
      waitForTitle(session);
      session.sendLiteral(" ");
      sleepUpTo(random, kLongestRecoveryDelayMicroseconds);
      ::kill(panePid(session), SIGKILL);
      session.waitForExit();
    }

    session.startProgram();
    waitForTitle(session);
    session.sendLiteral(" ");
    waitForScreen(session, mainMenu());
    const HotelFiles files = readHotelFiles(session.directory());
    ASSERT_EQ(registerFaults(files), "");
    bool found = false;
    for (const Register& state : b.states) {
      if (files == state.files()) {
        known = state;
        found = true;
      }
    }
    ASSERT_TRUE(found) << "after none of the burst's operations: " << files.described();
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomKills, ::testing::Range(0, kShards));

}  // namespace
}  // namespace hotel::e2e
