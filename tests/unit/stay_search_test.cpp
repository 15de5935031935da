/*
 * Drives the list of stays with scripted keys and reads the result back from the screens it drew.
 * The fixture writes one room and three stays, whose accents and phone spacing the searches depend
 * on. A helper reduces a screen to its position line and the numbers listed, so that the tests
 * compare lists and not whole pages. One test ends its script after a search to look at the
 * narrowed list; the other goes on until a stay is chosen.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "clients/stay_choice.h"
#include "support/room_fixture.h"
#include "support/scripted_console.h"
#include "support/stay_fixture.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

class StaySearch : public InTempDirectory {
 protected:
  void SetUp() override {
    InTempDirectory::SetUp();
    writeFile("chambre.txt", roomBytes("suite", "12", "2", "80"));
    // The phones of stays 3 and 5 differ in spacing on purpose: "0612" finds only stay 5 and "06
    // 12" only stay 3, so a phone is matched as it was written, spaces included.
    writeFile("sejour.txt",
              stayBytes({.stay = "3", .surname = "Lefèvre", .firstName = "Anne", .phone = "06 12 34 56 78"}) +
                  stayBytes({.stay = "4", .surname = "Çelik", .firstName = "Ayşe", .phone = "0700"}) +
                  stayBytes({.stay = "5", .surname = "Martin", .firstName = "Léa", .phone = "0612"}));
  }

  // The page line that says where the list stands, and the stays' numbers
  // on the page, as the list showed them at the wait before the last.
  static std::pair<std::string, std::vector<std::string>> shown(const ScreenGrid& grid) {
    std::vector<std::string> numbers;
    for (int line = 4; line <= 10; ++line) {
      // The number stands in the six cells after the first one of the row. Rows left blank below a
      // short list are skipped, so a search that finds nothing gives an empty vector.
      const std::string number = pageLine(grid, line).substr(1, 6);
      if (number.find_first_not_of(' ') != std::string::npos) numbers.push_back(number.substr(0, number.find(' ')));
    }
    std::string position;
    // The position line is looked for over several lines and not read at a fixed one. If no line
    // holds "Page ", the trimming below throws std::out_of_range and the test fails there.
    for (int line = 10; line <= 16; ++line) {
      if (pageLine(grid, line).find("Page ") != std::string::npos) position = pageLine(grid, line);
    }
    return {position.substr(position.find_first_not_of(' '), position.find_last_not_of(' ') + 1 -
                                                                 position.find_first_not_of(' ')),
            numbers};
  }
};

constexpr ListText kQuestion[] = {{13, "Veuillez saisir le numéro du séjour"}};

TEST_F(StaySearch, AnAnswerThatIsNoStaysNumberNarrowsTheListIgnoringCaseAndAccents) {
  const struct {
    const char* typed;
    const char* position;
    std::vector<std::string> numbers;
  } cases[] = {
      {"lefevre", "Page 1 sur 1                         Recherche « lefevre » : 1 sur 3", {"3"}},
      {"CELIK", "Page 1 sur 1                         Recherche « CELIK » : 1 sur 3", {"4"}},
      {"ayse", "Page 1 sur 1                         Recherche « ayse » : 1 sur 3", {"4"}},
      {"0612", "Page 1 sur 1                         Recherche « 0612 » : 1 sur 3", {"5"}},
      {"06 12", "Page 1 sur 1                         Recherche « 06 12 » : 1 sur 3", {"3"}},
      {"e", "Page 1 sur 1                         Recherche « e » : 3 sur 3", {"3", "4", "5"}},
      {"Dupont", "Page 1 sur 1                         Recherche « Dupont » : 0 sur 3", {}},
  };
  for (const auto& c : cases) {
    ScriptedConsole console;
    console.type(std::string(c.typed) + "\n");
    // The script holds one answer and no choice, so the list asks again and the console throws
    // when its keys run out. The last screen is then the list as the search left it.
    EXPECT_THROW(StayChoice::choose(console, kQuestion), ScriptEnded) << c.typed;
    const auto [position, numbers] = shown(console.screens().back());
    EXPECT_EQ(position, c.position) << c.typed;
    EXPECT_EQ(numbers, c.numbers) << c.typed;
  }
}

TEST_F(StaySearch, AStaysNumberChoosesItInsideASearchAndAnEmptyAnswerShowsAllAgain) {
  ScriptedConsole console;
  // Three answers in a row: a search that leaves stay 5 alone, an empty answer that brings back
  // all three, then number 4, which ends the choice.
  console.type("martin\n\n4\n");
  const std::optional<StayChoice::Chosen> chosen = StayChoice::choose(console, kQuestion);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(StayRecord::fromBytes(chosen->bytes).text(StayField::surname), "Çelik");
  ASSERT_TRUE(chosen->room);
  // The list as each answer left it, once each.
  std::vector<std::pair<std::string, std::vector<std::string>>> lists;
  for (const ScreenGrid& grid : console.screens()) {
    // Several screens in a row can show the same list, so only a change from the one before is
    // kept. Comparing with the last entry alone lets the full list appear twice, before and after
    // the search.
    if (lists.empty() || lists.back() != shown(grid)) lists.push_back(shown(grid));
  }
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_EQ(lists[1].second, std::vector<std::string>{"5"});
  EXPECT_EQ(lists[2], lists[0]);
  EXPECT_EQ(lists[2].first, "Page 1 sur 1                         Nombre de Séjours : 3");
  EXPECT_EQ(lists[2].second, (std::vector<std::string>{"3", "4", "5"}));
}

}  // namespace
}  // namespace hotel::test
