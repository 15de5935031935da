/*
 * Checks how the text of hotel.conf becomes the hotel's settings, from the inside out. The first
 * tests hand texts to `parse`, which gives the settings, the numbers of the lines it refused and a
 * failure if there was one. The next goes through `read`, which takes hotel.conf from the current
 * directory, so it runs in a temporary one. The last starts the whole program on a scripted
 * console and looks for the notice between the title and the menu. A refused line costs its own
 * key alone, never the rest of the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "files/hotel_settings.h"
#include "support/scripted_console.h"
#include "support/screens.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

class HotelSettingsTest : public InTempDirectory {};

// Every key read, the rest at its default.
TEST(HotelSettings, EachKeyIsReadWithSpacesCommentsAndBlankLinesAround) {
  // Two endings must go as well as the plain spaces: the "\r" after "75010 Paris" and the " # le
  // pays" after "France". A value keeps the spaces and commas inside it, as the first address line
  // and the telephone show.
  const std::string text =
      "# L'hôtel, pour ses notes\n"
      "\n"
      "nom = Hôtel des Deux Gares\n"
      "  adresse1=12, rue de la Gare  \n"
      "adresse2 =\t75010 Paris\r\n"
      "adresse3 = France # le pays\n"
      "\t\n"
      "telephone = 01 23 45 67 89\n"
      "siret = 123 456 789 00012\n"
      "tva = 5,5\n"
      "taxe_sejour = 1.65\n";
  const SettingsReading reading = HotelSettingsFile::parse(text);
  EXPECT_EQ(reading.badLines, std::vector<int>{});
  EXPECT_FALSE(reading.failure);
  const HotelSettings& s = reading.settings;
  EXPECT_EQ(s.name, "Hôtel des Deux Gares");
  EXPECT_EQ(s.address[0], "12, rue de la Gare");
  EXPECT_EQ(s.address[1], "75010 Paris");
  EXPECT_EQ(s.address[2], "France");
  EXPECT_EQ(s.phone, "01 23 45 67 89");
  EXPECT_EQ(s.siret, "123 456 789 00012");
  // Both numbers are whole hundredths, and a comma or a point may part them: "5,5" gives 550 and
  // "1.65" gives 165.
  EXPECT_EQ(s.vatHundredths, 550);
  EXPECT_EQ(s.touristTaxCents, 165);
}

TEST(HotelSettings, RatesAndAmountsAreReadToTheHundredthAndBadLinesKeepTheirKeysDefault) {
  // Both values are given in each case, so that a line about one key is also seen to leave the
  // other at its default, 1000 for the rate (10 %) and 0 for the tax. Bad lines are numbered from
  // 1.
  const struct {
    const char* text;
    std::int32_t vat;
    std::int64_t tax;
    std::vector<int> bad;
  } cases[] = {
      {"", 1000, 0, {}},
      {"tva = 10", 1000, 0, {}},
      {"tva = 20", 2000, 0, {}},
      {"tva = 5.5", 550, 0, {}},
      {"tva = 0", 0, 0, {}},
      {"tva = 2,10", 210, 0, {}},
      {"tva = 100", 10000, 0, {}},
      {"tva = 100,01", 1000, 0, {1}},
      {"tva = 5,55 %", 1000, 0, {1}},
      {"tva = 5,555", 1000, 0, {1}},
      {"tva = -5", 1000, 0, {1}},
      {"tva =", 1000, 0, {1}},
      {"tva = dix", 1000, 0, {1}},
      {"taxe_sejour = 2", 1000, 200, {}},
      {"taxe_sejour = 0,8", 1000, 80, {}},
      {"taxe_sejour = 2 €", 1000, 0, {1}},
      // The largest stay's total must fit the history's twelve digits.
      {"taxe_sejour = 100", 1000, 10000, {}},
      {"taxe_sejour = 100,01", 1000, 0, {1}},
      // A bad line gives its key the default, whatever came before.
      {"tva = 20\ntva = vingt", 1000, 0, {2}},
      {"tva = vingt\ntva = 20", 2000, 0, {1}},
      // Line numbers count blank lines and comments.
      {"# tva\n\ntaxe = 2\nnom\n= 3\ntva 20\nTVA = 20\ntva = 20", 2000, 0, {3, 4, 5, 6, 7}},
      {"\xEF\xBB\xBFtva = 20\r\n", 2000, 0, {}},
  };
  for (const auto& c : cases) {
    const SettingsReading reading = HotelSettingsFile::parse(c.text);
    EXPECT_EQ(reading.settings.vatHundredths, c.vat) << c.text;
    EXPECT_EQ(reading.settings.touristTaxCents, c.tax) << c.text;
    EXPECT_EQ(reading.badLines, c.bad) << c.text;
  }
}

TEST(HotelSettings, ATextThatCannotBeShownIsABadLine) {
  const std::string eighty(80, 'x');
  // An escape such as "\x9B" is closed and the string reopened before "2J" because a hexadecimal
  // escape takes in every hexadecimal digit that follows it.
  const struct {
    std::string text;
    std::string name;
    std::vector<int> bad;
  } cases[] = {
      {"nom = " + eighty, eighty, {}},
      {"nom = " + eighty + "x", "", {1}},
      // Columns, not bytes: 80 accented letters fit.
      {"nom = " + std::string(40, 'x') + [] {
         // An "é" is two bytes in UTF-8 and one column on the screen: with 40 "x" the name is 120
         // bytes long but 80 columns wide. A limit counted in bytes would refuse it.
         std::string accents;
         for (int i = 0; i < 40; ++i) accents += "é";
         return accents;
       }(),
       std::string(40, 'x') + [] {
         std::string accents;
         for (int i = 0; i < 40; ++i) accents += "é";
         return accents;
       }(),
       {}},
      {"nom = H\xE9tel", "", {1}},
      {"nom = Hôtel\x01", "", {1}},
      // Controls that a terminal would act on, and characters that reorder
      // or hide what is read.
      {"nom = H\xC2\x9B" "2J", "", {1}},
      {"nom = H\xC2\x9D" "0;x\xC2\x9C", "", {1}},
      {"nom = H\xE2\x80\xAEletoh", "", {1}},
      {"nom = H\xE2\x80\x8Btel", "", {1}},
      {"nom = H\xE2\x81\xA6tel\xE2\x81\xA9", "", {1}},
      {"nom = H\xD8\x9Ctel", "", {1}},
      {"nom = Première\nnom = Seconde", "Seconde", {}},
      {"nom =", "", {}},
  };
  for (const auto& c : cases) {
    const SettingsReading reading = HotelSettingsFile::parse(c.text);
    EXPECT_EQ(reading.settings.name, c.name) << c.text;
    EXPECT_EQ(reading.badLines, c.bad) << c.text;
  }
}

TEST_F(HotelSettingsTest, AMissingFileMeansTheDefaultsAndOneThatIsNoFileIsSaid) {
  // This comes before the first `writeFile`, while the directory still has no hotel.conf.
  const SettingsReading missing = HotelSettingsFile::read();
  EXPECT_FALSE(missing.failure);
  EXPECT_EQ(missing.settings.vatHundredths, 1000);
  EXPECT_EQ(missing.settings.touristTaxCents, 0);
  writeFile("hotel.conf", "nom = Hôtel du Lac\ntva = 20\n");
  const SettingsReading read = HotelSettingsFile::read();
  EXPECT_EQ(read.settings.name, "Hôtel du Lac");
  EXPECT_EQ(read.settings.vatHundredths, 2000);
  std::filesystem::remove("hotel.conf");
  std::filesystem::create_directory("hotel.conf");
  EXPECT_EQ(HotelSettingsFile::read().failure, StepFailure::notRegularFile);
  std::filesystem::remove("hotel.conf");
  // One byte over 64 KiB. The text is a single comment, which the parser would accept, so its size
  // alone can make the reading fail.
  writeFile("hotel.conf", std::string(64 * 1024 + 1, '#'));
  EXPECT_EQ(HotelSettingsFile::read().failure, StepFailure::tooLarge);
#ifndef _WIN32
  // Never waited on, never followed.
  std::filesystem::remove("hotel.conf");
  // Nobody writes to this pipe: a plain blocking open for reading would wait here forever and hang
  // the test.
  ASSERT_EQ(::mkfifo("hotel.conf", 0666), 0);
  EXPECT_EQ(HotelSettingsFile::read().failure, StepFailure::notRegularFile);
  std::filesystem::remove("hotel.conf");
  // The link's target is a valid file with a rate of 20, so the 1000 expected below shows that its
  // text was not used.
  writeFile("elsewhere", "tva = 20\n");
  std::filesystem::create_symlink("elsewhere", "hotel.conf");
  const SettingsReading linked = HotelSettingsFile::read();
  EXPECT_EQ(linked.failure, StepFailure::notRegularFile);
  EXPECT_EQ(linked.settings.vatHundredths, 1000);
#endif
}

// At start, once, after any recovery: the first bad line's number and how
// many there are, then the menu.
TEST_F(HotelSettingsTest, TheStartSaysWhichLineOfTheFileCannotBeRead) {
  writeFile("init.ini", "5");
  writeFile("init.txt", "5");
  writeFile("chambre.txt", "");
  const struct {
    std::string text;
    std::string line9;  // none: no notice
  } cases[] = {
      {"nom = Hôtel du Lac\ntva = 20\n", ""},
      {"nom = Hôtel du Lac\n\n# la TVA\ntva = vingt\n", "Le fichier hotel.conf a une ligne illisible : ligne 4"},
      {"tva = vingt\ntaxe = 2\nnom\n", "Le fichier hotel.conf a 3 lignes illisibles, la première : ligne 1"},
  };
  for (const auto& c : cases) {
    writeFile("hotel.conf", c.text);
    ScriptedConsole console;
    // One key for the title, one for the notice when it is expected, then "q" at the menu. With a
    // key too many or too few, each later page would get the wrong one.
    console.press(U' ');
    if (!c.line9.empty()) console.press(U' ');
    console.press(U'q');
    EXPECT_EQ(runProgramOn(console), 1);
    const std::vector<std::string> names = screenNames(console.screens());
    if (c.line9.empty()) {
      EXPECT_EQ(names, (std::vector<std::string>{"title", "main"})) << c.text;
      continue;
    }
    // Stops the test here if the pages differ, since the lines below take the second screen to be
    // the notice.
    ASSERT_EQ(names, (std::vector<std::string>{"title", "settings-unread", "main"})) << c.text;
    const std::string line = pageLine(console.screens()[1], 9);
    // The text is compared from its first letter and for its own length, which leaves out the
    // spaces that place it on the line.
    const std::size_t indent = line.find_first_not_of(' ');
    EXPECT_EQ(line.substr(indent, c.line9.size()), c.line9);
    EXPECT_NE(pageLine(console.screens()[1], 12).find("Taper sur une touche pour continuer"), std::string::npos);
  }
}

}  // namespace
}  // namespace hotel::test
