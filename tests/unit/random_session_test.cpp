#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "files/decimal.h"
#include "files/stay_record.h"
#include "flow/program.h"
#include "support/days.h"
#include "support/room_fixture.h"
#include "support/scripted_console.h"
#include "support/stay_fixture.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

// A user who presses whatever comes to mind: menu keys, digits, words,
// spaces, Enter, Backspace, arrows, accents, the answers of a confirmation,
// the answers that keep a value, give up and give today's date. At every
// wait for a key the files must be whole and agree with each other, and no
// room may hold two stays on one night.
class RandomUser : public Console {
 public:
  RandomUser(std::uint32_t seed, int steps) : random_(seed), stepsLeft_(steps) {}

  std::string failure;

 protected:
  char32_t readKey(const ScreenGrid& grid) override {
    if (failure.empty()) failure = checkFiles();
    if (failure.empty() && grid.overflowed()) failure = "the screen scrolled";
    if (!failure.empty() || stepsLeft_-- <= 0) throw ScriptEnded{};
    static constexpr char32_t kKeys[] = {
        U'1', U'2', U'2', U'2', U'3', U'4', U'4', U'q', U'Q', U'0', U'5', U'7', U'9', U'-', U'x', U'é',
        U'o', U'n', U'=', U'*', U'J', U'/', U' ', U' ', keys::enter, keys::enter, keys::enter, keys::backspace, keys::escape, keys::special + 0403, 0,
    };
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kKeys) - 1);
    return kKeys[pick(random_)];
  }

 private:
  // What a counter write leaves: decimal text, a "-" when negative, no
  // leading zero, nothing else.
  static bool isDecimalText(const std::string& text) {
    const std::size_t digits = text.starts_with('-') ? 1 : 0;
    if (text.size() == digits || (text[digits] == '0' && text.size() > digits + 1)) return false;
    return text.find_first_not_of("0123456789", digits) == std::string::npos;
  }

  // Whole records, each number given once, no two stays of a room on one
  // night, only answers a stay's pages accept, and a counter never behind
  // the numbers; no file at all until the first stay.
  static std::string checkStays() {
    const auto stays = fileBytes("sejour.txt");
    if (!stays) return {};
    if (stays->size() % StayRecord::kSize != 0) return "sejour.txt is " + std::to_string(stays->size()) + " bytes";
    std::set<std::string> numbers;
    std::map<std::string, std::vector<Nights>> held;
    std::int64_t largest = 0;
    for (std::size_t at = 0; at < stays->size(); at += StayRecord::kSize) {
      const StayRecord stay = StayRecord::fromBytes(std::string_view(*stays).substr(at, StayRecord::kSize));
      const std::string number = stay.text(StayField::stay);
      const auto value = digitsValue(number);
      const auto nights = nightsOf(stay);
      const auto people = digitsValue(stay.text(StayField::guests));
      const std::string state = stay.text(StayField::state);
      if (!value || !numbers.insert(number).second) return "stay number [" + number + "] given twice or not a number";
      if (!nights || !people || *people < 1 || *people > 99 || stay.text(StayField::surname).empty() ||
          !digitsValue(stay.text(StayField::rate)) || (state != kBooked && state != kInHouse)) {
        return "stay " + number + " holds what no stay's pages accept";
      }
      std::vector<Nights>& room = held[stay.text(StayField::room)];
      for (const Nights& other : room) {
        if (other.overlaps(*nights)) return "room " + stay.text(StayField::room) + " holds two stays on one night";
      }
      room.push_back(*nights);
      largest = std::max(largest, *value);
    }
    const auto counter = fileBytes("sejour.num");
    if (counter && digitsValue(*counter).value_or(0) < largest) return "sejour.num holds [" + *counter + "]";
    return {};
  }

  static std::string checkFiles() {
    const auto capacity = fileBytes("init.ini");
    const auto unregistered = fileBytes("init.txt");
    const auto rooms = fileBytes("chambre.txt");
    if (!capacity || !unregistered || !rooms) return "a data file is missing";
    if (!isDecimalText(*capacity)) return "init.ini holds [" + *capacity + "]";
    if (!isDecimalText(*unregistered)) return "init.txt holds [" + *unregistered + "]";
    if (rooms->size() % 47 != 0) return "chambre.txt is " + std::to_string(rooms->size()) + " bytes";
    if (const std::string stays = checkStays(); !stays.empty()) return stays;
    const std::int64_t registered = std::int64_t{leadingInteger(*capacity)} - leadingInteger(*unregistered);
    if (registered != static_cast<std::int64_t>(rooms->size() / 47)) {
      return "capacity " + *capacity + " - unregistered " + *unregistered + " but " +
             std::to_string(rooms->size() / 47) + " records";
    }
    return {};
  }

  std::mt19937 random_;
  int stepsLeft_;
};

class RandomSession : public InTempDirectory {};

TEST_F(RandomSession, FilesStayWholeAndConsistentWhateverIsPressed) {
  constexpr int kSeeds = 24;
  constexpr int kSteps = 4000;
  for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
    // Rooms numbered with keys the user presses, a guest in the house and
    // one expected today.
    writeFile("init.ini", "6");
    writeFile("init.txt", "3");
    writeFile("chambre.txt", roomBytes("suite", "1", "2", "80") + roomBytes("double", "2", "4", "60") +
                                 roomBytes("simple", "7", "1", "9"));
    writeFile("sejour.txt", stayBytes({.stay = "1", .room = "1", .arrival = dayText(-1), .nights = "2"}) +
                                stayBytes({.stay = "2", .room = "2", .arrival = dayText(0), .state = "R"}));
    writeFile("sejour.num", "2");
    RandomUser user(seed, kSteps);
    // Quitting starts the program again until the user has pressed enough.
    for (bool more = true; more;) {
      try {
        runProgram(user, FixedClock());
      } catch (const ProgramExit&) {
      } catch (const ScriptEnded&) {
        more = false;
      }
    }
    ASSERT_EQ(user.failure, "") << "replay with seed " << seed;
  }
}

}  // namespace
}  // namespace hotel::test
