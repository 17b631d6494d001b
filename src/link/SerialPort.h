#pragma once
// The program's serial port. While open it runs a reader thread, which hands
// every chunk it receives to each registered listener's queue and sets that
// listener's event, and a writer thread, which drains the transmit queue.
// Traffic is copied to a monitor window while one is registered. The port
// knows nothing of framing.

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "link/MTdeque.h"
#include "platform/Event.h"
#include "platform/Messages.h"
#include "platform/SerialDevice.h"

// Monitor notices (first parameter of the registered message).
enum SerialMonitorNotice : uintptr_t {
  kSerialMonitorReceived = 0,  // second parameter: bytes received
  kSerialMonitorSent = 1,      // second parameter: bytes queued for sending
  kSerialMonitorBaudRate = 2,  // second parameter: the new rate
};
constexpr unsigned WM_SERIAL_MONITOR = 2034;

// What the flash tool's port does differently: it writes up to 1024 bytes a
// chunk, and its monitor notices with wParam 2 carry the port state (1 opened,
// 0 closed, 2 rate changed) instead of the new rate.
struct SerialPortVariant {
  size_t writeChunkBytes = 256;
  bool portStateNotices = false;
};
enum SerialPortStateNotice : intptr_t {
  kSerialPortClosed = 0,
  kSerialPortOpened = 1,
  kSerialPortRateChanged = 2,
};

struct SerialPortTimings {
  // The pause between opening the device and configuring it.
  std::chrono::milliseconds settleAfterOpen{20};
  // How long Write waits for room in the transmit queue, and how long the
  // writer thread gives the driver to take one chunk.
  std::chrono::milliseconds writeTimeout{1000};
};

class SerialPort {
 public:
  static constexpr int kMaxListeners = 8;
  static constexpr int kChunkBytes = 256;
  static constexpr size_t kMaxWriteChunkBytes = 1024;
  // A port name ("COM12") is at most this long.
  static constexpr size_t kMaxPortNameLength = 23;
  static constexpr uint32_t kDefaultBaudRate = 9600;

  SerialPort();
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Registers a listener: every received chunk is queued for it and `event`
  // is set. Returns its index (0..7), or -1 when 8 are registered.
  int AddListener(platform::Event* event);
  // Withdraws a listener; once this returns the port no longer touches its
  // event, so the owner may free it. The index becomes free again.
  void RemoveListener(int index);

  // Opens COM<portNumber> (through the COM port folder) at `baud`, 8N1.
  // False when already open or when the device cannot be opened.
  bool Open(unsigned portNumber, uint32_t baud);
  // Opens the port named "COM<n>" (letter case ignored), the way the flash
  // tool names its port. False when already open, when the name is longer
  // than kMaxPortNameLength or not of that form, or when the device cannot
  // be opened; LastError says which.
  bool Open(const std::string& portName, uint32_t baud);
  // Stops and joins both threads, closes the device, empties the listener
  // queues. Queued output is not waited for. False when not open.
  bool Close();
  bool IsOpen() const { return open_; }
  // True while open and the device is still there (no read error or hang-up
  // seen, and the driver still answers).
  bool IsPresent();
  // True when present; otherwise closes the port and returns Close's result.
  bool CheckStillPresent();

  bool SetBaudRate(uint32_t baud);
  // Discards what the driver holds in both directions. False when not open.
  bool Purge();
  uint32_t BaudRate() const { return baud_; }
  // Any rate can be set on Linux; true while open.
  bool SupportsCustomBaudRate() const { return open_; }

  // Queues bytes for the writer thread. Waits for room within the write
  // time-out when the transmit queue is full; false when not open, when the
  // device has gone, or when not every byte could be queued in time (a call
  // of up to 1024 bytes then queues nothing).
  bool Write(const uint8_t* bytes, size_t count);
  // Waits until the writer thread has handed every byte queued so far to the
  // driver. A reply's time-out counts from there: on a busy machine the
  // writer may run late, and a wait that began with the Write call would
  // give up on a reply that is still on its way. False when the port closed
  // or the device went before that.
  bool WaitWritten();

