#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/record_reader.h"
#include "support/temp_directory.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace hotel::test {
namespace {

constexpr const char* kFile = "records.bin";
constexpr std::size_t kSize = 5;

class RecordReaderTest : public InTempDirectory {};

// Three records of five bytes, zeros inside, and a trailing piece of three.
const std::string kThree = std::string("aaaa\0", 5) + "bbbbb" + std::string("cc\0\0\0", 5);
const std::string kTrailing = "ddd";

TEST_F(RecordReaderTest, CountsWholeRecordsAndReadsARun) {
  writeFile(kFile, kThree + kTrailing);
  RecordReader reader(kFile, kSize);
  ASSERT_TRUE(reader.open());
  EXPECT_EQ(reader.count(), 3u);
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
    EXPECT_EQ(reader.read(c.first, c.count), c.bytes) << c.first << "+" << c.count;
  }
}

TEST_F(RecordReaderTest, SizesFromNothingToARecordAndAPiece) {
  const struct {
    std::string bytes;
    std::size_t records;
  } cases[] = {{"", 0}, {"abcd", 0}, {"abcde", 1}, {"abcdef", 1}, {std::string(50, 'x'), 10}};
  for (const auto& c : cases) {
    writeFile(kFile, c.bytes);
    RecordReader reader(kFile, kSize);
    ASSERT_TRUE(reader.open());
    EXPECT_EQ(reader.count(), c.records) << c.bytes.size() << " bytes";
    EXPECT_EQ(reader.read(0, 20)->size(), c.records * kSize);
  }
}

TEST_F(RecordReaderTest, AMissingFileHasNoRecords) {
  RecordReader reader(kFile, kSize);
  ASSERT_TRUE(reader.open());
  EXPECT_EQ(reader.count(), 0u);
  EXPECT_EQ(reader.read(0, 10), "");
  EXPECT_FALSE(readFile(kFile)) << "reading never creates the file";
}

TEST_F(RecordReaderTest, SeesTheFileAsItIsNowAndLeavesItAsItWas) {
  writeFile(kFile, kThree);
  RecordReader reader(kFile, kSize);
  ASSERT_TRUE(reader.open());
  writeFile(kFile, kThree + "eeeeefff");  // the same file, grown by another desk
  EXPECT_EQ(reader.count(), 4u);
  EXPECT_EQ(reader.read(3, 2), "eeeee");
  reader.close();
  EXPECT_EQ(readFile(kFile), kThree + "eeeeefff");
}

TEST_F(RecordReaderTest, ADirectoryIsRefused) {
  std::filesystem::create_directory(kFile);
  RecordReader reader(kFile, kSize);
  EXPECT_FALSE(reader.open());
  EXPECT_EQ(reader.count(), 0u);
}

#ifndef _WIN32
TEST_F(RecordReaderTest, AFifoIsRefusedWithoutWaitingForAWriter) {
  ASSERT_EQ(::mkfifo(kFile, 0600), 0);
  RecordReader reader(kFile, kSize);
  EXPECT_FALSE(reader.open());
  EXPECT_EQ(reader.count(), 0u);
}
#endif

}  // namespace
}  // namespace hotel::test
