#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "arrival_screens.h"
#include "hotel_register.h"
#include "note_screens.h"
#include "pane_process.h"
#include "screen_checks.h"
#include "support/stay_fixture.h"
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
  std::string guests;
  std::string stays;
  std::int64_t lastStay = 0;
  // Each stay's first night in days from today, by its number.
  std::map<std::string, int> stayFirst;
  std::string history;
  std::map<std::string, std::string> notes;

  HotelFiles files() const {
    std::map<std::string, std::string> data = {{"init.ini", std::to_string(capacity)},
                                               {"init.txt", std::to_string(unregistered)},
                                               {"chambre.txt", records},
                                               {"client.txt", guests},
                                               {"sejour.txt", stays}};
    if (lastStay > 0) data["sejour.num"] = std::to_string(lastStay);
    if (!history.empty()) data["historique.txt"] = history;
    HotelFiles files = hotelFiles(std::move(data));
    files.notes = notes;
    return files;
  }

  std::vector<std::string> rooms() const { return recordsOf(records, kRecordSize); }
  std::vector<std::string> guestList() const { return recordsOf(guests, kGuestRecordSize); }

  // Where the first room of that number is: the one every lookup finds.
  std::size_t firstRoom(const std::string& number) const {
    const std::vector<std::string> all = rooms();
    std::size_t at = 0;
    while (roomNumberOf(all[at]) != number) ++at;
    return at;
  }
  std::vector<std::string> stayList() const { return recordsOf(stays, kStayRecordSize); }
  // A guest of client.txt or a stay, booked or in the house: a room that
  // holds one keeps its number and is not removed.
  bool hasGuest(const std::string& number) const {
    for (const std::string& guest : guestList()) {
      if (guestRoomOf(guest) == number) return true;
    }
    for (const std::string& stay : stayList()) {
      if (fieldText(stay, 63, 5) == number) return true;
    }
    return false;
  }
  // Whether no stay of that room holds a night from `first` (days from
  // today) for `nights` nights.
  bool freeFor(const std::string& number, int first, int nights) const {
    for (const std::string& stay : stayList()) {
      const int from = stayFirst.at(fieldText(stay, 0, 8));
      const int to = from + std::stoi(fieldText(stay, 78, 3));
      if (fieldText(stay, 63, 5) == number && first < to && from < first + nights) return false;
    }
    return true;
  }
  bool holdsNumber(const std::string& number) const {
    for (const std::string& room : rooms()) {
      if (roomNumberOf(room) == number) return true;
    }
    return false;
  }
};

// Every capacity typed is new: raises go above all capacities so far,
// lowerings below all of them and above any number of registered rooms, so
// that each is done whatever the register was when it was typed.
struct Capacities {
  std::int64_t nextHigh = 1'000'001;
  std::int64_t nextLow = 999'999;
};

// Keys for a burst of operations typed ahead from the title page on, and
// the register after each of its operations, the one before them first.
// Each operation is one the program does on the register that the ones
// before it left, never a refusal, whose notice would take a key.
struct Burst {
  std::string keys = " 2";
  bool atClients = false;
  std::vector<Register> states;

  void toRooms() {
    if (atClients) keys += "q2";
    atClients = false;
  }
  void toClients() {
    if (!atClients) keys += "q1";
    atClients = true;
  }
};

template <typename T>
const T& anyOf(const std::vector<T>& all, std::mt19937& random) {
  return all[random() % all.size()];
}

std::string freshNumber(const Register& hotel, std::mt19937& random) {
  std::string number;
  do {
    number = std::to_string(random() % 99999 + 1);
  } while (hotel.holdsNumber(number));
  return number;
}

// One operation, as keys and as the register it leaves; false when this
// one cannot be done on `next` as it is.
bool roomOperation(Burst& b, Register& next, std::uint32_t pick, std::mt19937& random, const std::string& name,
                   Capacities& capacities) {
  if (pick < 3) {
    const std::string number = std::to_string(random() % 99999 + 1);
    b.toRooms();
    b.keys += "2" + name + " " + number + " 2 80\r";
    next.records += roomRecord(name, number, "2", "80");
    --next.unregistered;
    return true;
  }
  if (pick < 5) {
    const std::int64_t requested = pick == 3 ? capacities.nextHigh++ : capacities.nextLow--;
    b.toRooms();
    b.keys += "4" + std::to_string(requested) + "\r";
    next.unregistered += requested - next.capacity;
    next.capacity = requested;
    return true;
  }
  if (next.records.empty()) return false;
  const std::string number = roomNumberOf(anyOf(next.rooms(), random));
  const std::size_t at = next.firstRoom(number);
  if (pick == 5) {
    // A new type and price, a new number too when no guest stays, and the
    // summary's O.
    const std::string renumbered = next.hasGuest(number) ? number : freshNumber(next, random);
    const std::string price = std::to_string(random() % 900 + 100);
    b.toRooms();
    b.keys +=
        "1" + number + "\r" + name + "\r" + (renumbered == number ? "=" : renumbered) + "\r=\r" + price + "\rO";
    const std::string capacity = fieldText(next.rooms()[at], 25, 2);
    next.records.replace(at * kRecordSize, kRecordSize, roomRecord(name, renumbered, capacity, price));
    return true;
  }
  if (next.hasGuest(number)) return false;
  b.toRooms();
  b.keys += "3" + number + "\ro";
  next.records.erase(at * kRecordSize, kRecordSize);
  ++next.unregistered;
  return true;
}

