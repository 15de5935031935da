#include "files/counters.h"

#include "files/file_layer.h"

namespace hotel::HotelCounters {

namespace {

bool openableForWriting(const char* name) {
  FileLayer& layer = fileLayer();
  FileHandle handle = 0;
  if (layer.open(name, OpenMode::write, 0, handle) != 0) return false;
  layer.close(handle);
  return true;
}

}  // namespace

bool present() { return openableForWriting(kUnregisteredFile) && openableForWriting(kCapacityFile); }

}  // namespace hotel::HotelCounters
