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
  return message.lParam > 0 ? static_cast<size_t>(message.lParam) : 0;
}

}  // namespace

MonitorLogic::MonitorLogic(LineSink addLine, ClearSink clearMemo)
    : addLine_(std::move(addLine)), clearMemo_(std::move(clearMemo)) {}

void MonitorLogic::Show(platform::MessageTarget* window) {
  if (clearMemo_) clearMemo_();
  Register(window);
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
  paused_ = true;
}

// --- byte monitor ---

ByteMonitorLogic::ByteMonitorLogic(SerialPort* port, LineSink addLine, ClearSink clearMemo,
                                   const ByteMonitorStyle& style)
    : MonitorLogic(std::move(addLine), std::move(clearMemo)), port_(port), style_(style) {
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
  if (port_ == nullptr) return true;
  switch (message.wParam) {
    case kSerialMonitorReceived:
    case kSerialMonitorSent: {
      const bool sent = message.wParam == kSerialMonitorSent;
      std::array<uint8_t, kMaxBytesPerMessage> bytes{};
      // Taken even while paused, so the queue does not fill with old traffic.
      const int taken = sent ? port_->ReadMonitorTx(bytes.data(), style_.maxBytesPerMessage)
                             : port_->ReadMonitorRx(bytes.data(), style_.maxBytesPerMessage);
      const size_t count = static_cast<size_t>(std::max(taken, 0));
      if (Paused()) break;
      if (!style_.portStateLines) {
        AddLine(ByteMonitorTrafficLine(StampOf(message), sent, bytes.data(), count, message.lParam));
      } else if (count > 0) {
        AddLine(ByteMonitorChunkLine(StampOf(message), sent, bytes.data(), count, decodeAscii_));
      }
      break;
    }
    case kSerialMonitorBaudRate:
      if (style_.portStateLines) {
        const std::string line = ByteMonitorPortStateLine(message.lParam);
        if (!line.empty()) AddLine(line);
      } else if (!Paused()) {
        AddLine(ByteMonitorRateLine(StampOf(message), message.lParam));
      }
      break;
    default:
      break;
  }
  return true;
}

// --- ZYL-II packet monitor ---

ZylIIMonitorLogic::ZylIIMonitorLogic(zylII_Protocol* protocol, LineSink addLine, ClearSink clearMemo)
    : MonitorLogic(std::move(addLine), std::move(clearMemo)), protocol_(protocol) {}

void ZylIIMonitorLogic::Register(platform::MessageTarget* window) {
  if (protocol_) protocol_->set_monitor_window(window);
}

void ZylIIMonitorLogic::Withdraw() {
  if (protocol_) protocol_->clear_monitor_window();
}

void ZylIIMonitorLogic::AddFrame(bool sent, const platform::Message& message) {
  if (Paused() || protocol_ == nullptr) return;
  std::array<uint8_t, zylII_Protocol::kMonitorEntryBytes> bytes{};
  const size_t length = FrameLength(message);
  const size_t kept = std::min(length, bytes.size());
  const unsigned slot = static_cast<unsigned>(std::min<uintptr_t>(message.wParam, zylII_Protocol::kMonitorSlots));
  const bool copied = sent ? protocol_->get_tx_monitor_entry(bytes.data(), kept, slot)
                           : protocol_->get_rx_monitor_entry(bytes.data(), kept, slot);
  if (copied) AddLine(PacketMonitorFrameLine(StampOf(message), sent, length, bytes.data(), kept));
}

bool ZylIIMonitorLogic::HandleMessage(const platform::Message& message) {
  switch (message.id) {
    case WM_ZYLII_MONITOR_RX:
      AddFrame(false, message);
      return true;
    case WM_ZYLII_MONITOR_TX:
      AddFrame(true, message);
      return true;
    case WM_ZYLII_MONITOR_EVENT:
      if (!Paused()) AddLine(PacketMonitorEventLine(StampOf(message), ZylIIMonitorEventText(message.wParam)));
      return true;
    default:
      return false;
  }
}

// --- ZYL-I packet monitor ---

ZylIMonitorLogic::ZylIMonitorLogic(zylI_Protocol* protocol, LineSink addLine, ClearSink clearMemo)
    : MonitorLogic(std::move(addLine), std::move(clearMemo)), protocol_(protocol) {}

void ZylIMonitorLogic::Register(platform::MessageTarget* window) {
  if (protocol_) protocol_->SetMonitorWindow(window);
}

void ZylIMonitorLogic::Withdraw() {
  if (protocol_) protocol_->ClearMonitorWindow();
}

void ZylIMonitorLogic::AddFrame(bool sent, const platform::Message& message) {
  if (protocol_ == nullptr) return;
  std::array<uint8_t, zylI_Protocol::kMonitorEntryBytes> bytes{};
  const size_t length = FrameLength(message);
  const size_t kept = std::min(length, bytes.size());
  const unsigned slot = static_cast<unsigned>(std::min<uintptr_t>(message.wParam, zylI_Protocol::kMonitorSlots));
  // Copied even while paused, and then dropped.
  const bool copied = sent ? protocol_->GetTxMonitorEntry(bytes.data(), kept, slot)
                           : protocol_->GetRxMonitorEntry(bytes.data(), kept, slot);
  if (copied && !Paused()) AddLine(PacketMonitorFrameLine(StampOf(message), sent, length, bytes.data(), kept));
}

bool ZylIMonitorLogic::HandleMessage(const platform::Message& message) {
  switch (message.id) {
    case WM_ZYLI_MONITOR_RX:
      AddFrame(false, message);
      return true;
    case WM_ZYLI_MONITOR_TX:
      AddFrame(true, message);
      return true;
    case WM_ZYLI_MONITOR_EVENT:
      AddLine(PacketMonitorEventLine(StampOf(message), ZylIMonitorEventText(message.wParam)));
      return true;
    default:
      return false;
  }
}

}  // namespace radiolink
