#include "platform/SerialLatency.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>

namespace platform {
namespace {

SerialTuningSystem g_realSystem;
std::atomic<SerialTuningSystem*> g_system{&g_realSystem};

// The ports whose settings a signal handler must put back. Plain atomics:
// the handler takes an entry by swapping it out, so a port is put back once,
// by whoever takes it first.
constexpr int kSlots = 32;
std::atomic<SerialLowLatency::Saved*> g_slots[kSlots];

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The timer's value in milliseconds from the text sysfs gives ("16\n"), or
// -1 when it is not a number.
int ParseTimer(const char* text, int length) {
  int value = -1;
  const char* end = text + length;
  while (end > text && (end[-1] == '\n' || end[-1] == ' ')) --end;
  const auto [last, error] = std::from_chars(text, end, value);
  return error == std::errc() && last == end ? value : -1;
}

// Reads the timer file at offset 0: its length, or -1.
int ReadTimer(int fd, char* text, int size) {
  const ssize_t n = pread(fd, text, static_cast<size_t>(size - 1), 0);
  if (n <= 0) return -1;
  text[n] = '\0';
  return static_cast<int>(n);
}

bool IsPermissionError(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Replaces the timer's text, as `echo 1 > latency_timer` does. sysfs takes
// each write whole and ignores the truncation; a plain file needs it.
bool WriteTimer(int fd, const char* text, int length) {
  [[maybe_unused]] int truncated = ftruncate(fd, 0);
  return pwrite(fd, text, static_cast<size_t>(length), 0) == length;
}

// Async-signal-safe: system calls on values saved beforehand, nothing else.
void PutBack(SerialLowLatency::Saved& saved) {
  if (saved.flagsChanged) saved.system->SetSerial(saved.fd, saved.flags);
  saved.flagsChanged = false;
  if (saved.timerFd >= 0) {
    WriteTimer(saved.timerFd, saved.timer, saved.timerLength);
    close(saved.timerFd);
    saved.timerFd = -1;
  }
}

void OnEndSignal(int signal) {
  for (auto& slot : g_slots) {
    if (SerialLowLatency::Saved* saved = slot.exchange(nullptr)) PutBack(*saved);
  }
  // The handler was installed with SA_RESETHAND: the signal, raised again,
  // ends the program as it would have without this handler.
  raise(signal);
}

}  // namespace

int SerialTuningSystem::GetSerial(int fd, serial_struct& info) { return ioctl(fd, TIOCGSERIAL, &info); }

int SerialTuningSystem::SetSerial(int fd, const serial_struct& info) { return ioctl(fd, TIOCSSERIAL, &info); }

int SerialTuningSystem::OpenSysfsFile(const std::string& path, int flags) {
  return open(path.c_str(), flags | O_CLOEXEC);
}

SerialTuningSystem& CurrentSerialTuningSystem() { return *g_system.load(); }

ScopedSerialTuningSystem::ScopedSerialTuningSystem(SerialTuningSystem& system)
    : previous_(g_system.exchange(&system)) {}

ScopedSerialTuningSystem::~ScopedSerialTuningSystem() { g_system = previous_; }

namespace {

std::string TimerPathOfDevice(const struct stat& st) {
  if (!S_ISCHR(st.st_mode)) return "";
  return CurrentSerialTuningSystem().SysfsRoot() + "/dev/char/" + std::to_string(major(st.st_rdev)) + ":" +
         std::to_string(minor(st.st_rdev)) + "/device/latency_timer";
}

}  // namespace

std::string LatencyTimerPath(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return "";
  return TimerPathOfDevice(st);
}

std::string LatencyTimerPathOf(const std::string& devicePath) {
  struct stat st {};
  if (stat(devicePath.c_str(), &st) != 0) return "";
  return TimerPathOfDevice(st);
}

void SerialLowLatency::Apply(int fd) {
  Restore();
  SerialTuningSystem& system = CurrentSerialTuningSystem();
  saved_ = Saved{};
  saved_.system = &system;
  saved_.fd = fd;

  // A pseudo-terminal answers ENOTTY, a driver without the request EINVAL,
  // and a driver may refuse the change: in each case the port works as it is.
  serial_struct flags{};
  if (system.GetSerial(fd, flags) == 0 && !(flags.flags & ASYNC_LOW_LATENCY)) {
    serial_struct low = flags;
    low.flags |= ASYNC_LOW_LATENCY;
    if (system.SetSerial(fd, low) == 0) {
      saved_.flags = flags;
      saved_.flagsChanged = true;
    }
  }

  // The timer is changed only through a descriptor that may write it; one
  // that may not is left, and the port dialog tells the user.
  const std::string timerPath = LatencyTimerPath(fd);
  const int timerFd = timerPath.empty() ? -1 : system.OpenSysfsFile(timerPath, O_RDWR);
  if (timerFd >= 0) {
    saved_.timerLength = ReadTimer(timerFd, saved_.timer, sizeof saved_.timer);
    const int value = saved_.timerLength > 0 ? ParseTimer(saved_.timer, saved_.timerLength) : -1;
    if (value > 1 && WriteTimer(timerFd, "1", 1)) {
      saved_.timerFd = timerFd;
    } else {
      close(timerFd);
    }
  }

  if (!saved_.flagsChanged && saved_.timerFd < 0) return;
  for (int i = 0; i < kSlots; ++i) {
    Saved* expected = nullptr;
    if (g_slots[i].compare_exchange_strong(expected, &saved_)) {
      slot_ = i;
      break;
    }
  }
}

void SerialLowLatency::Restore() {
  if (slot_ >= 0) {
    Saved* mine = &saved_;
    const bool stillMine = g_slots[slot_].compare_exchange_strong(mine, nullptr);
    slot_ = -1;
    // Otherwise a signal handler has taken it and puts it back itself.
    if (!stillMine) return;
  }
  PutBack(saved_);
}

std::string SerialLatencyNote(const std::string& devicePath) {
  const std::string timerPath = LatencyTimerPathOf(devicePath);
  if (timerPath.empty()) return "";
  SerialTuningSystem& system = CurrentSerialTuningSystem();
  const int fd = system.OpenSysfsFile(timerPath, O_RDONLY);
  if (fd < 0) return "";
  char text[16];
  const int length = ReadTimer(fd, text, sizeof text);
  close(fd);
  const int value = length > 0 ? ParseTimer(text, length) : -1;
  if (value <= 1) return "";
  const int writable = system.OpenSysfsFile(timerPath, O_WRONLY);
  if (writable >= 0) {
    close(writable);
    return "";  // set to 1 ms whenever the port opens
  }
  if (!IsPermissionError(errno)) return "";
  const std::string ms = std::to_string(value) + " ms";
  return "latency " + ms + ": each reply may wait up to " + ms +
         " in the adapter; a udev rule lets you set its latency timer to 1 ms (README, \"USB-serial adapters\")";
}

void RestoreSerialPortsOnSignals() {
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int signal : kEndSignals) sigaddset(&action.sa_mask, signal);
  for (int signal : kEndSignals) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0) continue;
    if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL) continue;
    sigaction(signal, &action, nullptr);
  }
}

}  // namespace platform
