#include "files/counters.h"

#include <fcntl.h>
#include <unistd.h>

#include "files/atomic_file.h"
#include "files/decimal.h"

namespace hotel::HotelCounters {

namespace {

bool openableForWriting(const char* name) {
  const int fd = ::open(name, O_WRONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

std::int32_t readCapacity() { return leadingInteger(readSmallFile(kCapacityFile)); }

std::int32_t readUnregistered() { return leadingInteger(readSmallFile(kUnregisteredFile)); }

bool writeCapacity(std::int32_t capacity) { return replaceFile(kCapacityFile, decimalText(capacity)); }

bool writeUnregistered(std::int32_t unregistered) {
  return replaceFile(kUnregisteredFile, decimalText(unregistered));
}

bool present() { return openableForWriting(kUnregisteredFile) && openableForWriting(kCapacityFile); }

bool writeInitial(std::string_view token) {
  return replaceFile(kUnregisteredFile, token) && replaceFile(kCapacityFile, token);
}

}  // namespace hotel::HotelCounters
