/*
 * Checks the key made from a text for searching: Latin letters lose case and accents, so
 * differently typed spellings of a name give the same key, while spaces, digits, hyphens and signs
 * stay.
 */
#include <gtest/gtest.h>

#include "text/search_key.h"

namespace hotel::test {
namespace {

TEST(SearchKey, CaseAndAccentsAreIgnoredAndEverythingElseIsKept) {
  const struct {
    const char* text;
    // One letter may become two, as "ß" gives "ss"; Greek keeps even its capital and accent.
    const char* key;
  } cases[] = {
      {"Lefèvre", "lefevre"},   {"LEFÈVRE", "lefevre"},     {"Çelik", "celik"},
      {"Ayşe", "ayse"},         {"Œuvre", "oeuvre"},        {"Straße", "strasse"},
      {"Łódź", "lodz"},         {"Ñúñez", "nunez"},         {"Dvořák", "dvorak"},
      {"de La Rochefoucauld-Liancourt", "de la rochefoucauld-liancourt"},
      {"06 12 34 56 78", "06 12 34 56 78"},
      // A combining accent typed after its letter goes; other scripts stay.
      {"Le\xCC\x81on", "leon"}, {"Ελένη", "Ελένη"}, {"", ""}, {"×÷", "×÷"},
  };
  for (const auto& c : cases) EXPECT_EQ(searchKey(c.text), c.key) << c.text;
}

}  // namespace
}  // namespace hotel::test
