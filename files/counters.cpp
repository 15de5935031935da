/*
 * Tells whether the hotel's two number files exist and can be written, by opening each for writing
 * and closing it at once.
 */
#include "files/counters.h"

#include <cerrno>

#include "files/file_layer.h"

namespace hotel::HotelCounters {

namespace {

// 0, or why the file cannot be opened for writing.
int openForWriting(const char* name) {
  FileLayer& layer = fileLayer();
  FileHandle handle = 0;
  const int opened = layer.open(name, OpenMode::write, 0, handle);
  if (opened == 0) layer.close(handle);
  return opened;
}

}  // namespace

Found present() {
  const int errors[] = {openForWriting(kUnregisteredFile), openForWriting(kCapacityFile)};
  // A missing file outranks an unusable one: EACCES on the first and ENOENT on the second still
  // give missing.
  for (const int error : errors) {
    if (error == ENOENT) return {Presence::missing};
  }
  for (const int error : errors) {
    if (error != 0) return {Presence::unusable, failureOf(error)};
  }
  return {Presence::setUp};
}

}  // namespace hotel::HotelCounters
