#pragma once
// A serial device opened by path: 8 data bits, no parity, one stop bit, raw.
// Any baud rate (125000 and 250000 included). The device is locked against a
// second opener and asked for low latency while open (see SerialLatency.h).
// Every operation that can fail leaves a readable reason in LastError().

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace platform {

class SerialLowLatency;

enum class SerialError {
  None,
  NotFound,    // no such device
  Busy,        // another program holds it
  Permission,  // the user may not open it; the text names the fix
  NotOpen,
  HungUp,  // the device went away or the far end closed
  Io,      // any other system error
};

class SerialDevice {
 public:
  SerialDevice();
  ~SerialDevice();
  SerialDevice(const SerialDevice&) = delete;
  SerialDevice& operator=(const SerialDevice&) = delete;

  // Opens and locks the device, sets it raw at `baud` 8N1, asks for low
  // latency, raises DTR and RTS where the device has modem lines, and
  // discards what the driver held.
  bool Open(const std::string& path, uint32_t baud);
  // Puts back the latency settings Open changed, unlocks and closes.
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  bool SetBaudRate(uint32_t baud);
  uint32_t BaudRate() const { return baud_; }

  // Waits up to timeoutMs (-1: without limit) for at least one byte, then
  // takes what is waiting, up to max. Returns the count (0 on time-out or
  // when CancelRead woke it), or -1 on an error or hang-up (LastError says).
  // `inHand`, if given, turns true just before bytes are taken off the line
  // and stays true when some were: the caller turns it off once it has
  // accounted for them, so an observer never finds the line empty while the
  // bytes are nowhere counted. A Read that takes nothing turns it off.
  long Read(uint8_t* buffer, size_t max, int timeoutMs, std::atomic<bool>* inHand = nullptr);
  // Wakes a Read blocked in another thread; that Read returns 0.
  void CancelRead();

  // Writes every byte, waiting up to timeoutMs in all for the driver to take
  // them. False when not all were written.
  bool WriteAll(const uint8_t* data, size_t count, int timeoutMs);

  // Bytes waiting in the driver's receive buffer, or -1 on error.
  long BytesWaiting();
  bool Purge();  // discards both directions
  // DTR/RTS; a device without modem lines (a pseudo-terminal) is not an error.
  bool SetModemLines(bool dtr, bool rts);
  // True while the device is open and still answers a request for its settings.
  bool IsPresent();

  // The last failure. Returned by value: a reader and a writer thread may
  // fail at the same moment.
  SerialError LastErrorKind() const;
  std::string LastError() const;
  int NativeHandle() const { return fd_; }

 private:
  void SetError(SerialError kind, const std::string& text);
  bool SetErrorFromErrno(int error, const char* what);  // false, for returns
  long HangUpError();
  void DrainWakePipe();

  int fd_ = -1;
  int wakeRead_ = -1;  // pipe that CancelRead writes to
  int wakeWrite_ = -1;
  uint32_t baud_ = 0;
  std::string path_;
  std::unique_ptr<SerialLowLatency> lowLatency_;
  std::atomic<bool> hungUp_{false};
  mutable std::mutex errorMutex_;
  SerialError errorKind_ = SerialError::None;
  std::string error_;
};

// Sets an arbitrary baud rate on an open descriptor (termios2/BOTHER).
bool SetDescriptorBaudRate(int fd, uint32_t baud);
// The baud rate currently set on a descriptor; for a pseudo-terminal master
// this is the rate its slave side was set to. 0 on error.
uint32_t GetDescriptorBaudRate(int fd);

// The text shown when the user may not open `path`: it names the group that
// owns the device, whose membership would let the user open it.
std::string SerialPermissionMessage(const std::string& path);

}  // namespace platform
