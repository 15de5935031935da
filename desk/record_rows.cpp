/*
 * Feeds a list with rows from a record file, whole or narrowed to the records whose searched
 * fields contain the typed text. Without a search a row's position is its record index; with one
 * it is a position in `matches_`, kept in file order. count() refreshes the reader and the
 * matches, and rows() uses them as they stand, so count() comes first.
 */
#include "desk/record_rows.h"

#include <algorithm>
#include <utility>

#include "text/search_key.h"

namespace hotel {

RecordRows::RecordRows(const Console& console, const RecordFile& file, std::vector<FieldSpan> searched, RowOf rowOf)
    : console_(console), reader_(file), recordSize_(file.recordSize), searched_(std::move(searched)),
      rowOf_(std::move(rowOf)) {}

bool RecordRows::matchAgain() {
  if (matchedIn_ == reader_.identity()) return true;
  std::vector<std::size_t> matches;
  const bool read = reader_.scan([&](std::size_t index, std::string_view record) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(record.data());
    for (const FieldSpan& field : searched_) {
      const std::string text = fieldText(std::span(bytes, record.size()), field);
      if (searchKey(console_.shownText(text)).find(key_) != std::string::npos) {
        matches.push_back(index);
        // One matching field is enough; going on could list the record twice.
        return;
      }
    }
  });
  // A failed scan keeps the former matches and their identity, so the next call scans again.
  if (!read) return false;
  matches_ = std::move(matches);
  matchedIn_ = reader_.identity();
  return true;
}

std::optional<std::size_t> RecordRows::count() {
  if (!reader_.look()) return std::nullopt;
  if (key_.empty()) return reader_.count();
  if (!matchAgain()) return std::nullopt;
  return matches_.size();
}

std::optional<RowValues> RecordRows::rows(std::size_t first, std::size_t count) {
  RowValues rows;
  std::string bytes;
  if (key_.empty()) {
    if (!reader_.read(first, count, bytes)) return std::nullopt;
    for (std::size_t at = 0; at < bytes.size(); at += recordSize_) {
      rows.push_back(rowOf_(first + at / recordSize_, std::string_view(bytes).substr(at, recordSize_)));
    }
    return rows;
  }
  const std::size_t end = std::min(first + count, matches_.size());
  // Matches next to each other in the file are read as one run, so that a
  // page of a search costs about what a page of the whole list does.
  for (std::size_t i = first, run = 1; i < end; i += run) {
    // Matches 4, 5, 6, 9 give a run of 3 from 4, then a run of 1 from 9.
    for (run = 1; i + run < end && matches_[i + run] == matches_[i] + run;) ++run;
    if (!reader_.read(matches_[i], run, bytes)) return std::nullopt;
    for (std::size_t at = 0; at < bytes.size(); at += recordSize_) {
      rows.push_back(rowOf_(matches_[i] + at / recordSize_, std::string_view(bytes).substr(at, recordSize_)));
    }
    // Cut meanwhile: the next look makes the search again.
    if (bytes.size() < run * recordSize_) break;
  }
  return rows;
}

std::optional<std::size_t> RecordRows::search(std::string_view typed) {
  typed_ = typed;
  key_ = searchKey(typed);
  // The file may be unchanged while the key is new: without this, matchAgain() would keep the
  // previous search's matches.
  matchedIn_.reset();
  return count();
}

}  // namespace hotel
