#pragma once
// ZYL-II: the framing of every command the program sends to a radio. A
// request is framed and written through the serial port; the receive thread
// unframes what the radio sends and routes each frame: application packets
// (first byte 0x12) to the application layer's handler, the radio's status
// reports to an optional hook, everything else to the reply queue that
// send_and_wait takes its reply from.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <thread>

#include "link/SerialPort.h"
#include "link/TPacket.h"
#include "link/ZylIIFraming.h"
#include "platform/Event.h"
#include "platform/Messages.h"

// A request or reply: the payload length, then the payload (command first).
struct ZYL_PACKET_STRUCT_TAG {
  uint32_t length = 0;
  uint8_t data[512] = {};
};
using ZYL_PACKET_STRUCT = ZYL_PACKET_STRUCT_TAG;

constexpr unsigned WM_ZYLII_MONITOR_RX = 2038;     // slot, frame length
constexpr unsigned WM_ZYLII_MONITOR_EVENT = 2040;  // event kind, 0
enum ZylIIMonitorEvent : uintptr_t {
  kZylIIEventTimeout = 1,
  kZylIIEventNack = 2,
};

class zylII_Protocol {
 public:
  static constexpr int kMonitorSlots = 32;
  static constexpr size_t kMonitorEntryBytes = 512;
  // Unclaimed frames kept for the next request; older ones give way.
  static constexpr size_t kMaxQueuedReplies = 64;

  // Accepts or refuses a reply whose command matched (the command layer
  // checks what the reply echoes, such as an address). Refused replies are
  // dropped and the wait goes on.
  using ReplyFilter = std::function<bool(const ZYL_PACKET_STRUCT& reply)>;
  // Receives each application packet on the receive thread.
  using AppPacketHandler = std::function<void(const TPacket& packet)>;
  // (0, word, flag, value) of each status report, on the receive thread.
  using StatusReportHook = std::function<void(int kind, unsigned word, int flag, double value)>;

  explicit zylII_Protocol(SerialPort& port);
  ~zylII_Protocol();
  zylII_Protocol(const zylII_Protocol&) = delete;
  zylII_Protocol& operator=(const zylII_Protocol&) = delete;

  // Ends the receive thread and waits for it.
  bool stop();

  // Sends the request (bit 7 set on its command, except 0x35) and, when a
  // reply block is given and timeoutMs is above 0, waits up to timeoutMs for
  // a matching reply that `accept` (when given) agrees to. The reply queue
  // is emptied before the request goes out, so nothing received earlier is
  // taken as its reply. A negative acknowledgement ends the wait (false).
  bool send_and_wait(const ZYL_PACKET_STRUCT& request, ZYL_PACKET_STRUCT* reply, int timeoutMs,
                     const ReplyFilter& accept = {});

  // The frame of `count` payload bytes; 0 when it cannot be built.
  static size_t build_frame(std::span<uint8_t> out, const uint8_t* payload, size_t count) {
    return radiolink::zyl2::BuildFrame(out, payload, count);
  }
  static bool is_app_packet(const uint8_t* frame, size_t length) {
    return length > 0 && frame[0] == radiolink::zyl2::kAppPacketCommand;
  }

  enum class Match { No, Yes, Nack };
  // Whether a received frame answers a request whose command byte (as sent)
  // is `requestCommand`. A negative acknowledgement is reported to the monitor.
  Match match_reply(const uint8_t* frame, size_t length, uint8_t requestCommand);

  // The partner (the ZYL-I object's history-reset event), set after every
  // received frame. The hooks and events below are used on the receive
  // thread; once a setter returns the old one is no longer touched, so an
  // owner unlinks (passes null) before its event or callback goes.
  void set_partner_event(platform::Event* event);
  // Set after each application packet was handed on.
  void set_packet_event(platform::Event* event);
  void set_app_packet_handler(AppPacketHandler handler);
  void set_status_report_hook(StatusReportHook hook);
  // Given to the ZYL-I object, which sets it after each of its frames.
  platform::Event* zylI_activity_event() { return &zylIActivity_; }

  // After clear_monitor_window returns, nothing more is posted to the window.
  bool set_monitor_window(platform::MessageTarget* window);
  bool clear_monitor_window();
  // Copies `length` bytes (at most one entry) of a monitor ring slot.
  bool get_rx_monitor_entry(uint8_t* buffer, size_t length, unsigned slot);
  bool get_tx_monitor_entry(uint8_t* buffer, size_t length, unsigned slot);

 private:
  void ReceiveLoop();
  // Under parserLock_: takes one chunk from the listener queue and routes
  // the frames it completes. Returns the number of bytes taken.
  int FeedChunkLocked();
  // `mayAnswer` is false for a frame that was already arriving when the
  // current request went out: it is routed, but never taken as a reply.
  void RouteFrame(const uint8_t* frame, size_t length, bool mayAnswer);
  void RecordReceived(const uint8_t* frame, size_t length);
  void reset_parser();
  bool wait_reply(ZYL_PACKET_STRUCT& reply, int timeoutMs, uint8_t requestCommand, const ReplyFilter& accept);
  void Notify(uintptr_t kind);

  SerialPort& port_;
  int listenerIndex_ = -1;

  // The parser belongs to the receive thread, which reads the listener queue
  // and parses under this lock. send_and_wait takes it too, so its reset
  // never lands in the middle of a frame being completed, and no chunk read
  // before the request can be parsed after the reply queue was emptied.
  std::mutex parserLock_;
  radiolink::zyl2::FrameParser parser_;
  // A frame was part-way in when the current request went out (parserLock_).
  bool frameBeforeRequest_ = false;
  // Carries each application packet to the handler; one for the object's
  // life, used under parserLock_.
  TPacket packet_;

  std::mutex replyLock_;
  std::deque<ZYL_PACKET_STRUCT> replies_;
  platform::Event replyEvent_{true};

  std::mutex hookLock_;
  AppPacketHandler appPacketHandler_;
  StatusReportHook statusReportHook_;
  platform::Event* partnerEvent_ = nullptr;
  platform::Event* packetEvent_ = nullptr;

  // Guards the monitor registration and every post to it.
  std::mutex monitorLock_;
  platform::MessageTarget* monitorWindow_ = nullptr;

  std::mutex rxRingLock_;
  int rxIndex_ = 0;
  std::array<uint8_t, kMonitorSlots * kMonitorEntryBytes> rxRing_{};
  std::mutex txRingLock_;
  int txIndex_ = 0;
  std::array<uint8_t, kMonitorSlots * kMonitorEntryBytes> txRing_{};

  platform::Event zylIActivity_{true};
  platform::Event listenerEvent_{true};
  platform::Event stopEvent_{true};
  std::thread thread_;
};
