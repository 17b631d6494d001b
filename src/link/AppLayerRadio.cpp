// The layer's link to the radio object.

#include "link/AppLayer.h"

bool TES_AppLayer::SendToRadio(const uint8_t*, size_t) { return false; }

void TES_AppLayer::HookIntoRadio(bool) {}
