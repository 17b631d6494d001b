#pragma once
// What the three traffic monitors do, without their windows: registering
// with the source of the traffic when shown, turning the source's posted
// messages into lines while running, and withdrawing when closed. The
// windows hand every message of their message target to HandleMessage on
// the GUI thread; the copy out of the source's queue or ring happens there.

#include <cstdint>
#include <functional>
#include <string>

#include "link/MonitorText.h"
#include "link/SerialPort.h"
#include "platform/Messages.h"

class SerialPort;
class zylII_Protocol;
class zylI_Protocol;

// Handled by the packet monitors although nothing in the programs posts them.
constexpr unsigned WM_ZYLII_MONITOR_TX = 2039;    // slot, frame length
constexpr unsigned WM_ZYLI_MONITOR_EVENT = 2037;  // event kind

namespace radiolink {

class MonitorLogic {
 public:
  using LineSink = std::function<void(const std::string& line)>;
  using ClearSink = std::function<void()>;
  using Clock = std::function<MonitorTime()>;

  MonitorLogic(LineSink addLine, ClearSink clearMemo);
  virtual ~MonitorLogic() = default;
  MonitorLogic(const MonitorLogic&) = delete;
  MonitorLogic& operator=(const MonitorLogic&) = delete;

  // The local clock unless replaced.
  void SetClock(Clock clock) { clock_ = std::move(clock); }

  // Empties the memo, registers `window` with the source, runs and says so.
  void Show(platform::MessageTarget* window);
  // The start and pause buttons: each acts only in the state it changes.
  void Start();
  void Pause();
  // Closing the window by any means: withdraws the registration and pauses.
  void Close();

  // True when the message is one of this monitor's.
  virtual bool HandleMessage(const platform::Message& message) = 0;

  bool Paused() const { return paused_; }
  bool Registered() const { return registered_; }

 protected:
  virtual void Register(platform::MessageTarget* window) = 0;
  virtual void Withdraw() = 0;
  // The running and paused lines; the packet monitors stamp them.
  virtual std::string StateLine(const char* text) { return text; }

  void AddLine(const std::string& line) {
    if (addLine_) addLine_(line);
  }
  MonitorTime Now() const { return clock_ ? clock_() : LocalMonitorTime(); }
  // The time of the traffic a message reports: when it was posted (a
  // replaced clock, in tests, stands in for every time).
  MonitorTime StampOf(const platform::Message& message) const {
    if (clock_ || message.posted == std::chrono::system_clock::time_point{}) return Now();
    return LocalMonitorTime(message.posted);
  }

 private:
  LineSink addLine_;
  ClearSink clearMemo_;
  Clock clock_;
  bool paused_ = true;
  bool registered_ = false;
};

// How one program's byte monitor differs: the message its port posts, the
// bytes taken for one message, and whether the port reports its state
// (opened, closed, rate changed; shown even while paused, with chunk lines
// that carry the bytes taken and may decode them) or its new rate.
struct ByteMonitorStyle {
  unsigned messageId = WM_SERIAL_MONITOR;
  int maxBytesPerMessage = 512;
  bool portStateLines = false;
};

// Raw chunks as the serial port receives and sends them, and rate changes.
class ByteMonitorLogic : public MonitorLogic {
 public:
  // Bytes taken from the port's monitor queue for one message, at most.
  static constexpr int kMaxBytesPerMessage = 1000;

  ByteMonitorLogic(SerialPort* port, LineSink addLine, ClearSink clearMemo, const ByteMonitorStyle& style = {});
  bool HandleMessage(const platform::Message& message) override;
  // "Decode ASCII" of the port-state style.
  void SetDecodeAscii(bool decode) { decodeAscii_ = decode; }

 protected:
  void Register(platform::MessageTarget* window) override;
  void Withdraw() override;

 private:
  SerialPort* port_;
  ByteMonitorStyle style_;
  bool decodeAscii_ = false;
};

// The link-specific half of a packet monitor (the messages, the ring's
// accessors and what goes on while paused); defined beside the logic.
struct ZylIIMonitorLink;
struct ZylIMonitorLink;

// Frames copied out of a protocol's monitor ring, and its notices.
template <class Link, class Protocol>
class PacketMonitorLogic : public MonitorLogic {
 public:
  PacketMonitorLogic(Protocol* protocol, LineSink addLine, ClearSink clearMemo);
  bool HandleMessage(const platform::Message& message) override;

 protected:
  void Register(platform::MessageTarget* window) override;
  void Withdraw() override;
  std::string StateLine(const char* text) override { return MonitorStamp(Now()) + text; }

 private:
  void AddFrame(bool sent, const platform::Message& message);
  Protocol* protocol_;
};

// Received ZYL-II frames and the link's time-out and NACK notices.
using ZylIIMonitorLogic = PacketMonitorLogic<ZylIIMonitorLink, zylII_Protocol>;
// Received ZYL-I frames and the acknowledgements sent.
using ZylIMonitorLogic = PacketMonitorLogic<ZylIMonitorLink, zylI_Protocol>;

extern template class PacketMonitorLogic<ZylIIMonitorLink, zylII_Protocol>;
extern template class PacketMonitorLogic<ZylIMonitorLink, zylI_Protocol>;

}  // namespace radiolink
