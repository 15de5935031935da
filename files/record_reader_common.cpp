#include <algorithm>

#include "files/record_reader.h"

namespace hotel {

std::size_t RecordReader::count() const {
  if (fd_ < 0 || recordSize_ == 0) return 0;
  const unsigned long long records = fileSize() / recordSize_;
  return static_cast<std::size_t>(std::min<unsigned long long>(records, static_cast<std::size_t>(-1)));
}

std::optional<std::string> RecordReader::read(std::size_t first, std::size_t count) const {
  const std::size_t records = this->count();
  if (first >= records || count == 0) return std::string();
  // A run never holds more bytes than memory can.
  count = std::min({count, records - first, static_cast<std::size_t>(-1) / recordSize_});
  const auto offset = static_cast<unsigned long long>(first) * recordSize_;
  std::string bytes(count * recordSize_, '\0');
  std::size_t done = 0;
  // One read; a short one only goes on from where it stopped.
  while (done < bytes.size()) {
    const long long n = readOnce(offset + done, bytes.data() + done, bytes.size() - done);
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  // The file may have been cut meanwhile: only whole records count.
  bytes.resize(done / recordSize_ * recordSize_);
  return bytes;
}

}  // namespace hotel
