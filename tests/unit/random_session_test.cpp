#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <variant>

#include "files/calendar.h"
#include "files/client_record.h"
#include "files/decimal.h"
#include "flow/program.h"
#include "support/scripted_console.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

// A user who presses whatever comes to mind: menu keys, digits, words,
// spaces, Enter, Backspace, arrows, accents, the answers of a confirmation,
// the answers that keep a value, give up and give today's date. At every
// wait for a key the files must be whole and agree with each other, and no
// room may hold two guests.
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

  // Whole records, each room at most once, and only answers an arrival
  // accepts; no file at all until the first arrival.
  static std::string checkGuests() {
    const auto guests = fileBytes("client.txt");
    if (!guests) return {};
    if (guests->size() % ClientRecord::kSize != 0) return "client.txt is " + std::to_string(guests->size()) + " bytes";
    std::set<std::string> rooms;
    for (std::size_t at = 0; at < guests->size(); at += ClientRecord::kSize) {
      const ClientRecord guest = ClientRecord::fromBytes(std::string_view(*guests).substr(at, ClientRecord::kSize));
      const std::string room = guest.text(ClientField::room);
      if (!rooms.insert(room).second) return "room " + room + " holds two guests";
      const auto nights = digitsValue(guest.text(ClientField::nights));
      const auto people = digitsValue(guest.text(ClientField::guests));
      if (!nights || *nights < 1 || *nights > 999 || !people || *people < 1 || *people > 99 ||
          !std::holds_alternative<CalendarDate>(parseDate(guest.text(ClientField::arrival))) || guest.text(ClientField::surname).empty()) {
        return "a guest in room " + room + " holds what no arrival accepts";
      }
    }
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
    if (const std::string guests = checkGuests(); !guests.empty()) return guests;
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
    writeFile("init.ini", "6");
    writeFile("init.txt", "6");
    writeFile("chambre.txt", "");
    RandomUser user(seed, kSteps);
    // Quitting starts the program again until the user has pressed enough.
    for (bool more = true; more;) {
      try {
        runProgram(user);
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
