#pragma once
// The far end of a serial cable, on a pseudo-terminal. A device emulator
// derives from this class and answers in OnReceive. The program under test
// opens SlavePath() (or a COM number linked to it) with its real serial code.
//
// - The slave side is set raw; the emulator keeps its own slave descriptor
//   open, so the program can close and reopen the port.
// - The program's baud rate is read from the master side; bytes that arrive
//   while it differs from the device's own rate are dropped, as a real UART
//   would garble them.
// - Output can be paced at the line rate (10 bits a byte), and so can input:
//   what either side writes reaches the other only once the line would have
//   carried it. A reply is timed from when the request had crossed the
//   line, however late the device's thread woke up to it.
// - Optionally, an FTDI-like USB-serial adapter sits between the device's
//   line and the program and holds the replies back (UsbSerialAdapter.h).
// - Every received byte is recorded with a time stamp.
// - Fault switches: stay silent, delay replies, send garbage, hang up.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace emulators {

class UsbSerialAdapter;

using Clock = std::chrono::steady_clock;

struct ReceivedByte {
  uint8_t value;
  Clock::time_point when;
};

class PtyDevice {
 public:
  PtyDevice();
  virtual ~PtyDevice();
  PtyDevice(const PtyDevice&) = delete;
  PtyDevice& operator=(const PtyDevice&) = delete;

  // Starts the receive thread. Derived classes call it at the end of their
  // constructor and Stop() at the start of their destructor.
  void Start();
  void Stop();

  const std::string& SlavePath() const { return slavePath_; }
  // The rate the program set on its side of the line (0 when unknown).
  uint32_t ProgramBaudRate() const;
  // The device's own rate; 0 accepts any rate.
  void SetDeviceBaudRate(uint32_t baud) { deviceBaud_ = baud; }
  uint32_t DeviceBaudRate() const { return deviceBaud_; }
  void SetPacing(bool paced) { paced_ = paced; }
  // The program's bytes take their line time before OnReceive sees them,
  // one after the other, as on a real cable.
  void SetInputPacing(bool paced) { inputPaced_ = paced; }
  // Puts an FTDI-like adapter with this latency timer between the line and
  // the program (0: none, the program reads the line directly). What the
  // device sent before reaches the program first.
  void SetAdapterLatency(std::chrono::milliseconds latency);

  // Sends bytes to the program (paced when pacing is on: no byte reaches
  // it before the line has carried it, and the call returns once the line
  // has carried them all). Under the silent switch nothing is sent. False
  // after a hang-up.
  bool Send(const std::vector<uint8_t>& bytes);
  // The same, paced at `paceRate` rather than the device's rate (a reply
  // that still goes out at the rate the device has just left).
  bool Send(const std::vector<uint8_t>& bytes, uint32_t paceRate);

  // Faults.
  void SetSilent(bool silent) { silent_ = silent; }
  void SetReplyDelay(std::chrono::milliseconds delay) { delay_ = delay; }
  void SendGarbage(size_t count);
  // Closes the master side: the program sees the line hang up.
  void HangUp();
  bool IsHungUp() const { return hungUp_; }

  // What the program sent (bytes accepted at the right rate), in order.
  std::vector<ReceivedByte> Received() const;
  std::vector<uint8_t> ReceivedBytes() const;
  void ClearReceived();
  // Bytes dropped because the program's rate differed from the device's.
  size_t DroppedBytes() const { return dropped_; }
  // Bytes written to the program so far (whatever the program has read).
  // While a write is under way its bytes count already, so this never lags
  // what the program can have taken in; it is exact whenever Idle().
  uint64_t BytesSent() const { return sent_; }
  // True while the device is reading or still answering bytes it has read:
  // a reply it makes late is not out before this turns false.
  bool Answering() const { return reading_ || handled_ != taken_; }
  // True when nothing is under way at the device's end of the line: every
  // byte the program wrote has been read and answered, no Send is running
  // and no adapter holds a reply back.
  bool Idle() const;
  // True when no byte the device sent waits at the program's end unread.
  bool ProgramTookAll() const;
  // Sends begun so far: a count that moved tells a reader of BytesSent that
  // a send may have crossed its reading.
  uint64_t SendsBegun() const { return sendsBegun_; }

 protected:
  // Called on the receive thread with each chunk accepted at the right rate.
  virtual void OnReceive(const uint8_t* data, size_t count) {}
  std::chrono::milliseconds ReplyDelay() const { return delay_; }

 private:
  void ReceiveLoop();
  // Receive thread: waits until `count` more bytes would have crossed the line.
  void WaitForInputLine(size_t count);
  bool WriteToProgram(const uint8_t* data, size_t count);
  void CloseLine();  // closes the master and the kept slave (fdMutex_ held)

  int master_ = -1;
  int slaveKeep_ = -1;
  std::string slavePath_;
  std::atomic<uint32_t> deviceBaud_{0};
  std::atomic<bool> paced_{false};
  std::atomic<bool> inputPaced_{false};
  Clock::time_point inputLineFree_{};  // receive thread only
  // How late the receive thread woke past the line time of what it just
  // heard; the reply it sends first starts that much earlier.
  Clock::duration heardLate_{};  // receive thread only
  std::atomic<bool> silent_{false};
  std::atomic<bool> hungUp_{false};
  std::atomic<bool> stopping_{false};
  std::atomic<std::chrono::milliseconds> delay_{std::chrono::milliseconds(0)};
  std::atomic<size_t> dropped_{0};
  std::atomic<uint64_t> sent_{0};
  std::atomic<bool> reading_{false};  // a read off the line is under way
  std::atomic<uint64_t> sendsBegun_{0};
  std::atomic<uint64_t> sendsEnded_{0};
  std::atomic<uint64_t> taken_{0};    // bytes read off the line
  std::atomic<uint64_t> handled_{0};  // of those, the bytes OnReceive is done with
  int stopPipe_[2] = {-1, -1};
  std::thread thread_;
  mutable std::mutex logMutex_;
  std::vector<ReceivedByte> log_;
  mutable std::mutex sendMutex_;  // one Send at a time, in order
  // When the paced bytes sent so far have left the line (under sendMutex_).
  Clock::time_point outputLineFree_{};
  std::unique_ptr<UsbSerialAdapter> adapter_;  // under sendMutex_
  mutable std::mutex fdMutex_;                 // guards master_/slaveKeep_ against HangUp
};

}  // namespace emulators
