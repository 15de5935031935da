/*
 * Reads the hotel's details from a small text file into settings that start at their defaults.
 * read opens, checks and loads the file through the file layer, then hands its bytes to parse,
 * which cuts them into lines and passes each key and value to take. A bad line is reported by its
 * number and the rest still count, while a file that cannot be read gives a failure and plain
 * defaults. Nothing is kept between calls.
 */
#include "files/hotel_settings.h"

#include <cerrno>
#include <utility>

#include "files/file_layer.h"
#include "files/money.h"
#include "text/utf8.h"

namespace hotel::HotelSettingsFile {

namespace {

// A settings file is a few hundred bytes.
constexpr std::size_t kMostBytes = 64 * 1024;

constexpr std::size_t kMostColumns = 80;

// 100 % in hundredths of a percent: priceCents reads a rate as if it were euros, so "5,5" gives
// 550.
constexpr std::int64_t kWholeRate = 10000;

// A tourist tax of at most 100 € a guest and a night: the largest stay's
// total to pay still fits the history's twelve digits.
constexpr std::int64_t kMostTaxCents = 10000;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Valid UTF-8, no control character (utf8::isControl), at most 80
// columns.
bool isShownText(std::string_view value) {
  // The value is decoded and encoded again, and passes only when it comes back byte for byte.
  std::string again;
  for (std::size_t pos = 0; pos < value.size();) {
    const char32_t cp = utf8::next(value, pos);
    if (utf8::isControl(cp)) return false;
    utf8::append(again, cp);
  }
  return again == value && utf8::width(value) <= kMostColumns;
}

// Stores the value in its key's place; false when it cannot be read, the
// key's default then kept.
bool take(HotelSettings& settings, std::string_view key, std::string_view value) {
  const HotelSettings defaults;
  const std::pair<std::string_view, std::string*> texts[] = {
      {"nom", &settings.name},           {"adresse1", &settings.address[0]}, {"adresse2", &settings.address[1]},
      {"adresse3", &settings.address[2]}, {"telephone", &settings.phone},    {"siret", &settings.siret},
  };
  for (const auto& [name, place] : texts) {
    if (key != name) continue;
    const bool readable = isShownText(value);
    *place = readable ? std::string(value) : std::string();
    return readable;
  }
  if (key == "tva") {
    const std::optional<std::int64_t> rate = Money::priceCents(value);
    const bool readable = rate && *rate <= kWholeRate;
    // A bad repeat also undoes an earlier good line: 20 then x ends at 1000, not 2000.
    settings.vatHundredths = readable ? static_cast<std::int32_t>(*rate) : defaults.vatHundredths;
    return readable;
  }
  if (key == "taxe_sejour") {
    const std::optional<std::int64_t> tax = Money::priceCents(value);
    const bool readable = tax && *tax <= kMostTaxCents;
    settings.touristTaxCents = readable ? *tax : defaults.touristTaxCents;
    return readable;
  }
  return false;
}

}  // namespace

SettingsReading parse(std::string_view text) {
  SettingsReading reading;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  int number = 0;
  while (!text.empty()) {
    // Counted before blank and comment lines are skipped, so that the number is the line's place
    // in the file.
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline takes all that is left: npos + 1 would wrap to 0 and the loop
    // would never end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    line = trimmed(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos ||
        !take(reading.settings, trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)))) {
      reading.badLines.push_back(number);
    }
  }
  return reading;
}

SettingsReading read() {
  FileLayer& layer = fileLayer();
  FileHandle handle = 0;
  const int opened = layer.open(kSettingsFile, OpenMode::read, 0, handle);
  if (opened == ENOENT) return {};
  SettingsReading unread;
  if (opened != 0) {
    unread.failure = failureOf(opened);
    return unread;
  }
  FileStatus status;
  std::string bytes;
  int result = layer.status(handle, status);
  // The size is checked before the read, so an oversized file is never loaded; result then stays 0
  // and the branches below tell why.
  if (result == 0 && status.regular && status.size <= kMostBytes) result = layer.read(handle, 0, status.size, bytes);
  layer.close(handle);
  if (result != 0) {
    unread.failure = failureOf(result);
  } else if (!status.regular) {
    unread.failure = StepFailure::notRegularFile;
  } else if (status.size > kMostBytes) {
    unread.failure = StepFailure::tooLarge;
  } else {
    return parse(bytes);
  }
  return unread;
}

}  // namespace hotel::HotelSettingsFile
