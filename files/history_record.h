#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "files/fixed_record.h"
#include "files/record_file.h"
#include "files/stay_record.h"

namespace hotel {

// A stay's ten fields, where the stay file has them, then how it ended.
enum class HistoryField {
  stay, surname, first_name, phone, room, arrival, nights, guests, rate, state,
  departure, note, total, end
};

constexpr FieldSpan historyFieldSpan(HistoryField field) {
  switch (field) {
    case HistoryField::departure: return {93, 10};
    case HistoryField::note: return {103, 11};
    case HistoryField::total: return {114, 12};
    case HistoryField::end: return {126, 1};
    default: return stayFieldSpan(static_cast<StayField>(field));
  }
}

// One closed stay, as the history keeps it for good: the stay's 93 bytes
// exactly as the stay file held them, then the day it ended (JJ/MM/AAAA),
// its note's number (AAAA-NNNNNN, empty for a cancellation), its total in
// cents (decimal text) and how it ended. 127 bytes, the stay file's text
// rules.
using HistoryRecord = FixedRecord<HistoryField, 127, historyFieldSpan>;

static_assert(historyFieldSpan(HistoryField::state).offset + historyFieldSpan(HistoryField::state).width ==
              historyFieldSpan(HistoryField::departure).offset);
static_assert(historyFieldSpan(HistoryField::end).offset + historyFieldSpan(HistoryField::end).width ==
              HistoryRecord::kSize);

// The end field: the guest left with a note, or the booking was cancelled.
inline constexpr std::string_view kDeparted = "D";
inline constexpr std::string_view kCancelled = "A";

// Every closed stay, appended, never changed: notes must be kept for years.
// Personal data, as the stay file.
inline constexpr RecordFile kHistoryRecords{"historique.txt", HistoryRecord::kSize, true};

// A closed stay's record: the stay's bytes as they were, then the rest.
HistoryRecord closedStay(std::string_view stayBytes, std::string_view departure, std::string_view note,
                         std::int64_t totalCents, std::string_view end);

}  // namespace hotel
