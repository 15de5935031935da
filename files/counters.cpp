#include "files/counters.h"

#include "files/atomic_file.h"
#include "files/decimal.h"

namespace hotel::HotelCounters {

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
