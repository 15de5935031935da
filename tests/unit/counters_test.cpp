/*
 * Checks how the two counter files of the hotel register are read, replaced and found. Reads go
 * through readRegister and changes through commitStep; both report a StepOutcome, and the tests
 * then compare the exact bytes left on disk. A new value is first put in a .tmp file beside the
 * counter, so several tests look at that name too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "files/counters.h"
#include "files/register_step.h"
#include "support/failing_file_layer.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

class Counters : public InTempDirectory {};

// Reading skips leading white space and line breaks, accepts a sign and stops at the first
// character that is no digit. Text with no leading number gives 0, and a number out of range stops
// at the nearest 32-bit limit: 99999999999 reads as 2147483647.
TEST_F(Counters, ReadsTheLeadingNumberOfTheFile) {
  const struct {
    std::string content;
    std::int32_t value;
  } cases[] = {
      {"0", 0},
      {"12", 12},
      {"-7", -7},
      {"12abc", 12},
      {"  \n 42", 42},
      {"+5", 5},
      {"abc", 0},
      {"", 0},
      {"99999999999", 2147483647},
      {"-99999999999", -2147483648},
      {"2147483648", 2147483647},
      {"-2147483648", -2147483648},
  };
  for (const auto& c : cases) {
    writeFile("init.ini", c.content);
    // No case expects -1, so a callback that never ran cannot pass for a value read.
    std::int32_t value = -1;
    EXPECT_EQ(readRegister([&](RegisterView& hotel) { value = hotel.capacity(); }).kind, StepOutcome::committed);
    EXPECT_EQ(value, c.value) << c.content;
  }
}

TEST_F(Counters, AMissingCounterIsAFailureNotZero) {
  // Only init.txt is there, while capacity() reads init.ini. An empty init.ini would read as 0; an
  // absent one fails the whole read.
  writeFile("init.txt", "4");
  const StepOutcome read = readRegister([](RegisterView& hotel) { hotel.capacity(); });
  EXPECT_EQ(read.kind, StepOutcome::failed);
  EXPECT_EQ(read.failure, StepFailure::missingFile);
  EXPECT_FALSE(std::filesystem::exists("chambre.txt")) << "a read creates no file";
}

TEST_F(Counters, WritesOnlyTheDecimalTextReplacingTheOldFile) {
  // Nine digits, longer than the first value written: writing "0" over them in place would leave
  // "023456789".
  writeFile("init.txt", "123456789");
  const struct {
    std::int32_t value;
    std::string bytes;
  } cases[] = {{0, "0"}, {-7, "-7"}, {123456, "123456"}, {5, "5"}, {-2147483648, "-2147483648"}};
  for (const auto& c : cases) {
    ASSERT_EQ(commitStep([&](RegisterStep& hotel) {
                hotel.setUnregistered(c.value);
                return true;
              }).kind,
              StepOutcome::committed);
    EXPECT_EQ(readFile("init.txt"), c.bytes);
  }
  EXPECT_FALSE(std::filesystem::exists("init.txt.tmp"));
}

TEST_F(Counters, AStaleTemporaryFromACrashIsReplaced) {
  writeFile("init.ini.tmp", "garbage left by a crash");
  ASSERT_EQ(commitStep([](RegisterStep& hotel) {
              hotel.setCapacity(9);
              return true;
            }).kind,
            StepOutcome::committed);
  EXPECT_EQ(readFile("init.ini"), "9");
  EXPECT_FALSE(std::filesystem::exists("init.ini.tmp"));
}

TEST_F(Counters, AFailedWriteLeavesTheOldFile) {
  writeFile("init.ini", "10");
  // A directory where the temporary has to go makes the write fail, for
  // root as for anyone.
  std::filesystem::create_directory("init.ini.tmp");
  // The write fails at the temporary, before init.ini is touched, so the old 10 is still whole.
  EXPECT_EQ(commitStep([](RegisterStep& hotel) {
              hotel.setCapacity(3);
              return true;
            }).kind,
            StepOutcome::failed);
  EXPECT_EQ(readFile("init.ini"), "10");
}

TEST_F(Counters, PresentOnlyWhenBothFilesExist) {
  using HotelCounters::Presence;
  EXPECT_EQ(HotelCounters::present().presence, Presence::missing);
  writeFile("init.txt", "4");
  EXPECT_EQ(HotelCounters::present().presence, Presence::missing);
  EXPECT_FALSE(std::filesystem::exists("init.ini")) << "present() must not create a file";
  writeFile("init.ini", "4");
  EXPECT_EQ(HotelCounters::present().presence, Presence::setUp);
}

// Another clerk's counters this desk may not write are the register still:
// the setup never runs over them.
TEST_F(Counters, CountersThatCannotBeWrittenAreNotMissing) {
  writeFile("init.txt", "4");
  writeFile("init.ini", "4");
  FailingFileLayer layer;
  // Both files exist, so only the second call made through the layer, refused with EACCES, can
  // change the answer.
  layer.failAt(2, EACCES, FailingFileLayer::Way::once);
  const HotelCounters::Found found = HotelCounters::present();
  EXPECT_EQ(found.presence, HotelCounters::Presence::unusable);
  EXPECT_EQ(found.failure, StepFailure::protectedFile);
}

// The token is not parsed on its way in: "12abc" is kept whole, though reading it as a number
// would give 12, and "%s%n;rm" must not be taken as a format.
TEST_F(Counters, InitialTokenIsStoredByteForByteInBoth) {
  for (const std::string token : {"12", "douze", "12abc", "%s%n;rm", "é"}) {
    ASSERT_EQ(commitStep([&](RegisterStep& hotel) {
                hotel.setInitialCounters(token);
                return true;
              }).kind,
              StepOutcome::committed);
    EXPECT_EQ(readFile("init.txt"), token);
    EXPECT_EQ(readFile("init.ini"), token);
  }
}

}  // namespace
}  // namespace hotel::test