bool clientOperation(Burst& b, Register& next, std::uint32_t pick, std::mt19937& random, const std::string& name) {
  if (pick == 7) {
    // A booking, or now and then a walk-in, in a room free for its nights,
    // at the price its first room of that number has; numbered one more.
    if (next.records.empty()) return false;
    const std::string room = roomNumberOf(anyOf(next.rooms(), random));
    // One in three a walk-in: a guest in the house leaves with a note.
    const int first = random() % 3 == 0 ? 0 : static_cast<int>(random() % 20);
    const int nights = static_cast<int>(random() % 3) + 1;
    if (!next.freeFor(room, first, nights)) return false;
    const std::string price = fieldText(next.rooms()[next.firstRoom(room)], 27, 5);
    const std::string number = std::to_string(++next.lastStay);
    b.toClients();
    b.keys += "1" + dayText(first) + "\r" + std::to_string(nights) + "\r1\r" + room + "\r" + name +
              "\rJean Marc\r0102030405\ro ";
    next.stays += test::stayBytes({.stay = number, .surname = name, .firstName = "Jean Marc", .room = room,
                                   .arrival = dayText(first), .nights = std::to_string(nights), .guests = "1",
                                   .rate = price + "00", .state = first == 0 ? "P" : "R"});
    next.stayFirst[number] = first;
    return true;
  }
  if (pick == 9) {
    // A booking's new surname, every other answer kept.
    std::vector<std::size_t> booked;
    for (std::size_t at = 0; at < next.stayList().size(); ++at) {
      if (fieldText(next.stayList()[at], 92, 1) == "R") booked.push_back(at);
    }
    if (booked.empty()) return false;
    const std::size_t at = anyOf(booked, random);
    b.toClients();
    b.keys += "3" + fieldText(next.stayList()[at], 0, 8) + "\r=\r=\r=\r=\r" + name + "\r=\r=\rO";
    std::string field = name;
    field.resize(20, '\0');
    next.stays.replace(at * kStayRecordSize + 8, 20, field);
    return true;
  }
  // A walk-in leaves on the planned day with the next note, any other stay
  // is cancelled.
  if (next.stays.empty()) return false;
  const std::size_t at = random() % next.stayList().size();
  const std::string stay = next.stayList()[at];
  const std::string number = fieldText(stay, 0, 8);
  b.toClients();
  if (fieldText(stay, 92, 1) == "P") {
    const std::string room = fieldText(stay, 63, 5);
    const int nights = std::stoi(fieldText(stay, 78, 3));
    const std::string note = dayText(0).substr(6) + "-" + std::to_string(1'000'001 + next.notes.size()).substr(1);
    const NoteFacts facts{.title = numberedNoteTitle(note, dayText(0)),
                          .stay = number,
                          .client = fieldText(stay, 8, 20) + " Jean Marc",
                          .room = room + " (" + roomTypeOf(next.rooms()[next.firstRoom(room)]) + ")",
                          .guests = 1,
                          .arrival = dayText(0),
                          .departure = dayText(nights),
                          .nights = nights,
                          .rate = std::stoll(fieldText(stay, 83, 9))};
    b.keys += "4" + number + "\r=\rO ";
    next.history += closedRecord(stay, dayText(nights), note, noteTotal(facts), 'D');
    next.notes[note + ".txt"] = noteFileText(noteLines(facts));
  } else {
    b.keys += "4" + number + "\rO";
    next.history += closedRecord(stay, dayText(0), "", 0, 'A');
  }
  next.stays.erase(at * kStayRecordSize, kStayRecordSize);
  return true;
}

Burst burst(const Register& start, Capacities& capacities, std::mt19937& random, const std::string& tag) {
  Burst b;
  b.states.push_back(start);
  for (int i = 0; i < kOperationsPerBurst; ++i) {
    Register next = b.states.back();
    const std::string name = tag + "-" + std::to_string(i);
    // 0-2 registration, 3-4 capacity up and down, 5 room edit, 6 room
    // removal, 7 booking or walk-in, 8 departure or cancellation, 9
    // profile edit.
    for (;;) {
      const std::uint32_t pick = random() % 10;
      if (pick < 7 ? roomOperation(b, next, pick, random, name, capacities)
                   : clientOperation(b, next, pick, random, name)) {
        break;
      }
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
  Register known{1'000'000, 1'000'000, "", "", "", 0, {}, "", {}};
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
    ASSERT_TRUE(found) << "after none of the burst's operations: " << files.described() << " keys "
                       << b.keys;
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomKills, ::testing::Range(0, kShards));

}  // namespace
}  // namespace hotel::e2e
