#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/step_failure.h"

namespace hotel {

// The hotel's own details, for its notes, in a text file beside the data
// files that the hotel writes and the program only reads.
inline constexpr const char* kSettingsFile = "hotel.conf";

// Each key and its default: empty texts, VAT at 10 %, no tourist tax.
struct HotelSettings {
  std::string name;                   // nom
  std::string address[3];             // adresse1, adresse2, adresse3
  std::string phone;                  // telephone
  std::string siret;                  // siret
  std::int32_t vatHundredths = 1000;  // tva, in hundredths of a percent: 10 %
  std::int64_t touristTaxCents = 0;   // taxe_sejour, per guest and night
};

struct SettingsReading {
  HotelSettings settings;
  // The lines it could not read, by number from 1, in order: each one's
  // key keeps its default.
  std::vector<int> badLines;
  // Why the file could not be read at all, every key at its default: not
  // a regular file (a link, a FIFO, a folder), too large, a failed call. A
  // missing file is no failure: the defaults are meant.
  std::optional<StepFailure> failure;
};

namespace HotelSettingsFile {

// The text of hotel.conf: UTF-8, one `key = value` a line, blank lines
// allowed, `#` and all after it a comment, spaces and tabs around the key
// and the value dropped, a line ending in CR LF as one in LF. A line is
// unreadable when it has no `=`, an unknown key, a value that is not UTF-8,
// holds a control character or is wider than 80 columns, a rate that is
// not a percentage of at most two decimals from 0 to 100 (`10`, `5,5`,
// `5.5`) or an amount that is not in euros as a room's price is, or is
// over 100 € (a tourist tax is a guest's and a night's)
// (Money::priceCents). When a key is given twice, the last line counts.
SettingsReading parse(std::string_view text);

// The file read through the file layer, never waiting on a FIFO.
SettingsReading read();

}  // namespace HotelSettingsFile

}  // namespace hotel
