#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>

#include "expected_screens.h"
#include "pane_process.h"
#include "room_screens.h"
#include "screen_checks.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

// The screen `page` with `echo` typed at the start of the bottom row: the
// frame above it untouched, the echo over the border, the last cell empty.
ExpectedScreen withEcho(ExpectedScreen page, const std::string& echo) {
  const int shown = characterCount(echo);
  page.rows.back() = echo + std::string(static_cast<std::size_t>(TmuxSession::kWidth - 1 - shown), '@') + " ";
  page.name += " with \"" + echo + "\" typed";
  return page;
}

std::string record(const std::string& type, const std::string& number, const std::string& capacity,
                   const std::string& price) {
  std::string bytes(47, '\0');
  bytes.replace(0, type.size(), type);
  bytes.replace(20, number.size(), number);
  bytes.replace(25, capacity.size(), capacity);
  bytes.replace(27, price.size(), price);
  return bytes;
}

std::string alphabet(std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// A counter file as a later read needs it: a signed 32-bit number in
// plain decimal, nothing before or after it.
bool isPlainDecimal(const std::optional<std::string>& text) {
  static const std::regex decimal("0|-?[1-9][0-9]{0,9}");
  if (!text || !std::regex_match(*text, decimal)) return false;
  const long long value = std::stoll(*text);
  return value >= INT32_MIN && value <= INT32_MAX;
}

class OddAnswers : public ::testing::Test {
 protected:
  void SetUp() override {
    session_.writeFile("init.ini", "5");
    session_.writeFile("init.txt", "5");
    startAtRoomsMenu(session_);
  }

  void enter() { session_.sendKeys({"Enter"}); }

  TmuxSession session_;
};

TEST_F(OddAnswers, NeverSpoilTheScreenAndKeepEveryFieldToItsWidth) {
  session_.sendKeys({"2"});
  waitForScreen(session_, roomPrompt(1));
  // A 300-character line: the echo stops short of the last column.
  const std::string longLine = alphabet(300);
  session_.sendLiteral(longLine);
  waitForScreen(session_, withEcho(roomPrompt(1), longLine.substr(0, 79)));
  enter();

  // Keys with no character of their own are neither echoed nor kept.
  waitForScreen(session_, roomPrompt(2));
  session_.sendKeys({"C-a"});
  session_.sendLiteral("12");
  session_.sendKeys({"C-g", "Escape"});
  session_.sendLiteral("3");
  session_.sendKeys({"Left", "Up", "Home", "DC", "F5", "C-v"});
  session_.sendLiteral("éé");
  waitForScreen(session_, withEcho(roomPrompt(2), "123éé"));
  enter();

  // Tab parts two answers as a space does: the price needs no screen of
  // its own to wait at.
  waitForScreen(session_, roomPrompt(3));
  session_.sendLiteral("7");
  session_.sendKeys({"Tab"});
  session_.sendLiteral("88");
  waitForScreen(session_, withEcho(roomPrompt(3), "7 88"));
  enter();
  waitForScreen(session_, roomsMenu());

  // Cut to whole characters that fit: "123é" is the number's 5 bytes.
  const std::string first = record(longLine.substr(0, 20), "123é", "7", "88");
  EXPECT_EQ(session_.readFile("chambre.txt"), first);
  EXPECT_EQ(session_.readFile("init.txt"), "4");

  session_.sendKeys({"2"});
  waitForScreen(session_, roomPrompt(1));
  const std::string accents = repeated("é", 11);
  session_.sendLiteral(accents);
  waitForScreen(session_, withEcho(roomPrompt(1), accents));
  enter();
  waitForScreen(session_, roomPrompt(2));
  session_.sendLiteral("1234é");
  enter();
  waitForScreen(session_, roomPrompt(3));
  session_.sendLiteral("éé");
  enter();
  waitForScreen(session_, roomPrompt(4));
  session_.sendLiteral("99999x");
  enter();
  waitForScreen(session_, roomsMenu());
  EXPECT_EQ(session_.readFile("chambre.txt"), first + record(repeated("é", 10), "1234", "é", "99999"));
  EXPECT_EQ(session_.readFile("init.txt"), "3");
  EXPECT_EQ(session_.readFile("init.ini"), "5");
}

// A page of the room edit takes its line whole: Tab is a space inside it,
// a long one is cut to its field, which the summary says in red, and a
// number of several words is asked again with its red line.
TEST_F(OddAnswers, TheRoomEditTakesWholeLinesCutToTheirFields) {
  session_.writeFile("init.txt", "4");
  session_.writeFile("chambre.txt", record("suite", "12", "2", "80"));
  session_.sendKeys({"1"});
  session_.waitForText("Nombre de Chambres : 1");
  session_.sendLiteral("12");
  enter();
  waitForScreen(session_, editPage(1, "suite"));
  const std::string longLine = alphabet(300);
  session_.sendLiteral("grande");
  session_.sendKeys({"Tab"});
  session_.sendLiteral(longLine);
  waitForScreen(session_, withEcho(editPage(1, "suite"), ("grande " + longLine).substr(0, 79)));
  enter();
  waitForScreen(session_, editPage(2, "12"));
  session_.sendLiteral("14 15");
  enter();
  session_.waitForText("Le numéro de la chambre se saisit en un seul mot, sans espaces");
  session_.sendLiteral("14");
  enter();
  waitForScreen(session_, editPage(3, "2"));
  session_.sendLiteral("=");
  enter();
  waitForScreen(session_, editPage(4, "80"));
  session_.sendLiteral("=");
  enter();
  // The type as it will be kept, and in red that it was cut.
  const ExpectedScreen summary =
      roomSummary({"suite", "12", "2", "80"}, {"grande " + longLine.substr(0, 13), "14", "2", "80"}, {cutNote("type")});
  waitForScreen(session_, summary);
  EXPECT_EQ(colourMismatches(session_.captureCells(), summary, paletteOf(kRichTerminal)), "");
  session_.sendKeys({"O"});
  waitForScreen(session_, roomsMenu());
  EXPECT_EQ(session_.readFile("chambre.txt"), record("grande " + longLine.substr(0, 13), "14", "2", "80"));
  EXPECT_EQ(session_.readFile("init.txt"), "4");
}

class OddCapacity : public OddAnswers, public ::testing::WithParamInterface<std::string> {};

// Whatever the answer, both counters stay plain decimal numbers and the
// rooms already registered stay counted.
TEST_P(OddCapacity, LeavesBothCountersPlainDecimalNumbers) {
  session_.writeFile("init.txt", "3");
  session_.sendKeys({"4"});
  waitForScreen(session_, capacityPage("3"));
  const std::string& answer = GetParam();
  session_.sendLiteral(answer);
  waitForScreen(session_, withEcho(capacityPage("3"), answer.substr(0, 79)));
  enter();
  session_.waitFor([](const Screen& s) { return shows(s, roomsMenu()) || shows(s, notEnoughRoomsNotice()); },
                   "the rooms menu or the notice");
  const std::optional<std::string> capacity = session_.readFile("init.ini");
  const std::optional<std::string> unregistered = session_.readFile("init.txt");
  ASSERT_TRUE(isPlainDecimal(capacity)) << capacity.value_or("(missing)");
  ASSERT_TRUE(isPlainDecimal(unregistered)) << unregistered.value_or("(missing)");
  EXPECT_EQ(std::stoll(*capacity) - std::stoll(*unregistered), 2);
}

INSTANTIATE_TEST_SUITE_P(Answers, OddCapacity,
                         ::testing::Values("0012xyz", "+7", "-0", std::string(300, '9'), "2147483647",
                                           "2147483648", "-2147483648", "é"),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

struct OddBytes {
  const char* name;
  std::string bytes;
  // Sent on their own once the bytes above are read, as after a pause.
  std::string later;
  std::string stored;
};

class MalformedInput : public OddAnswers, public ::testing::WithParamInterface<OddBytes> {};

// A byte that is not UTF-8, or an Escape that starts no whole key, costs
// only itself: the characters typed after it are echoed and kept.
TEST_P(MalformedInput, CostsOnlyItselfAndKeepsTheCharactersAfterIt) {
  const OddBytes& odd = GetParam();
  session_.sendKeys({"2"});
  waitForScreen(session_, roomPrompt(1));
  session_.sendBytes(odd.bytes);
  if (!odd.later.empty()) {
    session_.waitUntil([&] { return unreadInput(session_) == 0; }, "the program to read the first bytes");
    session_.sendBytes(odd.later);
  }
  waitForScreen(session_, withEcho(roomPrompt(1), odd.stored));
  session_.sendLiteral(" 1 2 3");
  enter();
  waitForScreen(session_, roomsMenu());
  EXPECT_EQ(session_.readFile("chambre.txt"), record(odd.stored, "1", "2", "3"));
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, MalformedInput,
    ::testing::Values(OddBytes{"LatinOneAcuteE", "x\xE9" "ab", "", "xab"},
                      OddBytes{"LoneContinuation", "x\x80" "ab", "", "xab"},
                      OddBytes{"CutTwoBytes", "x\xC3" "ab", "", "xab"},
                      OddBytes{"CutThreeBytesBeforeAWholeOne", "x\xE2\x82\xC3\xA9" "b", "", "x\xC3\xA9" "b"},
                      OddBytes{"CutAtTheEndOfWhatCame", "x\xE2\x82", "ab", "xab"},
                      OddBytes{"Overlong", "x\xC0\xAF" "ab", "", "xab"},
                      OddBytes{"Surrogate", "x\xED\xA0\x80" "ab", "", "xab"},
                      OddBytes{"AboveTheLastCodePoint", "x\xF4\x90\x80\x80" "ab", "", "xab"},
                      OddBytes{"ByteFF", "x\xFF\xFE" "ab", "", "xab"},
                      OddBytes{"EscapeBeforeLetters", "x\x1B" "ab", "", "xab"},
                      OddBytes{"EscapeBeforeALatinOneByte", "x\x1B\xE9" "ab", "", "xab"},
                      OddBytes{"CutSequence", "x\x1B[1;ab", "", "xab"},
                      OddBytes{"SequenceCutAtTheEndOfWhatCame", "x\x1BO", "ab", "xab"}),
    [](const ::testing::TestParamInfo<OddBytes>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hotel::e2e
