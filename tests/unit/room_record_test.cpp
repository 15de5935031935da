/*
 * Pins the byte layout of a room record: each test sets fields on a fresh RoomRecord, flattens its
 * bytes to a string and compares them with the text and zeros expected at fixed offsets. Together
 * the tests hold that a short value is zero-filled, a long one is cut inside its own field, and a
 * second set leaves nothing of the first.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/room_record.h"

namespace hotel::test {
namespace {

using Field = RoomRecord::Field;

std::string bytesOf(const RoomRecord& record) { return {record.bytes.begin(), record.bytes.end()}; }

std::string zeros(std::size_t n) { return std::string(n, '\0'); }

TEST(RoomRecord, FieldsSitAtTheirOffsetsZeroFilled) {
  RoomRecord record;
  record.set(Field::type, "suite");
  record.set(Field::number, "101");
  record.set(Field::capacity, "2");
  record.set(Field::price, "80");
  // Type takes bytes 0 to 19, number 20 to 24, capacity 25 and 26, price 27 to 31; the last 15,
  // set by no field here, stay zero, for 47 in all.
  const std::string expected = "suite" + zeros(15) + "101" + zeros(2) + "2" + zeros(1) + "80" + zeros(3) + zeros(15);
  ASSERT_EQ(expected.size(), RoomRecord::kSize);
  EXPECT_EQ(bytesOf(record), expected);
}

TEST(RoomRecord, TokensAreCutToTheFieldWidthInBytes) {
  const struct {
    Field field;
    std::string token;
    std::size_t offset;
    std::string stored;  // the field's bytes
  } cases[] = {
      {Field::type, std::string(20, 'x'), 0, std::string(20, 'x')},
      {Field::type, std::string(25, 'x'), 0, std::string(20, 'x')},
      {Field::number, "123456", 20, "12345"},
      {Field::capacity, "1", 25, std::string("1") + zeros(1)},
      {Field::capacity, "100", 25, "10"},
      // "é" is two bytes: 19 letters and an "é" would need 21, so it goes.
      {Field::type, std::string(19, 'a') + "é", 0, std::string(19, 'a') + zeros(1)},
      {Field::type, std::string(18, 'a') + "é", 0, std::string(18, 'a') + "é"},
      {Field::number, "éééé", 20, "éé" + zeros(1)},
      {Field::price, "", 27, zeros(5)},
  };
  for (const auto& c : cases) {
    RoomRecord record;
    record.set(c.field, c.token);
    const std::string all = bytesOf(record);
    EXPECT_EQ(all.substr(c.offset, c.stored.size()), c.stored) << c.token;
    // Cuts the field out and joins what lies on either side: for number that leaves 47 - 5 = 42
    // bytes, all still zero.
    EXPECT_EQ(all.substr(0, c.offset) + all.substr(c.offset + c.stored.size()),
              zeros(RoomRecord::kSize - c.stored.size()))
        << "spilled outside its field: " << c.token;
  }
}

TEST(RoomRecord, AFullFieldIsFollowedDirectlyByTheNext) {
  RoomRecord record;
  record.set(Field::type, std::string(20, 't'));
  record.set(Field::number, "99999");
  record.set(Field::capacity, "12");
  // No zero separates full fields, so a reader must go by width; byte 27 is the unset price's
  // first.
  EXPECT_EQ(bytesOf(record).substr(0, 28), std::string(20, 't') + "99999" + "12" + zeros(1));
}

TEST(RoomRecord, SettingAgainClearsTheOldText) {
  RoomRecord record;
  record.set(Field::type, "classique");
  record.set(Field::type, "suite");
  // Without the clearing, the longer first value would show through as "suiteique".
  EXPECT_EQ(bytesOf(record).substr(0, 20), "suite" + zeros(15));
}

}  // namespace
}  // namespace hotel::test