  // Takes up to `max` bytes from a listener's queue and resets its event
  // when the queue is then empty. 0 for an index not registered.
  int ReadListener(uint8_t* buffer, int max, int index);
  void ClearListener(int index);

  // After ClearMonitorWindow returns, nothing more is posted to the window.
  bool SetMonitorWindow(platform::MessageTarget* window, unsigned messageId);
  bool ClearMonitorWindow();
  int ReadMonitorRx(uint8_t* buffer, int max);
  int ReadMonitorTx(uint8_t* buffer, int max);

  // "COM<n>" of the last Open.
  const std::string& PortName() const { return portName_; }
  // Why the last Open or SetBaudRate failed.
  const std::string& LastError() const { return lastError_; }

  // Set while the port is closed.
  void SetVariant(const SerialPortVariant& variant);
  SerialPortVariant Variant() const;

  void SetTimings(const SerialPortTimings& timings) { timings_ = timings; }
  const SerialPortTimings& Timings() const { return timings_; }
  // Bytes received since the program started, counted once every listener
  // has them queued and before any is woken for them.
  uint64_t BytesReceived() const { return received_; }
  // True while the reader holds bytes it took off the line and has not yet
  // counted in BytesReceived.
  bool TakingIn() const { return takingIn_; }
  // True while bytes queued by Write have not all been handed to the driver.
  bool OutputPending() const;
  // True while the reader thread runs (it ends on Close or when the device goes).
  bool ReaderRunning() const { return readerRunning_; }

 private:
  struct Listener {
    platform::Event* event = nullptr;  // null: slot free
    std::unique_ptr<MTdeque> queue;
  };

  void ReaderLoop();
  void WriterLoop();
  void PostMonitor(uintptr_t what, intptr_t value);
  bool ValidListener(int index) const;
  bool OpenDevice(const std::optional<std::string>& device, uint32_t baud);

  platform::SerialDevice device_;
  std::string portName_ = "COM1";
  std::string lastError_;
  std::atomic<uint32_t> baud_{kDefaultBaudRate};
  SerialPortTimings timings_;
  std::atomic<size_t> writeChunkBytes_{kChunkBytes};
  std::atomic<bool> portStateNotices_{false};

  std::atomic<bool> open_{false};
  std::atomic<bool> present_{false};
  std::atomic<bool> stopping_{false};
  std::atomic<bool> readerRunning_{false};
  std::atomic<uint64_t> received_{0};
  std::atomic<bool> takingIn_{false};

  // Guards the monitor registration and every post to it, so that once
  // ClearMonitorWindow returns nothing is posted to the old window.
  std::mutex monitorLock_;
  std::atomic<platform::MessageTarget*> monitorWindow_{nullptr};
  unsigned monitorMessage_ = 0;

  // Guards the listener table and, inside it, the received-bytes monitor queue.
  mutable std::mutex listenerLock_;
  std::array<Listener, kMaxListeners> listeners_;

  // Whole Write calls do not interleave (an answer written from a receive
  // thread never lands inside a request).
  std::mutex writeCallLock_;
  // Guards the transmit queue; `room_` tells a waiting Write that the writer
  // took bytes out.
  mutable std::mutex transmitLock_;
  std::condition_variable room_;
  // Bytes ever queued and ever handed to the driver (under transmitLock_);
  // `written_` tells WaitWritten that the writer wrote a chunk.
  uint64_t queuedBytes_ = 0;
  uint64_t writtenBytes_ = 0;
  std::condition_variable written_;
  MTdeque transmitQueue_{2048};
  MTdeque monitorTxQueue_{2048};
  MTdeque monitorRxQueue_{2048};

  platform::Event writerStop_{true};
  platform::Event dataReady_{true};
  std::thread reader_;
  std::thread writer_;
};
