/*
 * Narrows a list held by position to a search's matches, keeping only their positions in the whole
 * list. A search sets the key and drops the old matches, count makes them again when needed, and
 * rows reads through them, relying on the total the last count stored.
 */
#include "desk/searched_rows.h"

#include <utility>

#include "text/search_key.h"

namespace hotel {

std::optional<std::size_t> SearchedRows::count() {
  bool changed = false;
  const std::optional<std::size_t> all = countAll(changed);
  if (!all) return std::nullopt;
  all_ = *all;
  if (key_.empty()) return all_;
  if (changed) matches_.reset();
  if (!matches_) {
    std::vector<std::size_t> matches;
    for (std::size_t at = 0; at < all_; ++at) {
      const std::optional<std::vector<std::string>> texts = searchedAt(at);
      if (!texts) return std::nullopt;
      for (const std::string& text : *texts) {
        if (searchKey(text).find(key_) != std::string::npos) {
          matches.push_back(at);
          break;
        }
      }
    }
    // Kept only after a full pass: a row that cannot be read leaves none, and the next count
    // starts over.
    matches_ = std::move(matches);
  }
  return matches_->size();
}

std::optional<RowValues> SearchedRows::rows(std::size_t first, std::size_t count) {
  if (!key_.empty() && !matches_ && !SearchedRows::count()) return std::nullopt;
  const std::size_t end = key_.empty() ? all_ : matches_->size();
  RowValues rows;
  for (std::size_t at = first; at < end && at < first + count; ++at) {
    // With matches 2, 5 and 9, first 1 and count 2 read rows 5 and 9 of the list.
    std::optional<std::vector<std::string>> row = rowAt(key_.empty() ? at : (*matches_)[at]);
    if (!row) return std::nullopt;
    rows.push_back(std::move(*row));
  }
  return rows;
}

std::optional<std::size_t> SearchedRows::search(std::string_view typed) {
  typed_ = typed;
  key_ = searchKey(typed);
  matches_.reset();
  return count();
}

}  // namespace hotel
