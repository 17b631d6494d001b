#include "platform/SerialDevice.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/SerialLatency.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

std::string ErrnoText(int error) { return std::strerror(error); }

// Milliseconds left until `deadline` for poll(): -1 without a limit.
int RemainingMs(bool forever, Clock::time_point deadline) {
  if (forever) return -1;
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  if (left <= 0) return 0;
  // Round up so a wait never ends a fraction early and spins once more.
  return static_cast<int>(left) + 1;
}

}  // namespace

std::string SerialPermissionMessage(const std::string& path) {
  std::string group = "dialout";
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) {
    if (struct group* owner = getgrgid(st.st_gid); owner != nullptr && owner->gr_name != nullptr) {
      group = owner->gr_name;
    } else {
      group = std::to_string(st.st_gid);
    }
  }
  return "Permission denied opening " + path + ". Add your user to the group \"" + group +
         "\" that owns the device (sudo usermod -a -G " + group + " $USER), then log out and log in again.";
}

SerialDevice::SerialDevice() : lowLatency_(std::make_unique<SerialLowLatency>()) {
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
    wakeRead_ = fds[0];
    wakeWrite_ = fds[1];
  }
}

SerialDevice::~SerialDevice() {
  Close();
  if (wakeRead_ >= 0) close(wakeRead_);
  if (wakeWrite_ >= 0) close(wakeWrite_);
}

void SerialDevice::SetError(SerialError kind, const std::string& text) {
  std::lock_guard lock(errorMutex_);
  errorKind_ = kind;
  error_ = text;
}

SerialError SerialDevice::LastErrorKind() const {
  std::lock_guard lock(errorMutex_);
  return errorKind_;
}

std::string SerialDevice::LastError() const {
  std::lock_guard lock(errorMutex_);
  return error_;
}

bool SerialDevice::SetErrorFromErrno(int error, const char* what) {
  SetError(SerialError::Io, std::string(what) + " on " + path_ + " failed: " + ErrnoText(error));
  return false;
}

long SerialDevice::HangUpError() {
  hungUp_ = true;
  SetError(SerialError::HungUp, "The serial device " + path_ + " was disconnected.");
  return -1;
}

void SerialDevice::DrainWakePipe() {
  uint8_t scratch[64];
  while (wakeRead_ >= 0 && read(wakeRead_, scratch, sizeof scratch) > 0) {
  }
}

bool SerialDevice::Open(const std::string& path, uint32_t baud) {
  Close();
  path_ = path;
  hungUp_ = false;

  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      SetError(SerialError::NotFound, "The serial device " + path + " does not exist.");
    } else if (errno == EACCES) {
      SetError(SerialError::Permission, SerialPermissionMessage(path));
    } else {
      SetErrorFromErrno(errno, "Looking up");
    }
    return false;
  }
  if (!S_ISCHR(st.st_mode)) {
    SetError(SerialError::Io, path + " is not a serial device.");
    return false;
  }

  // Non-blocking: an open must not wait for a carrier, and reads and writes
  // wait in poll() where they can time out or be woken.
  int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    if (error == EACCES || error == EPERM) {
      SetError(SerialError::Permission, SerialPermissionMessage(path));
    } else if (error == EBUSY) {
      SetError(SerialError::Busy, path + " is in use by another program.");
    } else if (error == ENOENT || error == ENXIO || error == ENODEV) {
      SetError(SerialError::NotFound, "The serial device " + path + " does not exist.");
    } else {
      SetErrorFromErrno(error, "Opening");
    }
    return false;
  }

  // flock keeps out every other program that locks, root included; TIOCEXCL
  // also keeps out those that do not lock (root can pass it).
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) {
      SetError(SerialError::Busy, path + " is in use by another program.");
    } else {
      SetErrorFromErrno(error, "Locking");
    }
    return false;
  }

  struct termios tio {};
  if (tcgetattr(fd, &tio) != 0) {
    const int error = errno;
    close(fd);
    if (error == ENOTTY || error == EINVAL) {
      SetError(SerialError::Io, path + " is not a serial device.");
    } else {
      SetErrorFromErrno(error, "Reading the settings");
    }
    return false;
  }
  ioctl(fd, TIOCEXCL);

  cfmakeraw(&tio);
  tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
  tio.c_cflag |= CS8 | CLOCAL | CREAD;
  tio.c_iflag &= ~(IXON | IXOFF | IXANY);
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  if (tcsetattr(fd, TCSANOW, &tio) != 0) {
    const int error = errno;
    ioctl(fd, TIOCNXCL);
    close(fd);
    SetErrorFromErrno(error, "Setting up");
    return false;
  }

  fd_ = fd;
  if (!SetBaudRate(baud)) {
    const SerialError kind = LastErrorKind();
    const std::string text = LastError();
    Close();
    SetError(kind, text);
    return false;
  }
  // Every exchange waits for its reply, so whatever holds received bytes
  // back (the driver, an adapter's latency timer) costs its delay per block.
  lowLatency_->Apply(fd_);
  SetModemLines(true, true);
  tcflush(fd_, TCIOFLUSH);
  DrainWakePipe();
  SetError(SerialError::None, "");
  return true;
}

