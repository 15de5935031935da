#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/paged_list.h"
#include "files/fixed_record.h"
#include "files/record_reader.h"

namespace hotel {

// The rows of a list of records, read a page at a time, so that a page
// costs the same with ten records and with a hundred thousand. A search
// narrows them to the records one of whose `searched` fields contains it,
// ignoring case and accents: one pass over the file, in runs, for the
// search, then a page of the matches reads only its own records. Another
// desk's change is seen: the search is made again on the file as it is.
class RecordRows final : public ListRows {
 public:
  // A record's column values; `index` is its place in the file.
  using RowOf = std::function<std::vector<std::string>(std::size_t index, std::string_view record)>;

  RecordRows(const Console& console, const RecordFile& file, std::vector<FieldSpan> searched, RowOf rowOf);

  std::optional<std::size_t> count() override;
  std::optional<RowValues> rows(std::size_t first, std::size_t count) override;
  std::optional<std::size_t> search(std::string_view typed) override;
  std::size_t all() const override { return reader_.count(); }
  std::string_view searched() const override { return typed_; }

  StepFailure failure() const { return reader_.failure(); }
  // The file as the last count looked at it.
  RecordReader& reader() { return reader_; }

 private:
  bool matchAgain();

  const Console& console_;
  RecordReader reader_;
  std::size_t recordSize_;
  std::vector<FieldSpan> searched_;
  RowOf rowOf_;
  std::string typed_;
  std::string key_;  // the search, as searchKey makes it; empty: none
  std::vector<std::size_t> matches_;
  std::optional<FileIdentity> matchedIn_;
};

}  // namespace hotel
