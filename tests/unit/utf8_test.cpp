/*
 * Pins how the UTF-8 decoder treats malformed, cut and well-formed bytes, and which code points
 * count as controls. decoded() drives utf8::next over a whole text and folds neighbouring
 * replacements into one, so expectations hold whether a bad sequence is reported once or byte by
 * byte. Each Malformed entry runs twice, with good text after it and at the end of the text.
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
    // A U+FFFD encoded in the text itself is folded too when it follows another, so no expected
    // string has two in a row.
    if (cp == utf8::kReplacement && !out.empty() && out.back() == utf8::kReplacement) continue;
    out += cp;
  }
  return out;
}

struct Malformed {
  const char* name;
  std::string bytes;
};

class MalformedUtf8 : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedUtf8, DecodesAsOneReplacementAndKeepsTheCharactersAfterIt) {
  // The tail catches a decoder that skips by the lead's length: E9 announces three bytes and would
  // swallow "ab".
  const std::string text = "x" + GetParam().bytes + "ab\xC3\xA9";
  EXPECT_EQ(decoded(text), U"x\uFFFDab\u00E9");
}

TEST_P(MalformedUtf8, AtTheEndOfTheTextStillGivesAReplacement) {
  EXPECT_EQ(decoded("x" + GetParam().bytes), U"x\uFFFD");
}

// The name becomes part of the test's name, so it must be unique and without spaces or
// punctuation. Overlong and out-of-range entries sit at the limits: E0 9F BF would be U+07FF,
// which fits two bytes, and F4 90 80 80 would be 0x110000.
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
  EXPECT_EQ(decoded("\xE9\xC3\xA9"), U"\uFFFD\u00E9");
  // F0 wants three continuations and E2 is not one: F0 is dropped alone, 9F is then a lone
  // continuation, and decoding resumes at E2.
  EXPECT_EQ(decoded("\xF0\x9F\xE2\x82\xAC"), U"\uFFFD\u20AC");
}

// What acts on a terminal or reorders what is read never shows: each
// code point, its neighbours that do show around it.
TEST(Utf8, ControlCharactersAreTheOnesThatActRatherThanShow) {
  const struct {
    char32_t cp;
    bool control;
  } cases[] = {
      {0x00, true},    {0x09, true},    {0x1B, true},    {0x1F, true},    {0x20, false},   {0x7E, false},
      {0x7F, true},    {0x80, true},    {0x9B, true},    {0x9C, true},    {0x9D, true},    {0x9F, true},
      {0xA0, false},   {0xE9, false},   {0x061B, false}, {0x061C, true},  {0x061D, false}, {0x180E, true},
      {0x200A, false}, {0x200B, true},  {0x200D, true},  {0x200E, true},  {0x200F, true},  {0x2010, false},
      {0x2027, false}, {0x2028, true},  {0x2029, true},  {0x202A, true},  {0x202E, true},  {0x202F, false},
      {0x205F, false}, {0x2060, true},  {0x2064, true},  {0x2065, false}, {0x2066, true},  {0x2069, true},
      {0x206F, true},  {0x20AC, false}, {0xFEFF, true},  {0xFFF9, true},  {0xFFFB, true},  {0xFFFD, false},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8::isControl(c.cp), c.control) << std::hex << static_cast<unsigned>(c.cp);
  // The literal is split because the hex escape would take the 2 as another digit. C2 9B is one
  // code point, U+009B, so it gives one "?".
  EXPECT_EQ(utf8::withoutControls("Mar\xC2\x9B" "2Jtin \xE2\x80\xAE\xC3\xA9\x1B]0;x\x07"), "Mar?2Jtin ?é?]0;x?");
}

TEST(Utf8, WellFormedCharactersOfEveryLengthAndTheirEdges) {
  EXPECT_EQ(decoded("a\xC2\x80\xC3\xA9\xDF\xBF"), U"a\u0080\u00E9\u07FF");
  // ED 9F BF and EE 80 80 lie on either side of the surrogates.
  EXPECT_EQ(decoded("\xE0\xA0\x80\xE2\x82\xAC\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBD"), U"\u0800\u20AC\uD7FF\uE000\uFFFD");
  EXPECT_EQ(decoded("\xF0\x90\x80\x80\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"), U"\U00010000\U0001F600\U0010FFFF");
}

}  // namespace
}  // namespace hotel::test
