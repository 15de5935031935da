/*
 * Tests RecordReader on real files in a temporary directory. look() examines the file and fixes
 * the record count and the identity; read() then works within that count until the next look().
 * The tests go from counting and ranges to a file that appears or grows, then to what look()
 * refuses, and last to single calls failing through FailingFileLayer. A reader stays usable after
 * a failure: another look() starts afresh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "files/record_reader.h"
#include "support/failing_file_layer.h"
#include "support/temp_directory.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace hotel::test {
namespace {

// With five-byte records, record 2 starts at byte 10, which is why the cases below expect
// kThree.substr(10) for it.
constexpr RecordFile kFile{"records.bin", 5, false};

class RecordReaderTest : public InTempDirectory {};

// Three records of five bytes, zeros inside, and a trailing piece of three.
const std::string kThree = std::string("aaaa\0", 5) + "bbbbb" + std::string("cc\0\0\0", 5);
const std::string kTrailing = "ddd";

std::string readRun(RecordReader& reader, std::size_t first, std::size_t count) {
  // Starts filled, so a read that appended, or that left the string alone on an empty run, would
  // show. A run outside the file is a success with no bytes, not a failure.
  std::string bytes = "left over";
  EXPECT_TRUE(reader.read(first, count, bytes));
  return bytes;
}

TEST_F(RecordReaderTest, CountsWholeRecordsAndReadsARun) {
  writeFile(kFile.name, kThree + kTrailing);
  RecordReader reader(kFile);
  ASSERT_TRUE(reader.look());
  EXPECT_EQ(reader.count(), 3u);
  // A run is clipped to the records counted. In the last two rows first + count wraps around: the
  // largest size_t plus 2 is 1, and 1 plus the largest is 0. A range check built on that sum would
  // go wrong.
  const struct {
    std::size_t first, count;
    std::string bytes;
  } cases[] = {
      {0, 3, kThree},
      {0, 10, kThree},  // the trailing piece is not a record
      {1, 1, "bbbbb"},
      {2, 5, kThree.substr(10)},
      {1, 0, ""},
      {3, 1, ""},
      {static_cast<std::size_t>(-1), 2, ""},
      {1, static_cast<std::size_t>(-1), kThree.substr(5)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(readRun(reader, c.first, c.count), c.bytes) << c.first << "+" << c.count;
  }
}

TEST_F(RecordReaderTest, SizesFromNothingToARecordAndAPiece) {
  const struct {
    std::string bytes;
    std::size_t records;
  } cases[] = {{"", 0}, {"abcd", 0}, {"abcde", 1}, {"abcdef", 1}, {std::string(50, 'x'), 10}};
  for (const auto& c : cases) {
    writeFile(kFile.name, c.bytes);
    RecordReader reader(kFile);
    ASSERT_TRUE(reader.look());
    EXPECT_EQ(reader.count(), c.records) << c.bytes.size() << " bytes";
    // 20 is more than the largest case holds, so each read is clipped to the count: 6 bytes give
    // one record, hence 5 bytes.
    EXPECT_EQ(readRun(reader, 0, 20).size(), c.records * kFile.recordSize);
  }
}

TEST_F(RecordReaderTest, AMissingFileHasNoRecordsUntilItIsThere) {
  RecordReader reader(kFile);
  // A missing file is an empty one, not a failure, and the same reader finds the records once the
  // file exists.
  ASSERT_TRUE(reader.look());
  EXPECT_EQ(reader.count(), 0u);
  EXPECT_EQ(readRun(reader, 0, 10), "");
  EXPECT_FALSE(readFile(kFile.name)) << "reading never creates the file";
  writeFile(kFile.name, kThree);
  ASSERT_TRUE(reader.look());
  EXPECT_EQ(reader.count(), 3u);
}

TEST_F(RecordReaderTest, EachLookSeesTheFileAsItIsNowAndLeavesItAsItWas) {
  writeFile(kFile.name, kThree);
  std::vector<FileIdentity> seen;
  {
    RecordReader reader(kFile);
    ASSERT_TRUE(reader.look());
    seen.push_back(reader.identity());
    ASSERT_TRUE(reader.look());
    seen.push_back(reader.identity());
    // 15 + 8 = 23 bytes: four whole records and a piece of three.
    writeFile(kFile.name, kThree + "eeeeefff");  // the same file, grown by another desk
    // Record 3 is already on disk, but the reader still counts three, so the run is empty until
    // the next look.
    EXPECT_EQ(readRun(reader, 3, 2), "") << "counted at the last look";
    ASSERT_TRUE(reader.look());
    seen.push_back(reader.identity());
    EXPECT_EQ(reader.count(), 4u);
    EXPECT_EQ(readRun(reader, 3, 2), "eeeee");
  }
  EXPECT_EQ(seen[0], seen[1]);
  // The identity changes when the file grows, so comparing two of them tells whether it changed
  // between looks.
  EXPECT_NE(seen[1], seen[2]);
  EXPECT_EQ(readFile(kFile.name), kThree + "eeeeefff");
}

// 64 KiB is 65,536 bytes. 1,394 records of 47 make 65,518, just short, so a run takes 1,395, and
// 3,000 records split into 1,395 + 1,395 + 210.
TEST_F(RecordReaderTest, AScanReadsEveryRecordInRunsOfAtLeast64KiB) {
  constexpr RecordFile kRooms{"rooms.bin", 47, false};
  std::string bytes;
  // Neighbouring records get different letters, so a skipped or swapped record changes the joined
  // text.
  for (int i = 0; i < 3000; ++i) bytes += std::string(47, static_cast<char>('a' + i % 26));
  writeFile(kRooms.name, bytes + "piece");
  // Never told to fail; it is here for its log of calls.
  FailingFileLayer counting;
  RecordReader reader(kRooms);
  ASSERT_TRUE(reader.look());
  std::string seen;
  std::size_t next = 0;
  ASSERT_TRUE(reader.scan([&](std::size_t index, std::string_view record) {
    EXPECT_EQ(index, next++);
    seen += record;
  }));
  EXPECT_EQ(seen, bytes);
  // 141,000 bytes: runs of 1,395 records (65,565 bytes), so three reads.
  EXPECT_EQ(std::count(counting.log().begin(), counting.log().end(), "read"), 3);
}

// A sparse file, no disk spent: refused, not counted and read in full.
TEST_F(RecordReaderTest, AFileOfMoreThanTheMostRecordsIsRefused) {
  writeFile(kFile.name, "");
  // One record above the limit. Below, the file shrinks to exactly the limit, which the same
  // reader must accept.
  std::filesystem::resize_file(kFile.name, (kMostRecords + 1) * kFile.recordSize);
  RecordReader reader(kFile);
  EXPECT_FALSE(reader.look());
  EXPECT_EQ(reader.failure(), StepFailure::tooLarge);
  EXPECT_EQ(reader.count(), 0u);
  std::filesystem::resize_file(kFile.name, kMostRecords * kFile.recordSize);
  EXPECT_TRUE(reader.look());
  EXPECT_EQ(reader.count(), kMostRecords);
}

TEST_F(RecordReaderTest, WhatIsNotARegularFileIsRefused) {
  std::filesystem::create_directory(kFile.name);
  RecordReader reader(kFile);
  EXPECT_FALSE(reader.look());
  EXPECT_EQ(reader.failure(), StepFailure::notRegularFile);
  EXPECT_EQ(reader.count(), 0u);
}

#ifndef _WIN32
// Opening a FIFO for reading normally blocks until a writer appears, so a reader that did so would
// hang this test rather than fail it.
TEST_F(RecordReaderTest, AFifoIsRefusedWithoutWaitingForAWriter) {
  ASSERT_EQ(::mkfifo(kFile.name, 0600), 0);
  RecordReader reader(kFile);
  EXPECT_FALSE(reader.look());
  EXPECT_EQ(reader.failure(), StepFailure::notRegularFile);
}

// The target is a regular file with whole records, so only the link itself can be the reason for
// the refusal.
TEST_F(RecordReaderTest, ALinkIsRefusedAsNotRegular) {
  writeFile("elsewhere", kThree);
  std::filesystem::create_symlink("elsewhere", kFile.name);
  RecordReader reader(kFile);
  EXPECT_FALSE(reader.look());
  EXPECT_EQ(reader.failure(), StepFailure::notRegularFile);
}
#endif

// Every call goes through the file layer: each one failing is a failure
// with the reason of its error, and the next look tries again.
TEST_F(RecordReaderTest, EachFailedCallTellsWhy) {
  writeFile(kFile.name, kThree);
  const struct {
    int call;  // open, status, read
    int error;
    StepFailure failure;
  } cases[] = {
      {1, EACCES, StepFailure::protectedFile},
      {1, EMFILE, StepFailure::otherError},
      {2, EIO, StepFailure::otherError},
      {3, EIO, StepFailure::otherError},
      {3, EACCES, StepFailure::protectedFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.call) + ", errno " + std::to_string(c.error));
    FailingFileLayer layer;
    // Only this one call fails, so the second look and read below go through on the same reader.
    layer.failAt(c.call, c.error, FailingFileLayer::Way::once);
    RecordReader reader(kFile);
    std::string bytes;
    // Calls 1 and 2 fail inside look(), and && then skips the read; call 3 is reached only when
    // look() succeeded.
    const bool done = reader.look() && reader.read(0, 3, bytes);
    EXPECT_FALSE(done);
    EXPECT_EQ(reader.failure(), c.failure);
    ASSERT_TRUE(reader.look());
    EXPECT_TRUE(reader.read(0, 3, bytes));
    EXPECT_EQ(bytes, kThree);
    EXPECT_EQ(layer.log().front(), "open records.bin");
  }
}

}  // namespace
}  // namespace hotel::test
