#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/notice_screen.h"
#include "files/fixed_record.h"
#include "files/register_step.h"

namespace hotel::Chooser {

// The record the clerk picked: its bytes then, by which a step finds it
// again with its key.
struct Chosen {
  std::string bytes;
};

// A record picked on a list by its key, typed as the answer.
struct Choice {
  const RecordFile& file;
  // The field the answer is, as the file stores it.
  FieldSpan key;
  // The record an answer means, read in a locked view.
  std::function<std::optional<std::size_t>(RegisterView&, std::string_view key)> lookup;
  // The list and its question: the answer, or nothing when the clerk gave
  // up or the list could not be read (it said why).
  std::function<std::optional<std::string>(Console&)> ask;
  const Notice& noRecord;  // the file holds none
  const Notice& noMatch;   // no record is the answer's
};

// The list, then the record the answer means. With no record at all, no
// record of the answer or a register that cannot be read, shows the notice
// and gives nothing; giving up gives nothing too. `also` reads more in the
// same view, the record found.
std::optional<Chosen> choose(Console& console, const Choice& choice,
                             const std::function<void(RegisterView&, const Chosen&)>& also = {});

// Where the record is now, found again by its key as the first record of
// that key, when it is still as it was chosen: another desk may have
// changed or removed it meanwhile, or moved it up by removing a record
// before it.
std::optional<std::size_t> foundAgain(RegisterView& view, const Choice& choice, const Chosen& chosen);

}  // namespace hotel::Chooser
