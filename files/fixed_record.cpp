/*
 * Moves text in and out of fixed-width byte records. The field must lie inside the record, as
 * subspan checks no bounds.
 */
#include "files/fixed_record.h"

#include <algorithm>

#include "text/utf8.h"

namespace hotel {

void storeField(std::span<unsigned char> record, FieldSpan field, std::string_view text) {
  const auto place = record.subspan(field.offset, field.width);
  // Zeroed first, so that a shorter text leaves no tail of the one it replaces.
  std::fill(place.begin(), place.end(), 0);
  std::copy_n(text.begin(), utf8::wholeCharacters(text, field.width), place.begin());
}

std::string fieldText(std::span<const unsigned char> record, FieldSpan field) {
  const auto place = record.subspan(field.offset, field.width);
  return {place.begin(), std::find(place.begin(), place.end(), 0)};
}

void loadRecord(std::span<unsigned char> record, std::string_view bytes) {
  std::fill(record.begin(), record.end(), 0);
  std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.begin());
}

std::string_view recordBytes(std::span<const unsigned char> record) {
  // A view, not a copy: usable only while the record's bytes live.
  return {reinterpret_cast<const char*>(record.data()), record.size()};
}

}  // namespace hotel
