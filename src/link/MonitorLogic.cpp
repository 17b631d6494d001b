/*
 * Carries the state shared by every monitor, plus its two kinds. The byte monitor pulls chunks
 * from the serial port's monitor queues. The packet monitors are templated over a link struct that
 * supplies the message ids, the ring accessors and the paused behaviour for each protocol. Show
 * registers the window and runs, Start and Pause toggle paused_, and Close withdraws.
 * HandleMessage is fed every window message and claims only its own. Pausing suppresses lines;
 * each monitor chooses whether queued traffic is still drained while paused.
 */
#include "link/MonitorLogic.h"

#include <algorithm>
#include <array>

#include "link/SerialPort.h"
#include "link/ZylIIProtocol.h"
#include "link/ZylIProtocol.h"

namespace radiolink {

namespace {

// The posted length says how long the frame was; the ring keeps at most one
// entry of it, so only that much is copied out.
size_t FrameLength(const platform::Message& message) {
  // A zero or negative lParam gives length 0, so no bytes are copied.
  return message.lParam > 0 ? static_cast<size_t>(message.lParam) : 0;
}

}  // namespace

MonitorLogic::MonitorLogic(LineSink addLine, ClearSink clearMemo)
    : addLine_(std::move(addLine)), clearMemo_(std::move(clearMemo)) {}

void MonitorLogic::Show(platform::MessageTarget* window) {
  if (clearMemo_) clearMemo_();
  Register(window);
  // registered_ tells Close whether to withdraw, so closing a monitor that was never shown
  // withdraws nothing.
  registered_ = true;
  paused_ = false;
  AddLine(StateLine(kMonitorRunningLine));
}

void MonitorLogic::Start() {
  if (!paused_) return;
  paused_ = false;
  AddLine(StateLine(kMonitorRunningLine));
}

void MonitorLogic::Pause() {
  if (paused_) return;
  paused_ = true;
  AddLine(StateLine(kMonitorPausedLine));
}

void MonitorLogic::Close() {
  if (registered_) Withdraw();
  registered_ = false;
  // Close leaves paused_ true, so a later Start adds the running line but does not register again;
  // only Show registers.
  paused_ = true;
}

// --- byte monitor ---

ByteMonitorLogic::ByteMonitorLogic(SerialPort* port, LineSink addLine, ClearSink clearMemo,
                                   const ByteMonitorStyle& style)
    : MonitorLogic(std::move(addLine), std::move(clearMemo)), port_(port), style_(style) {
  // The copy buffer below holds kMaxBytesPerMessage bytes, so the limit is clamped to 1..1000: a
  // style asking 5000 takes at most 1000, and one asking 0 takes 1.
  style_.maxBytesPerMessage = std::clamp(style_.maxBytesPerMessage, 1, kMaxBytesPerMessage);
}

void ByteMonitorLogic::Register(platform::MessageTarget* window) {
  if (port_) port_->SetMonitorWindow(window, style_.messageId);
}

void ByteMonitorLogic::Withdraw() {
  if (port_) port_->ClearMonitorWindow();
}

bool ByteMonitorLogic::HandleMessage(const platform::Message& message) {
  if (message.id != style_.messageId) return false;
  // Without a port the message is still claimed as this monitor's, but nothing is read.
  if (port_ == nullptr) return true;
  switch (message.wParam) {
    case kSerialMonitorReceived:
    case kSerialMonitorSent: {
      const bool sent = message.wParam == kSerialMonitorSent;
      std::array<uint8_t, kMaxBytesPerMessage> bytes{};
      // Taken even while paused, so the queue does not fill with old traffic.
      const int taken = sent ? port_->ReadMonitorTx(bytes.data(), style_.maxBytesPerMessage)
                             : port_->ReadMonitorRx(bytes.data(), style_.maxBytesPerMessage);
      // A negative count from the port is treated as none.
      const size_t count = static_cast<size_t>(std::max(taken, 0));
      if (Paused()) break;
      // In the plain style every message gives a line, even with zero bytes taken, showing the
      // count taken against the count posted in lParam. The port-state style drops empty chunks.
      if (!style_.portStateLines) {
        AddLine(ByteMonitorTrafficLine(StampOf(message), sent, bytes.data(), count, message.lParam));
      } else if (count > 0) {
        AddLine(ByteMonitorChunkLine(StampOf(message), sent, bytes.data(), count, decodeAscii_));
      }
      break;
    }
    case kSerialMonitorBaudRate:
      // Port-state lines are added even while paused. Here lParam is the state code, and an
      // unknown code gives an empty line that is dropped.
      if (style_.portStateLines) {
        const std::string line = ByteMonitorPortStateLine(message.lParam);
        if (!line.empty()) AddLine(line);
      } else if (!Paused()) {
        // In the other style, lParam is the new rate.
        AddLine(ByteMonitorRateLine(StampOf(message), message.lParam));
      }
      break;
    default:
      break;
  }
  // Unknown wParam values are still claimed, since the message id matched.
  return true;
}

// --- packet monitors ---

struct ZylIIMonitorLink {
  static constexpr unsigned kRxMessage = WM_ZYLII_MONITOR_RX;
  static constexpr unsigned kTxMessage = WM_ZYLII_MONITOR_TX;
  static constexpr unsigned kEventMessage = WM_ZYLII_MONITOR_EVENT;
  // Paused, the ring is left alone and the notices are dropped.
  static constexpr bool kCopiesWhilePaused = false;
  static constexpr bool kEventsWhilePaused = false;

