#include "emulators/PtyDevice.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>
#include <utility>

#include "emulators/PreciseSleep.h"
#include "emulators/UsbSerialAdapter.h"
#include "platform/SerialDevice.h"

namespace emulators {
namespace {

// How much of the line one paced write covers. Short enough that the program
// sees bytes trickle in, long enough that sleeping is accurate.
constexpr auto kPacingSlice = std::chrono::milliseconds(2);

// The device whose receive loop runs on this thread, so that Stop and HangUp
// called from OnReceive know not to wait for their own thread.
thread_local const PtyDevice* t_receivingDevice = nullptr;

std::string SystemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

PtyDevice::PtyDevice() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0) throw std::runtime_error(SystemError("posix_openpt"));
  char name[128];
  if (grantpt(master_) != 0 || unlockpt(master_) != 0 || ptsname_r(master_, name, sizeof name) != 0) {
    const std::string error = SystemError("pseudo-terminal set-up");
    close(master_);
    throw std::runtime_error(error);
  }
  slavePath_ = name;

  // Keeping a slave descriptor open means the program may close and reopen
  // the port without the master seeing a hang-up in between.
  slaveKeep_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slaveKeep_ < 0) {
    const std::string error = SystemError("opening the pseudo-terminal");
    close(master_);
    throw std::runtime_error(error);
  }
  // A new pseudo-terminal echoes and translates line ends; a cable does not.
  struct termios tio {};
  tcgetattr(slaveKeep_, &tio);
  cfmakeraw(&tio);
  tio.c_cflag |= CLOCAL | CREAD;
  tcsetattr(slaveKeep_, TCSANOW, &tio);

  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  if (pipe2(stopPipe_, O_NONBLOCK | O_CLOEXEC) != 0) {
    const std::string error = SystemError("pipe");
    close(slaveKeep_);
    close(master_);
    throw std::runtime_error(error);
  }
}

PtyDevice::~PtyDevice() {
  Stop();
  adapter_.reset();  // its thread writes to the line
  std::lock_guard lock(fdMutex_);
  CloseLine();
  close(stopPipe_[0]);
  close(stopPipe_[1]);
}

void PtyDevice::Start() {
  if (thread_.joinable() || hungUp_) return;
  stopping_ = false;
  thread_ = std::thread(&PtyDevice::ReceiveLoop, this);
}

void PtyDevice::Stop() {
  stopping_ = true;
  const uint8_t token = 1;
  [[maybe_unused]] ssize_t n = write(stopPipe_[1], &token, 1);
  if (t_receivingDevice != this && thread_.joinable()) thread_.join();
  uint8_t scratch[16];
  while (read(stopPipe_[0], scratch, sizeof scratch) > 0) {
  }
}

void PtyDevice::CloseLine() {
  if (master_ >= 0) close(master_);
  if (slaveKeep_ >= 0) close(slaveKeep_);
  master_ = -1;
  slaveKeep_ = -1;
}

uint32_t PtyDevice::ProgramBaudRate() const {
  std::lock_guard lock(fdMutex_);
  // Terminal settings asked of the master are those of the slave side, which
  // is where the program set its rate.
  return master_ >= 0 ? platform::GetDescriptorBaudRate(master_) : 0;
}