void SerialDevice::Close() {
  if (fd_ < 0) return;
  lowLatency_->Restore();
  // The exclusive flag belongs to the terminal, not to this descriptor: a
  // terminal kept open elsewhere (an emulator's pseudo-terminal) would stay
  // closed to the next opener.
  ioctl(fd_, TIOCNXCL);
  close(fd_);
  fd_ = -1;
  baud_ = 0;
}

bool SerialDevice::SetBaudRate(uint32_t baud) {
  if (fd_ < 0) {
    SetError(SerialError::NotOpen, "The serial device is not open.");
    return false;
  }
  if (baud == 0 || !SetDescriptorBaudRate(fd_, baud)) {
    SetError(SerialError::Io, path_ + " does not accept " + std::to_string(baud) + " baud.");
    return false;
  }
  baud_ = baud;
  return true;
}

long SerialDevice::Read(uint8_t* buffer, size_t max, int timeoutMs, std::atomic<bool>* inHand) {
  if (fd_ < 0) {
    SetError(SerialError::NotOpen, "The serial device is not open.");
    return -1;
  }
  if (max == 0) return 0;
  const bool forever = timeoutMs < 0;
  const auto deadline = Clock::now() + std::chrono::milliseconds(forever ? 0 : timeoutMs);

  for (;;) {
    struct pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    const int ready = poll(fds, wakeRead_ >= 0 ? 2 : 1, RemainingMs(forever, deadline));
    if (ready < 0) {
      if (errno == EINTR) continue;
      SetErrorFromErrno(errno, "Waiting for data");
      return -1;
    }
    if (ready == 0) return 0;  // time-out
    if (wakeRead_ >= 0 && (fds[1].revents & POLLIN)) {
      // One cancel wakes one Read; a cancel that comes before the Read
      // still counts, so a reader told to stop cannot miss it.
      uint8_t token;
      if (read(wakeRead_, &token, 1) == 1) return 0;
    }
    if (fds[0].revents & POLLNVAL) {
      SetError(SerialError::NotOpen, "The serial device is not open.");
      return -1;
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      // Read even on a hang-up: what arrived before it is still handed out.
      if (inHand != nullptr) *inHand = true;
      const ssize_t n = read(fd_, buffer, max);
      if (n > 0) return static_cast<long>(n);
      if (inHand != nullptr) *inHand = false;
      if (n < 0 && (errno == EIO || errno == ENXIO)) return HangUpError();
      // Nothing to read after all: another thread discarded what poll saw
      // (a purge, as every rate change does). With no hang-up reported that
      // is no reason to give the device up; wait for the next bytes.
      if (n == 0 || errno == EAGAIN || errno == EINTR) {
        if (fds[0].revents & (POLLHUP | POLLERR)) return HangUpError();
        continue;
      }
      SetErrorFromErrno(errno, "Reading");
      return -1;
    }
  }
}

