/*
 * Hands out the one file layer in use, the system's until another is put in its place.
 */
#include "files/file_layer.h"

namespace hotel {

FileLayer& systemFileLayer();

namespace {
FileLayer* chosen = nullptr;
}

FileLayer& fileLayer() { return chosen != nullptr ? *chosen : systemFileLayer(); }

void useFileLayer(FileLayer* layer) { chosen = layer; }

}  // namespace hotel
