#include "files/history_record.h"

#include "files/decimal.h"

namespace hotel {

HistoryRecord closedStay(std::string_view stayBytes, std::string_view departure, std::string_view note,
                         std::int64_t totalCents, std::string_view end) {
  // Byte for byte: a stay's fields keep even what a hand edit left in them.
  HistoryRecord record = HistoryRecord::fromBytes(stayBytes.substr(0, StayRecord::kSize));
  record.set(HistoryField::departure, departure);
  record.set(HistoryField::note, note);
  record.set(HistoryField::total, decimalText(totalCents));
  record.set(HistoryField::end, end);
  return record;
}

}  // namespace hotel
