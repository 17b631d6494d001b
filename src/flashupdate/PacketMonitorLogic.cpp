/*
 * Feeds the packet monitor from the bootloader client. Register and Withdraw attach and detach the
 * monitor window on FlashProg. HandleMessage turns FlashProg's sent, received and timeout notices
 * into monitor lines, and drops them while the monitor is paused. For a frame, wParam picks which
 * frame FlashProg reads back and lParam carries its length.
 */
#include "flashupdate/PacketMonitorLogic.h"

#include <algorithm>
#include <vector>

#include "flashupdate/FlashMessages.h"

namespace flashupdate {

radiolink::ByteMonitorStyle FlashToolByteMonitorStyle() {
  return radiolink::ByteMonitorStyle{kWmFlashSerialMonitor, 1000, true};
}

BootloaderMonitorLogic::BootloaderMonitorLogic(FlashProg& prog, LineSink addLine, ClearSink clearMemo)
    : MonitorLogic(std::move(addLine), std::move(clearMemo)), prog_(prog) {}

void BootloaderMonitorLogic::Register(platform::MessageTarget* window) { prog_.SetMonitorWindow(window); }

void BootloaderMonitorLogic::Withdraw() { prog_.ClearMonitorWindow(); }

bool BootloaderMonitorLogic::HandleMessage(const platform::Message& message) {
  switch (message.id) {
    case WM_FLASHPROG_RECEIVED:
    case WM_FLASHPROG_SENT: {
      if (Paused()) return true;
      const bool sent = message.id == WM_FLASHPROG_SENT;
      // A negative lParam counts as length 0. At most one history slot of bytes is copied, but the
      // line still reports the full length: if lParam exceeds kHistorySlotBytes, only
      // kHistorySlotBytes bytes are shown.
      const size_t length = static_cast<size_t>(std::max<intptr_t>(message.lParam, 0));
      const size_t kept = std::min(length, FlashProg::kHistorySlotBytes);
      std::vector<uint8_t> frame(kept);
      const bool read = sent ? prog_.ReadSentFrame(frame.data(), kept, message.wParam)
                             : prog_.ReadReceivedFrame(frame.data(), kept, message.wParam);
      // No line is added when FlashProg can no longer read the frame back.
      if (read) AddLine(radiolink::PacketMonitorFrameLine(StampOf(message), sent, length, frame.data(), kept));
      return true;
    }
    case WM_FLASHPROG_TIMEOUT: {
      if (Paused()) return true;
      // wParam 1 is a time-out and 2 a NACK; any other code is shown as unknown.
      const char* text = message.wParam == 1 ? "* timeout *" : message.wParam == 2 ? "* NACK *" : "unknown";
      AddLine(radiolink::PacketMonitorEventLine(StampOf(message), text));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace flashupdate
