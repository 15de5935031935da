/*
 * Pins down the byte layout of guest and room records, which the data files depend on. A guest is
 * 75 bytes in seven fixed fields, filled with zero bytes after the text. Setting a field cuts the
 * text to the field's width and clears the rest; reading stops at the first zero byte or at the
 * field's end. The tests set fields and compare the stored bytes, then go the other way from raw
 * bytes to texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/client_record.h"
#include "files/room_record.h"

namespace hotel::test {
namespace {

using Field = ClientRecord::Field;

std::string zeros(std::size_t n) { return std::string(n, '\0'); }

TEST(ClientRecord, AWholeGuestIsSeventyFiveBytesInFieldOrder) {
  ClientRecord record;
  record.set(Field::surname, "Le Goff");
  record.set(Field::first_name, "Anne Marie");
  record.set(Field::phone, "0612345678");
  // The last four fields full: each runs straight into the next.
  record.set(Field::room, "99999");
  record.set(Field::arrival, "31/12/2026");
  record.set(Field::nights, "365");
  record.set(Field::guests, "12");
  const std::string expected =
      "Le Goff" + zeros(13) + "Anne Marie" + zeros(10) + "0612345678" + zeros(5) + "99999" + "31/12/2026365" + "12";
  ASSERT_EQ(expected.size(), 75u);
  EXPECT_EQ(record.stored(), expected);
  EXPECT_EQ(record.text(Field::surname), "Le Goff");
  EXPECT_EQ(record.text(Field::room), "99999");
  EXPECT_EQ(record.text(Field::arrival), "31/12/2026");
  EXPECT_EQ(record.text(Field::nights), "365");
  EXPECT_EQ(record.text(Field::guests), "12");
  EXPECT_EQ(kClientRecords.recordSize, record.stored().size());
  EXPECT_EQ(std::string(kClientRecords.name), "client.txt");
  // Marks the guest file as holding personal data.
  EXPECT_TRUE(kClientRecords.personal);
}

TEST(ClientRecord, TextsAreCutToTheFieldInBytesAndReadBackAsStored) {
  const struct {
    Field field;
    std::string text;
    // Where the field starts in the record: the sum of the widths before it, such as 20 + 20 = 40
    // for the phone.
    std::size_t offset;
    std::string stored;  // the field's bytes
    std::string readBack;
  } cases[] = {
      {Field::surname, "", 0, zeros(20), ""},
      {Field::surname, "de la Fontaine", 0, "de la Fontaine" + zeros(6), "de la Fontaine"},
      {Field::surname, std::string(20, 'x'), 0, std::string(20, 'x'), std::string(20, 'x')},
      {Field::surname, "de la Tour d'Auvergne-Lauragais", 0, "de la Tour d'Auvergn", "de la Tour d'Auvergn"},
      // "é" is two bytes: 19 letters and an "é" would need 21, so it goes.
      {Field::first_name, std::string(19, 'a') + "é", 20, std::string(19, 'a') + zeros(1), std::string(19, 'a')},
      {Field::first_name, std::string(18, 'a') + "é", 20, std::string(18, 'a') + "é", std::string(18, 'a') + "é"},
      {Field::first_name, "Hélène Françoise", 20, "Hélène Françoise" + zeros(1), "Hélène Françoise"},
      {Field::first_name, "Jean-François Éric", 20, "Jean-François Éric", "Jean-François Éric"},
      {Field::phone, "+33 6 12 34 56 78", 40, "+33 6 12 34 56 ", "+33 6 12 34 56 "},
      {Field::room, "123456", 55, "12345", "12345"},
      {Field::room, "ééé", 55, "éé" + zeros(1), "éé"},
      {Field::arrival, "29/02/2024", 60, "29/02/2024", "29/02/2024"},
      {Field::nights, "999", 70, "999", "999"},
      {Field::nights, "1", 70, "1" + zeros(2), "1"},
      {Field::guests, "99", 73, "99", "99"},
      {Field::guests, "100", 73, "10", "10"},
  };
  for (const auto& c : cases) {
    ClientRecord record;
    // A cut falls between characters, not inside one: "ééé" is 6 bytes for a 5-byte room, so two
    // letters stay and the fifth byte is zero.
    record.set(c.field, c.text);
    const std::string all{record.stored()};
    ASSERT_EQ(all.size(), ClientRecord::kSize);
    EXPECT_EQ(all.substr(c.offset, c.stored.size()), c.stored) << c.text;
    // The stored text of each case includes its zero bytes, so its size is also the field's width.
    EXPECT_EQ(ClientRecord::width(c.field), c.stored.size()) << c.text;
    // What lies before and after the field must still be zero, which shows that a long text did
    // not spill into its neighbours.
    EXPECT_EQ(all.substr(0, c.offset) + all.substr(c.offset + c.stored.size()),
              zeros(ClientRecord::kSize - c.stored.size()))
        << "spilled outside its field: " << c.text;
    EXPECT_EQ(record.text(c.field), c.readBack) << c.text;
  }
}

TEST(ClientRecord, SettingAgainClearsTheOldText) {
  ClientRecord record;
  record.set(Field::surname, "Martin-Durand");
  // Without the clearing, "Roy" over "Martin-Durand" would read back as "Roytin-Durand".
  record.set(Field::surname, "Roy");
  EXPECT_EQ(record.stored().substr(0, 20), "Roy" + zeros(17));
}

TEST(ClientRecord, ARecordReadFromAFileIsItsSeventyFiveBytes) {
  // What a hand edit can leave: bytes after a zero, and a field with no zero.
  const std::string stored = std::string("Dupont\0xyz", 10) + zeros(10) + std::string(20, 'P') + zeros(15) + "7" +
                             zeros(4) + "05/06/2027" + "2" + zeros(2) + "1" + zeros(1);
  ASSERT_EQ(stored.size(), 75u);
  // Bytes past the 75th belong to the next record and are ignored.
  const ClientRecord record = ClientRecord::fromBytes(stored + "next record");
  // The bytes after the zero are kept in the record even though text() does not show them.
  EXPECT_EQ(record.stored(), stored);
  EXPECT_EQ(record.text(Field::surname), "Dupont");
  EXPECT_EQ(record.text(Field::first_name), std::string(20, 'P'));
  EXPECT_EQ(record.text(Field::phone), "");
  EXPECT_EQ(record.text(Field::room), "7");
  // A piece shorter than a record leaves the rest empty.
  EXPECT_EQ(ClientRecord::fromBytes("Roy").stored(), "Roy" + zeros(72));
}

TEST(RoomRecord, FieldsReadBackAsStored) {
  RoomRecord record;
  record.set(RoomRecord::Field::type, std::string(20, 't'));
  record.set(RoomRecord::Field::number, "99999");
  record.set(RoomRecord::Field::capacity, "2");
  record.set(RoomRecord::Field::price, "80EUR");
  // Goes through the stored bytes, so the type and number, full to their last byte, must be told
  // apart by width alone.
  const RoomRecord read = RoomRecord::fromBytes(record.stored());
  EXPECT_EQ(read.bytes, record.bytes);
  EXPECT_EQ(read.text(RoomRecord::Field::type), std::string(20, 't'));
  EXPECT_EQ(read.text(RoomRecord::Field::number), "99999");
  EXPECT_EQ(read.text(RoomRecord::Field::capacity), "2");
  EXPECT_EQ(read.text(RoomRecord::Field::price), "80EUR");
  // A field that was not set reads as empty.
  EXPECT_EQ(read.text(RoomRecord::Field::reserved_a), "");
}

}  // namespace
}  // namespace hotel::test
