#include <gtest/gtest.h>

#include <string>

#include "console/framed_screen.h"
#include "support/scripted_console.h"

namespace hotel::test {
namespace {

TEST(TypedInput, WordsTypedAheadAnswerTheNextReadsWithoutWaiting) {
  ScriptedConsole console;
  console.type("  suite 101\t2   80\n");
  EXPECT_EQ(console.token(), "suite");
  const int waitsForTheLine = console.waits();
  EXPECT_EQ(console.token(), "101");
  EXPECT_EQ(console.token(), "2");
  EXPECT_EQ(console.token(), "80");
  EXPECT_EQ(console.waits(), waitsForTheLine);
}

TEST(TypedInput, AKeyReadNeverTakesTypedAheadWords) {
  ScriptedConsole console;
  console.type("one two\n").press(U'x');
  EXPECT_EQ(console.token(), "one");
  EXPECT_EQ(console.key(), U'x');
  EXPECT_EQ(console.token(), "two");
}

TEST(TypedInput, DiscardingThrowsAwayTheRestOfTheLine) {
  ScriptedConsole console;
  console.type("one two three\n").type("fresh\n");
  EXPECT_EQ(console.token(), "one");
  console.discardTypedAhead();
  EXPECT_EQ(console.token(), "fresh");
}

TEST(TypedInput, EmptyLinesAreSkippedLikeWhiteSpace) {
  ScriptedConsole console;
  console.type("\n\n   \n12\n");
  EXPECT_EQ(console.token(), "12");
}

TEST(TypedInput, ALineReadKeepsInnerSpacesAndTakesTheRestOfALineTypedAhead) {
  ScriptedConsole console;
  console.type("  de la  Fontaine\t \n").type("12 Le Goff \n").type("\n").type("   \n").type("7\n");
  EXPECT_EQ(console.line(), "de la  Fontaine");
  // Words left on the line after a token answer the next line read.
  EXPECT_EQ(console.token(), "12");
  const int waits = console.waits();
  EXPECT_EQ(console.line(), "Le Goff");
  EXPECT_EQ(console.waits(), waits);
  // The line a token ended is not read again as an empty one: a new line is.
  EXPECT_EQ(console.line(), "");
  EXPECT_EQ(console.line(), "");
  EXPECT_EQ(console.token(), "7");
}

TEST(TypedInput, BackspaceRemovesWholeCharactersFromTheLineAndTheEcho) {
  ScriptedConsole console;
  FramedScreen::show(console, {{}});
  console.type("caf").press(U'é').press(keys::backspace).press(keys::backspace).type("é\n");
  EXPECT_EQ(console.token(), "caé");
  // The echo before Enter: "caé" over the bottom border, the cell of the
  // erased fourth letter blank, the border after it untouched.
  const ScreenGrid& beforeEnter = console.screens().back();
  EXPECT_EQ(rowText(beforeEnter, 25).substr(0, 6), "caé @");
}

TEST(TypedInput, ControlKeysAndKeysWithoutACharacterAreNotTyped) {
  ScriptedConsole console;
  console.press(U'a').press(0x00).press(0x07).press(keys::escape).press(keys::special + 259).press(0x9B);
  console.press(0xFFFD).press(U'b').press(keys::enter);
  EXPECT_EQ(console.token(), "ab");
}

TEST(TypedInput, ALongLineIsCutWhereItWouldReachTheLastColumn) {
  ScriptedConsole console;
  FramedScreen::show(console, {{}});
  console.type(std::string(300, '7') + "\n");
  EXPECT_EQ(console.token(), std::string(79, '7'));
  EXPECT_FALSE(console.screen().overflowed());
  EXPECT_EQ(console.screen().at(kRows - 1, kColumns - 1).ch, U' ');
  EXPECT_EQ(console.screen().row(), kRows - 1) << "Enter must not move past the last row";
}

}  // namespace
}  // namespace hotel::test
