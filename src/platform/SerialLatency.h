#pragma once
// Low latency for an open serial port. Every radio conversation is stop and
// wait, so a reply the driver or a USB-serial adapter holds back costs its
// delay once per block. On open the port asks the driver for low latency
// (ASYNC_LOW_LATENCY) and, on an adapter that has one and lets the user write
// it, sets the latency timer (FTDI chips: 16 ms by default) to 1 ms. Both are
// put back as they were on close, and when the program ends through a signal
// it hands to RestoreSerialPortsOnSignals.
//
// Nothing here is ever an error: a device that knows neither (a
// pseudo-terminal) is used as it is, and a latency timer the user may not
// write is left as it is; SerialLatencyNote says so where the port is chosen.

#include <linux/serial.h>

#include <string>

namespace platform {

// The system calls the tuning goes through; tests put in their own, with a
// folder of theirs in place of sysfs.
class SerialTuningSystem {
 public:
  virtual ~SerialTuningSystem() = default;
  // TIOCGSERIAL and TIOCSSERIAL: 0, or -1 with errno set. Called from a
  // signal handler too, so they must stay async-signal-safe.
  virtual int GetSerial(int fd, serial_struct& info);
  virtual int SetSerial(int fd, const serial_struct& info);
  // open(2) of a file below SysfsRoot().
  virtual int OpenSysfsFile(const std::string& path, int flags);
  virtual std::string SysfsRoot() const { return "/sys"; }
};

// The system in use: the real one unless a ScopedSerialTuningSystem stands in.
SerialTuningSystem& CurrentSerialTuningSystem();

class ScopedSerialTuningSystem {
 public:
  explicit ScopedSerialTuningSystem(SerialTuningSystem& system);
  ~ScopedSerialTuningSystem();
  ScopedSerialTuningSystem(const ScopedSerialTuningSystem&) = delete;
  ScopedSerialTuningSystem& operator=(const ScopedSerialTuningSystem&) = delete;

 private:
  SerialTuningSystem* previous_;
};

// The latency timer file of the adapter behind an open descriptor or a
// device path (empty when the device cannot be looked up). Found through the
// device number, so any link or alias of the device leads to it.
std::string LatencyTimerPath(int fd);
std::string LatencyTimerPathOf(const std::string& devicePath);

// What one open port changed, to be put back. Owned by the serial device.
class SerialLowLatency {
 public:
  SerialLowLatency() = default;
  ~SerialLowLatency() { Restore(); }
  SerialLowLatency(const SerialLowLatency&) = delete;
  SerialLowLatency& operator=(const SerialLowLatency&) = delete;

  // Asks for low latency on `fd`, remembering what was there before.
  void Apply(int fd);
  // Puts back what Apply changed; call while `fd` is still open.
  void Restore();

  // Filled by Apply; public for the signal path, which reads it as it is.
  struct Saved {
    SerialTuningSystem* system = nullptr;
    int fd = -1;
    bool flagsChanged = false;
    serial_struct flags{};
    int timerFd = -1;  // the latency timer, open for writing while changed
    char timer[16] = {};
    int timerLength = 0;
  };

 private:
  Saved saved_;
  int slot_ = -1;  // where the signal path finds saved_
};

// One line for the port dialog when the adapter behind `devicePath` keeps a
// latency timer above 1 ms that this user may not write: "latency 16 ms: "
// and the remedy. Empty otherwise.
std::string SerialLatencyNote(const std::string& devicePath);

// Installs handlers for SIGINT, SIGTERM and SIGHUP (those not ignored or
// handled already) that put every open port's settings back and then end
// the program as the signal would have.
void RestoreSerialPortsOnSignals();

}  // namespace platform