  static void Register(zylII_Protocol& protocol, platform::MessageTarget* window) {
    protocol.set_monitor_window(window);
  }
  static void Withdraw(zylII_Protocol& protocol) { protocol.clear_monitor_window(); }
  static bool Copy(zylII_Protocol& protocol, bool sent, uint8_t* bytes, size_t kept, unsigned slot) {
    return sent ? protocol.get_tx_monitor_entry(bytes, kept, slot) : protocol.get_rx_monitor_entry(bytes, kept, slot);
  }
  static std::string EventText(uintptr_t event) { return ZylIIMonitorEventText(event); }
};

struct ZylIMonitorLink {
  static constexpr unsigned kRxMessage = WM_ZYLI_MONITOR_RX;
  static constexpr unsigned kTxMessage = WM_ZYLI_MONITOR_TX;
  static constexpr unsigned kEventMessage = WM_ZYLI_MONITOR_EVENT;
  // Paused, frames are still copied out of the ring and then dropped; the
  // notices are shown regardless.
  static constexpr bool kCopiesWhilePaused = true;
  static constexpr bool kEventsWhilePaused = true;

  static void Register(zylI_Protocol& protocol, platform::MessageTarget* window) { protocol.SetMonitorWindow(window); }
  static void Withdraw(zylI_Protocol& protocol) { protocol.ClearMonitorWindow(); }
  static bool Copy(zylI_Protocol& protocol, bool sent, uint8_t* bytes, size_t kept, unsigned slot) {
    return sent ? protocol.GetTxMonitorEntry(bytes, kept, slot) : protocol.GetRxMonitorEntry(bytes, kept, slot);
  }
  static std::string EventText(uintptr_t event) { return ZylIMonitorEventText(event); }
};

template <class Link, class Protocol>
PacketMonitorLogic<Link, Protocol>::PacketMonitorLogic(Protocol* protocol, LineSink addLine, ClearSink clearMemo)
    : MonitorLogic(std::move(addLine), std::move(clearMemo)), protocol_(protocol) {}

template <class Link, class Protocol>
void PacketMonitorLogic<Link, Protocol>::Register(platform::MessageTarget* window) {
  if (protocol_) Link::Register(*protocol_, window);
}

template <class Link, class Protocol>
void PacketMonitorLogic<Link, Protocol>::Withdraw() {
  if (protocol_) Link::Withdraw(*protocol_);
}

template <class Link, class Protocol>
void PacketMonitorLogic<Link, Protocol>::AddFrame(bool sent, const platform::Message& message) {
  // When paused and not copying, the frame stays in the ring.
  if (protocol_ == nullptr || (Paused() && !Link::kCopiesWhilePaused)) return;
  std::array<uint8_t, Protocol::kMonitorEntryBytes> bytes{};
  const size_t length = FrameLength(message);
  // kept is the frame length capped at one ring entry. If entries held 256 bytes, a 300-byte frame
  // would copy 256 while the line still says 300.
  const size_t kept = std::min(length, bytes.size());
  // wParam carries the slot, which is capped at kMonitorSlots before it goes to the protocol.
  const unsigned slot = static_cast<unsigned>(std::min<uintptr_t>(message.wParam, Protocol::kMonitorSlots));
  const bool copied = Link::Copy(*protocol_, sent, bytes.data(), kept, slot);
  // A failed copy adds no line, and a frame copied while paused is dropped here.
  if (copied && !Paused()) AddLine(PacketMonitorFrameLine(StampOf(message), sent, length, bytes.data(), kept));
}

template <class Link, class Protocol>
bool PacketMonitorLogic<Link, Protocol>::HandleMessage(const platform::Message& message) {
  switch (message.id) {
    case Link::kRxMessage:
      AddFrame(false, message);
      return true;
    case Link::kTxMessage:
      AddFrame(true, message);
      return true;
    case Link::kEventMessage:
      // The link decides whether notices show while paused.
      if (Link::kEventsWhilePaused || !Paused()) {
        AddLine(PacketMonitorEventLine(StampOf(message), Link::EventText(message.wParam)));
      }
      return true;
    default:
      return false;
  }
}

// These explicit instantiations match the extern declarations in the header, so the template
// members are compiled only here.
template class PacketMonitorLogic<ZylIIMonitorLink, zylII_Protocol>;
template class PacketMonitorLogic<ZylIMonitorLink, zylI_Protocol>;

}  // namespace radiolink
