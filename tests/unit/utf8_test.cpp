/*
 * Checks how utf8::next walks through bytes, by decoding whole strings and comparing code points.
 * A table of malformed sequences runs through two parameterized tests, once with characters after
 * the sequence and once at the end of the text; plain tests cover cut sequences before whole
 * characters and the well-formed limits.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text/utf8.h"

namespace hotel::test {
namespace {

// The code points of the text, a run of replacements counted as one: how
// many a malformed sequence gives is its own affair, what follows it is not.
std::u32string decoded(std::string_view text) {
  std::u32string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t before = pos;
    const char32_t cp = utf8::next(text, pos);
    EXPECT_GT(pos, before) << "every byte must move the decoder on";
    // "\xE9\xE9" may give two replacements, but one is kept. A well-formed U+FFFD right after
    // another would merge too.
    if (cp == utf8::kReplacement && !out.empty() && out.back() == utf8::kReplacement) continue;
    out += cp;
  }
  return out;
}

struct Malformed {
  // Becomes the test's name suffix, so it must be unique and hold no spaces or punctuation.
  const char* name;
  // Filled from a literal without a length: a zero byte would end the sequence there.
  std::string bytes;
};

class MalformedUtf8 : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedUtf8, DecodesAsOneReplacementAndKeepsTheCharactersAfterIt) {
  // A decoder trusting the lead byte alone would swallow letters here: E9 announces three bytes
  // and would take "ab" with it.
  const std::string text = "x" + GetParam().bytes + "ab\xC3\xA9";
  EXPECT_EQ(decoded(text), U"x\uFFFDab\u00E9");
}

TEST_P(MalformedUtf8, AtTheEndOfTheTextStillGivesAReplacement) {
  EXPECT_EQ(decoded("x" + GetParam().bytes), U"x\uFFFD");
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, MalformedUtf8,
    ::testing::Values(Malformed{"LoneContinuation", "\x80"}, Malformed{"LastContinuation", "\xBF"},
                      Malformed{"TwoLoneContinuations", "\x80\xBF"},
                      Malformed{"LatinOneAcuteE", "\xE9"},
                      Malformed{"CutTwoBytes", "\xC3"}, Malformed{"CutThreeBytes", "\xE2\x82"},
                      Malformed{"CutFourBytes", "\xF0\x9F\x98"},
                      Malformed{"TwoCutLeadsInARow", "\xE9\xE9"},
                      Malformed{"OverlongSlash", "\xC0\xAF"}, Malformed{"OverlongTwoBytes", "\xC1\xBF"},
                      Malformed{"OverlongThreeBytes", "\xE0\x80\xAF"},
                      Malformed{"OverlongLastTwoByteCharacter", "\xE0\x9F\xBF"},
                      Malformed{"OverlongFourBytes", "\xF0\x80\x80\xAF"},
                      Malformed{"HighSurrogate", "\xED\xA0\x80"}, Malformed{"LowSurrogate", "\xED\xBF\xBF"},
                      Malformed{"AboveTheLastCodePoint", "\xF4\x90\x80\x80"},
                      Malformed{"LargestFourByteForm", "\xF7\xBF\xBF\xBF"},
                      Malformed{"FiveByteForm", "\xF8\x88\x80\x80\x80"},
                      Malformed{"SixByteForm", "\xFC\x84\x80\x80\x80\x80"}, Malformed{"ByteFE", "\xFE"},
                      Malformed{"ByteFF", "\xFF"}, Malformed{"FEFF", "\xFE\xFF"}),
    [](const ::testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

TEST(Utf8, AMalformedLeadBeforeAWholeCharacterKeepsThatCharacter) {
  // E9 wants a continuation byte; C3 is none, so it must start the next character.
  EXPECT_EQ(decoded("\xE9\xC3\xA9"), U"\uFFFD\u00E9");
  EXPECT_EQ(decoded("\xF0\x9F\xE2\x82\xAC"), U"\uFFFD\u20AC");
}

TEST(Utf8, WellFormedCharactersOfEveryLengthAndTheirEdges) {
  EXPECT_EQ(decoded("a\xC2\x80\xC3\xA9\xDF\xBF"), U"a\u0080\u00E9\u07FF");
  // U+D7FF and U+E000 sit on either side of the surrogates, which the malformed table rejects.
  EXPECT_EQ(decoded("\xE0\xA0\x80\xE2\x82\xAC\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBD"), U"\u0800\u20AC\uD7FF\uE000\uFFFD");
  EXPECT_EQ(decoded("\xF0\x90\x80\x80\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"), U"\U00010000\U0001F600\U0010FFFF");
}

}  // namespace
}  // namespace hotel::test
