// The layer's link to the radio object: messages go out as the radio's
// application-packet command; received packets come in through the radio's
// hand-over on the ZYL-II receive thread, which then sets PacketEvent.

#include "link/AppLayer.h"
#include "link/Radio.h"

bool TES_AppLayer::SendToRadio(const uint8_t* bytes, size_t count) {
  return radio_ != nullptr && radio_->SendAppPacket(bytes, count);
}

void TES_AppLayer::HookIntoRadio(bool hook) {
  if (radio_ == nullptr) return;
  if (hook) {
    radio_->SetAppPacketHandler([this](const TPacket& packet) { QueuePacket(packet); });
    radio_->SetAppPacketEvent(&PacketEvent);
  } else {
    // Once these return, the receive thread no longer reaches the layer.
    radio_->SetAppPacketEvent(nullptr);
    radio_->SetAppPacketHandler({});
  }
}