void PtyDevice::ReceiveLoop() {
  t_receivingDevice = this;
  UsePreciseSleeps();
  uint8_t buffer[4096];
  for (;;) {
    if (stopping_ || hungUp_) break;
    int master;
    {
      std::lock_guard lock(fdMutex_);
      master = master_;
    }
    if (master < 0) break;
    // HangUp from another thread stops this loop before it closes the
    // master, so `master` stays valid while it is polled here.
    struct pollfd fds[2] = {{master, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[1].revents & POLLIN) break;
    if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    // Marked before the read, so that bytes gone from the line are never
    // unaccounted for while this thread holds them.
    reading_ = true;
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n > 0) taken_ += static_cast<uint64_t>(n);
    reading_ = false;
    if (n <= 0) {
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      // The emulator keeps a slave open, so this is not the program going
      // away; give the loop a moment rather than spin.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    const uint32_t deviceRate = deviceBaud_;
    if (deviceRate != 0 && ProgramBaudRate() != deviceRate) {
      dropped_ += static_cast<size_t>(n);
      handled_ += static_cast<uint64_t>(n);
      continue;
    }
    heardLate_ = Clock::duration::zero();
    if (inputPaced_) WaitForInputLine(static_cast<size_t>(n));
    const auto now = Clock::now();
    {
      std::lock_guard lock(logMutex_);
      for (ssize_t i = 0; i < n; ++i) log_.push_back(ReceivedByte{buffer[i], now});
    }
    OnReceive(buffer, static_cast<size_t>(n));
    handled_ += static_cast<uint64_t>(n);
  }
  // A hang-up asked for on this thread (from OnReceive) closes the line here,
  // where nothing polls it any more.
  if (hungUp_) {
    std::lock_guard lock(fdMutex_);
    CloseLine();
  }
}

void PtyDevice::WaitForInputLine(size_t count) {
  uint32_t rate = deviceBaud_;
  if (rate == 0) rate = ProgramBaudRate();
  if (rate == 0) return;
  // The bytes set off when the program wrote them (about now) or when the
  // line had carried the ones before, whichever is later.
  inputLineFree_ = std::max(inputLineFree_, Clock::now()) +
                   std::chrono::microseconds(static_cast<int64_t>(count) * 10 * 1000000 / rate);
  std::this_thread::sleep_until(inputLineFree_);
  heardLate_ = std::max(Clock::now() - inputLineFree_, Clock::duration::zero());
}

bool PtyDevice::WriteToProgram(const uint8_t* data, size_t count) {
  size_t done = 0;
  while (done < count) {
    if (stopping_ || hungUp_) return false;
    // The bytes count as sent before they reach the line: the port's reader
    // may take them in the moment write() has put them there, and its count
    // must never run ahead of this one, or a test that compares the two
    // would see bytes arrive that were never sent. What write() did not take
    // is given back.
    const size_t offered = count - done;
    sent_ += static_cast<uint64_t>(offered);
    ssize_t n = -1;
    int error = EBADF;
    {
      std::lock_guard lock(fdMutex_);
      if (master_ >= 0) {
        n = write(master_, data + done, offered);
        error = errno;
      }
    }
    const size_t taken = n > 0 ? static_cast<size_t>(n) : 0;
    sent_ -= static_cast<uint64_t>(offered - taken);
    if (n > 0) {
      done += taken;
      continue;
    }
    if (n < 0 && error != EAGAIN && error != EINTR) return false;
    // The program is not reading and the line's buffer is full. Short naps
    // rather than a poll on the master, so a HangUp can close it meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool PtyDevice::Send(const std::vector<uint8_t>& bytes) { return Send(bytes, deviceBaud_); }

void PtyDevice::SetAdapterLatency(std::chrono::milliseconds latency) {
  std::lock_guard lock(sendMutex_);
  if (adapter_) adapter_->WaitEmpty();
  adapter_.reset();
  if (latency.count() > 0) {
    adapter_ = std::make_unique<UsbSerialAdapter>(
        latency, [this](const uint8_t* data, size_t count) { return WriteToProgram(data, count); });
  }
}

namespace {

// Whether `fd` has bytes to read. A poll also moves what the kernel still
// holds on its way to the descriptor, so nothing in transit is missed.
bool Readable(int fd) {
  if (fd < 0) return false;
  struct pollfd probe = {fd, POLLIN, 0};
  return poll(&probe, 1, 0) > 0 && (probe.revents & POLLIN) != 0;
}

}  // namespace

bool PtyDevice::Idle() const {
  // In this order: bytes read off the line turn `reading_` on before they
  // leave it, and a reply begins its Send before OnReceive is done.
  {
    std::lock_guard lock(fdMutex_);
    if (Readable(master_)) return false;
  }
  if (Answering() || sendsBegun_ != sendsEnded_) return false;
  std::lock_guard lock(sendMutex_);
  return !adapter_ || adapter_->Empty();
}

bool PtyDevice::ProgramTookAll() const {
  std::lock_guard lock(fdMutex_);
  return !Readable(slaveKeep_);
}

bool PtyDevice::Send(const std::vector<uint8_t>& bytes, uint32_t paceRate) {
  ++sendsBegun_;
  struct Ended {
    std::atomic<uint64_t>& count;
    ~Ended() { ++count; }
  } ended{sendsEnded_};
  if (hungUp_) return false;
  if (silent_ || bytes.empty()) return true;
  std::lock_guard lock(sendMutex_);
  uint32_t rate = paceRate;
  if (rate == 0) rate = ProgramBaudRate();
  if (!paced_ || rate == 0) {
    if (!adapter_) return WriteToProgram(bytes.data(), bytes.size());
    adapter_->Put(bytes.data(), bytes.size(), Clock::now(), std::chrono::nanoseconds(0));
    return true;
  }

  // 10 bits a byte (start, 8 data, stop). The device answers once it has
  // heard the request, not once this thread woke from the sleep that waited
  // for it (which the scheduler may have let run late); and its bytes follow
  // the ones it sent before, never overlap them.
  auto start = Clock::now();
  if (t_receivingDevice == this) start -= std::exchange(heardLate_, Clock::duration::zero());
  start = std::max(start, outputLineFree_);
  const auto byteTime = std::chrono::nanoseconds(int64_t{10} * 1000000000 / rate);
  // When the line has carried the first `count` bytes. Whichever way the
  // bytes take to the program, none may reach it before this: the program
  // could otherwise start on a reply the line is still carrying, and the
  // time it spends on it would look free.
  const auto carried = [start, byteTime](size_t count) { return start + byteTime * static_cast<int64_t>(count); };
  outputLineFree_ = carried(bytes.size());
  // An adapter is told at once when each byte will have crossed the line, so
  // it holds every byte for just as long as the line would (a packet that
  // fills mid-slice leaves then, not at the end of the slice).
  if (adapter_) adapter_->Put(bytes.data(), bytes.size(), carried(1), byteTime);
  // Each slice goes to the program once the line has carried its last byte,
  // measured from the start so that rounding does not add up. With an
  // adapter, this only keeps the device busy for the line time.
  const size_t sliceBytes = std::max<size_t>(1, rate / 10 * kPacingSlice.count() / 1000);
  size_t sent = 0;
  while (sent < bytes.size()) {
    const size_t count = std::min(sliceBytes, bytes.size() - sent);
    std::this_thread::sleep_until(carried(sent + count));
    if (adapter_ ? hungUp_.load() : !WriteToProgram(bytes.data() + sent, count)) return false;
    sent += count;
  }
  return true;
}

void PtyDevice::SendGarbage(size_t count) {
  static thread_local std::mt19937 random(std::random_device{}());
  std::vector<uint8_t> garbage(count);
  for (auto& b : garbage) b = static_cast<uint8_t>(random());
  const bool wasSilent = silent_.exchange(false);
  Send(garbage);
  silent_ = wasSilent;
}

void PtyDevice::HangUp() {
  if (hungUp_.exchange(true)) return;
  if (t_receivingDevice == this) return;  // the loop closes the line when OnReceive returns
  // Stop the receive thread first: it may be polling the master.
  const uint8_t token = 1;
  [[maybe_unused]] ssize_t n = write(stopPipe_[1], &token, 1);
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(fdMutex_);
  CloseLine();
}

std::vector<ReceivedByte> PtyDevice::Received() const {
  std::lock_guard lock(logMutex_);
  return log_;
}

std::vector<uint8_t> PtyDevice::ReceivedBytes() const {
  std::lock_guard lock(logMutex_);
  std::vector<uint8_t> bytes;
  bytes.reserve(log_.size());
  for (const auto& r : log_) bytes.push_back(r.value);
  return bytes;
}

void PtyDevice::ClearReceived() {
  std::lock_guard lock(logMutex_);
  log_.clear();
}

}  // namespace emulators
