#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/paged_list.h"

namespace hotel {

// The rows of a list that a page holds by position, 0 to its count (the
// index's expected stays, the free rooms judged in memory), narrowed by a
// search to those one of whose searched texts contains it, ignoring case
// and accents, as RecordRows does for a whole record file. The search goes
// over the list's rows once; a page of its matches then costs what a page
// of the list does. A list that changed meanwhile is searched again.
class SearchedRows : public ListRows {
 public:
  std::optional<std::size_t> count() final;
  std::optional<RowValues> rows(std::size_t first, std::size_t count) final;
  std::optional<std::size_t> search(std::string_view typed) final;
  std::size_t all() const final { return all_; }
  std::string_view searched() const final { return typed_; }

 protected:
  // How many rows the whole list has now, nothing when it cannot be read;
  // `changed` set when they may not be those the last count gave.
  virtual std::optional<std::size_t> countAll(bool& changed) = 0;
  // Row `at` of the whole list as shown, and the shown texts a search
  // looks in; nothing when it cannot be read.
  virtual std::optional<std::vector<std::string>> rowAt(std::size_t at) = 0;
  virtual std::optional<std::vector<std::string>> searchedAt(std::size_t at) = 0;

 private:
  std::string typed_;
  std::string key_;  // the search, as searchKey makes it; empty: none
  std::size_t all_ = 0;
  std::optional<std::vector<std::size_t>> matches_;  // none: to be made again
};

}  // namespace hotel
