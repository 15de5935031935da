/*
 * Measures a record file with look, then serves whole records from it by position over the same
 * handle. The count that look sets bounds read and scan, so look comes first: before it, or after
 * a failed one, both succeed and bring nothing. A failed call leaves its reason in failure_.
 */
#include "files/record_reader.h"

#include <algorithm>
#include <cerrno>

#include "files/step_failure.h"

namespace hotel {

namespace {

constexpr std::size_t kRunBytes = 64 * 1024;

}  // namespace

RecordReader::~RecordReader() {
  if (open_) fileLayer().close(handle_);
}

bool RecordReader::failed(int error) {
  failure_ = failureOf(error);
  return false;
}

bool RecordReader::look() {
  FileLayer& layer = fileLayer();
  count_ = 0;
  identity_ = {};
  if (!open_) {
    const int opened = layer.open(file_.name, OpenMode::read, 0, handle_);
    if (opened == ENOENT) return true;
    if (opened != 0) return failed(opened);
    open_ = true;
  }
  FileStatus status;
  if (const int stated = layer.status(handle_, status)) return failed(stated);
  if (!status.regular) {
    failure_ = StepFailure::notRegularFile;
    return false;
  }
  // A list is no more read for minutes than a step is: past the most
  // records, the file is refused.
  if (status.size / file_.recordSize > kMostRecords) {
    failure_ = StepFailure::tooLarge;
    return false;
  }
  // The division drops a trailing piece: 250 bytes of 100-byte records count as 2.
  count_ = static_cast<std::size_t>(status.size / file_.recordSize);
  identity_ = status.identity;
  return true;
}

bool RecordReader::read(std::size_t first, std::size_t count, std::string& bytes) {
  bytes.clear();
  if (first >= count_ || count == 0) return true;
  count = std::min(count, count_ - first);
  // Widened before multiplying, so a far offset does not wrap where size_t has 32 bits.
  const int result = fileLayer().read(handle_, std::uint64_t{first} * file_.recordSize, count * file_.recordSize, bytes);
  if (result != 0) return failed(result);
  // The file may have been cut meanwhile: only whole records count.
  bytes.resize(bytes.size() / file_.recordSize * file_.recordSize);
  return true;
}

bool RecordReader::scan(const std::function<void(std::size_t index, std::string_view record)>& each) {
  // Rounded up to whole records: at 100 bytes each, 656 records, or 65600 bytes.
  const std::size_t run = (kRunBytes + file_.recordSize - 1) / file_.recordSize;
  std::string bytes;
  for (std::size_t first = 0; first < count_; first += run) {
    if (!read(first, run, bytes)) return false;
    const std::string_view records(bytes);
    for (std::size_t at = 0; at < records.size(); at += file_.recordSize) {
      each(first + at / file_.recordSize, records.substr(at, file_.recordSize));
    }
    // A short run is the last one, or the file was cut: going on would leave a gap in the indexes.
    if (bytes.size() < run * file_.recordSize) break;
  }
  return true;
}

}  // namespace hotel
