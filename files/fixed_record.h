#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace hotel {

// Where one text field sits in a record of fixed-width fields.
struct FieldSpan {
  std::size_t offset;
  std::size_t width;
};

// Stores a text in its field, cut to the field's width in bytes and never
// inside a multibyte character; the rest of the field is zero. A text as
// wide as its field fills it with no terminator.
void storeField(std::span<unsigned char> record, FieldSpan field, std::string_view text);

// The text a field holds: its bytes up to the first zero, or all of them
// when it has none.
std::string fieldText(std::span<const unsigned char> record, FieldSpan field);

// A record's bytes as a file holds them; should fewer come, the rest stays
// zero, and bytes past the record are not its own.
void loadRecord(std::span<unsigned char> record, std::string_view bytes);

// The record's bytes as a file takes them.
std::string_view recordBytes(std::span<const unsigned char> record);

// A record of the data files: Size bytes of text fields, each where
// spanOf places it.
template <typename FieldName, std::size_t Size, FieldSpan (*spanOf)(FieldName)>
struct FixedRecord {
  using Field = FieldName;

  static constexpr std::size_t kSize = Size;

  static std::size_t width(Field field) { return spanOf(field).width; }

  // The record that a file's Size bytes hold.
  static FixedRecord fromBytes(std::string_view stored) {
    FixedRecord record;
    loadRecord(record.bytes, stored);
    return record;
  }

  // Stores a text (a typed token, a name) in a field by the rules above.
  void set(Field field, std::string_view text) { storeField(bytes, spanOf(field), text); }

  // A field's text as stored: up to its first zero byte, or the whole field.
  std::string text(Field field) const { return fieldText(bytes, spanOf(field)); }

  std::string_view stored() const { return recordBytes(bytes); }

  std::array<unsigned char, kSize> bytes{};
};

}  // namespace hotel