void SerialDevice::CancelRead() {
  if (wakeWrite_ < 0) return;
  const uint8_t token = 1;
  [[maybe_unused]] ssize_t n = write(wakeWrite_, &token, 1);
}

bool SerialDevice::WriteAll(const uint8_t* data, size_t count, int timeoutMs) {
  if (fd_ < 0) {
    SetError(SerialError::NotOpen, "The serial device is not open.");
    return false;
  }
  const bool forever = timeoutMs < 0;
  const auto deadline = Clock::now() + std::chrono::milliseconds(forever ? 0 : timeoutMs);
  size_t done = 0;
  while (done < count) {
    const ssize_t n = write(fd_, data + done, count - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EIO || errno == ENXIO)) {
      HangUpError();
      return false;
    }
    if (n < 0 && errno != EAGAIN) return SetErrorFromErrno(errno, "Writing");

    // The driver's buffer is full: wait until it takes more.
    const int wait = RemainingMs(forever, deadline);
    if (wait == 0) {
      SetError(SerialError::Io, "Writing to " + path_ + " timed out after " + std::to_string(done) + " of " +
                                    std::to_string(count) + " bytes.");
      return false;
    }
    struct pollfd pfd = {fd_, POLLOUT, 0};
    const int ready = poll(&pfd, 1, wait);
    if (ready < 0 && errno != EINTR) return SetErrorFromErrno(errno, "Waiting to write");
    if (ready > 0 && (pfd.revents & (POLLHUP | POLLERR)) && !(pfd.revents & POLLOUT)) {
      HangUpError();
      return false;
    }
  }
  return true;
}

long SerialDevice::BytesWaiting() {
  if (fd_ < 0) {
    SetError(SerialError::NotOpen, "The serial device is not open.");
    return -1;
  }
  int count = 0;
  if (ioctl(fd_, FIONREAD, &count) != 0) {
    SetErrorFromErrno(errno, "Counting received bytes");
    return -1;
  }
  return count;
}

bool SerialDevice::Purge() {
  if (fd_ < 0) {
    SetError(SerialError::NotOpen, "The serial device is not open.");
    return false;
  }
  if (tcflush(fd_, TCIOFLUSH) != 0) return SetErrorFromErrno(errno, "Discarding buffered data");
  return true;
}

bool SerialDevice::SetModemLines(bool dtr, bool rts) {
  if (fd_ < 0) {
    SetError(SerialError::NotOpen, "The serial device is not open.");
    return false;
  }
  int lines = 0;
  if (ioctl(fd_, TIOCMGET, &lines) != 0) {
    // No modem lines at all (a pseudo-terminal): nothing to set.
    if (errno == ENOTTY || errno == EINVAL) return true;
    return SetErrorFromErrno(errno, "Reading the modem lines");
  }
  lines = dtr ? (lines | TIOCM_DTR) : (lines & ~TIOCM_DTR);
  lines = rts ? (lines | TIOCM_RTS) : (lines & ~TIOCM_RTS);
  if (ioctl(fd_, TIOCMSET, &lines) != 0) {
    if (errno == ENOTTY || errno == EINVAL) return true;
    return SetErrorFromErrno(errno, "Setting the modem lines");
  }
  return true;
}

bool SerialDevice::IsPresent() {
  if (fd_ < 0 || hungUp_) return false;
  struct termios tio {};
  if (tcgetattr(fd_, &tio) != 0) return false;
  struct pollfd pfd = {fd_, 0, 0};
  if (poll(&pfd, 1, 0) > 0 && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL))) {
    hungUp_ = true;
    return false;
  }
  return true;
}

}  // namespace platform
