#pragma once
// ZYL-I: listens for the radio's first-generation frames in the received
// bytes, copies each to the packet monitor and answers the radio's enquiries
// (AA 09 and AA 49) with a fixed acknowledgement. It never sends commands of
// its own. It runs beside the ZYL-II object on the same bytes: the ZYL-II
// object clears this object's history after each of its frames (the
// history-reset event), and this object sets the ZYL-II object's activity
// event (the partner event) after each ZYL-I frame.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <thread>

#include "link/SerialPort.h"
#include "link/ZylIFraming.h"
#include "platform/Event.h"
#include "platform/Messages.h"

constexpr unsigned WM_ZYLI_MONITOR_RX = 2035;  // slot, frame length
constexpr unsigned WM_ZYLI_MONITOR_TX = 2036;  // slot, frame length

class zylI_Protocol {
 public:
  static constexpr int kMonitorSlots = 32;
  static constexpr size_t kMonitorEntryBytes = 100;

  explicit zylI_Protocol(SerialPort& port);
  ~zylI_Protocol();
  zylI_Protocol(const zylI_Protocol&) = delete;
  zylI_Protocol& operator=(const zylI_Protocol&) = delete;

  // Ends the receive thread and waits for it.
  void Stop();

  void SetMainWindow(platform::MessageTarget* window) { mainWindow_ = window; }
  // Set after each recognised frame. Once this returns the old event is no
  // longer touched, so the partner's owner unlinks (null) before it goes.
  void SetPartnerEvent(platform::Event* event);
  // After ClearMonitorWindow returns, nothing more is posted to the window.
  void SetMonitorWindow(platform::MessageTarget* window);
  void ClearMonitorWindow() { SetMonitorWindow(nullptr); }
  // Given to the ZYL-II object, which sets it after each of its frames.
  platform::Event* HistoryResetEvent() { return &historyReset_; }

  // Writes payload, check, command and type into out, records the frame in
  // the sent-frame ring when a monitor is registered, and returns its length
  // (0 when it does not fit).
  size_t BuildFrame(std::span<uint8_t> out, const uint8_t* payload, size_t count, uint8_t command, uint8_t type);

  bool GetRxMonitorEntry(uint8_t* buffer, size_t length, unsigned slot);
  bool GetTxMonitorEntry(uint8_t* buffer, size_t length, unsigned slot);

 private:
  // Each recognised frame ends with a byte of the chunk, so a chunk holds at
  // most one frame per byte.
  static constexpr size_t kMaxFramesPerChunk = SerialPort::kChunkBytes;

  void ReceiveLoop();
  // Under the lock: reads the listener queue, recognises frames, records
  // them for the monitor. Returns how many landed in `frames`.
  size_t ReadPort(std::array<radiolink::zyl1::Frame, kMaxFramesPerChunk>& frames);
  // Outside the lock: answers enquiries and tells the partner.
  void HandleFrame(const radiolink::zyl1::Frame& frame);
  void SendAcknowledge();
  void Record(std::array<uint8_t, kMonitorSlots * kMonitorEntryBytes>& ring, int& index, unsigned message,
              const uint8_t* bytes, size_t length);

  SerialPort& port_;
  int listenerIndex_ = -1;

  // Guards the history and both monitor rings. Never held while a frame is
  // handled, so the handler's own use of it cannot deadlock.
  std::mutex lock_;
  radiolink::zyl1::Recognizer recognizer_;
  int rxIndex_ = 0;
  int txIndex_ = 0;
  std::array<uint8_t, kMonitorSlots * kMonitorEntryBytes> rxRing_{};
  std::array<uint8_t, kMonitorSlots * kMonitorEntryBytes> txRing_{};

  platform::MessageTarget* monitorWindow_ = nullptr;  // under lock_

  std::mutex partnerLock_;
  platform::Event* partnerEvent_ = nullptr;
  std::atomic<platform::MessageTarget*> mainWindow_{nullptr};

  platform::Event stopEvent_{true};
  platform::Event historyReset_{true};
  platform::Event listenerEvent_{true};
  std::thread thread_;
};
