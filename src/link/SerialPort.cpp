#include "link/SerialPort.h"

#include <algorithm>
#include <vector>

#include "platform/ComPorts.h"

SerialPort::SerialPort() = default;

SerialPort::~SerialPort() { Close(); }

bool SerialPort::ValidListener(int index) const {
  return index >= 0 && index < kMaxListeners && listeners_[index].event != nullptr;
}

int SerialPort::AddListener(platform::Event* event) {
  if (event == nullptr) return -1;
  std::lock_guard<std::mutex> guard(listenerLock_);
  for (int i = 0; i < kMaxListeners; ++i) {
    Listener& slot = listeners_[i];
    if (slot.event != nullptr) continue;
    if (!slot.queue) slot.queue = std::make_unique<MTdeque>(2048);
    slot.queue->Clear();
    slot.event = event;
    return i;
  }
  return -1;
}

void SerialPort::RemoveListener(int index) {
  std::lock_guard<std::mutex> guard(listenerLock_);
  if (!ValidListener(index)) return;
  listeners_[index].event = nullptr;
  listeners_[index].queue->Clear();
}

bool SerialPort::Open(unsigned portNumber, uint32_t baud) {
  if (open_) return false;
  portName_ = "COM" + std::to_string(portNumber);
  baud_ = baud;
  return OpenDevice(platform::ComPortDevice(portNumber), baud);
}

bool SerialPort::Open(const std::string& portName, uint32_t baud) {
  if (open_) {
    lastError_ = "The port is already open.";
    return false;
  }
  if (portName.size() > kMaxPortNameLength) {
    lastError_ = "The port name is too long.";
    return false;
  }
  unsigned number = 0;
  const bool comForm = portName.size() > 3 && portName.size() <= 6 && (portName[0] == 'C' || portName[0] == 'c') &&
                       (portName[1] == 'O' || portName[1] == 'o') && (portName[2] == 'M' || portName[2] == 'm') &&
                       portName[3] != '0' && std::all_of(portName.begin() + 3, portName.end(), [&number](char c) {
                         if (c < '0' || c > '9') return false;
                         number = number * 10 + static_cast<unsigned>(c - '0');
                         return true;
                       });
  if (!comForm || number < 1 || number > platform::kMaxComPort) {
    lastError_ = "There is no port named " + portName + ".";
    return false;
  }
  portName_ = "COM" + std::to_string(number);
  baud_ = baud;
  return OpenDevice(platform::ComPortDevice(number), baud);
}

bool SerialPort::OpenDevice(const std::optional<std::string>& device, uint32_t baud) {
  if (!device) {
    lastError_ = "No device is linked to " + portName_ + ".";
    return false;
  }
  if (!device_.Open(*device, baud)) {
    lastError_ = device_.LastError();
    return false;
  }
  if (timings_.settleAfterOpen.count() > 0) std::this_thread::sleep_for(timings_.settleAfterOpen);
  device_.Purge();

  {
    std::lock_guard<std::mutex> guard(transmitLock_);
    transmitQueue_.Clear();
    writtenBytes_ = queuedBytes_;
  }
  writerStop_.Reset();
  dataReady_.Reset();
  stopping_ = false;
  present_ = true;
  open_ = true;
  readerRunning_ = true;
  reader_ = std::thread(&SerialPort::ReaderLoop, this);
  writer_ = std::thread(&SerialPort::WriterLoop, this);
  if (portStateNotices_) PostMonitor(kSerialMonitorBaudRate, kSerialPortOpened);
  return true;
}

void SerialPort::SetVariant(const SerialPortVariant& variant) {
  writeChunkBytes_ = std::clamp<size_t>(variant.writeChunkBytes, 1, kMaxWriteChunkBytes);
  portStateNotices_ = variant.portStateNotices;
}

SerialPortVariant SerialPort::Variant() const {
  SerialPortVariant variant;
  variant.writeChunkBytes = writeChunkBytes_;
  variant.portStateNotices = portStateNotices_;
  return variant;
}

bool SerialPort::Close() {
  if (!open_) return false;
  {
    // Wake a Write that waits for room; it sees the port closing and gives up.
    std::lock_guard<std::mutex> guard(transmitLock_);
    open_ = false;
    stopping_ = true;
  }
  room_.notify_all();
  written_.notify_all();
  // No Write is in progress past this point, and new ones see the port closed.
  std::lock_guard<std::mutex> writes(writeCallLock_);

  writerStop_.Set();
  device_.CancelRead();
  if (reader_.joinable()) reader_.join();
  if (writer_.joinable()) writer_.join();
  device_.Close();
  present_ = false;

  transmitQueue_.Clear();
  std::lock_guard<std::mutex> guard(listenerLock_);
  for (Listener& slot : listeners_) {
    if (slot.queue) slot.queue->Clear();
  }
  if (portStateNotices_) PostMonitor(kSerialMonitorBaudRate, kSerialPortClosed);
  return true;
}

bool SerialPort::IsPresent() {
  if (!open_ || !present_) return false;
  if (!device_.IsPresent()) present_ = false;
  return present_;
}

bool SerialPort::CheckStillPresent() {
  if (IsPresent()) return true;
  return Close();
}

bool SerialPort::SetBaudRate(uint32_t baud) {
  if (!open_) return false;
  if (!device_.SetBaudRate(baud)) {
    lastError_ = device_.LastError();
    return false;
  }
  baud_ = baud;
  device_.Purge();
  PostMonitor(kSerialMonitorBaudRate, portStateNotices_ ? kSerialPortRateChanged : static_cast<intptr_t>(baud));
  return true;
}

bool SerialPort::Purge() {
  if (!open_) return false;
  return device_.Purge();
}

void SerialPort::PostMonitor(uintptr_t what, intptr_t value) {
  std::lock_guard<std::mutex> guard(monitorLock_);
  platform::MessageTarget* window = monitorWindow_;
  if (window != nullptr) platform::PostMessage(window, monitorMessage_, what, value);
}

bool SerialPort::Write(const uint8_t* bytes, size_t count) {
  std::lock_guard<std::mutex> writes(writeCallLock_);
  if (!open_ || !present_) return false;
  if (count == 0) return true;

  if (monitorWindow_.load() != nullptr) {
    monitorTxQueue_.Push(bytes, static_cast<int>(std::min<size_t>(count, MTdeque::kCapacity)));
    PostMonitor(kSerialMonitorSent, static_cast<intptr_t>(count));
  }

  const auto deadline = std::chrono::steady_clock::now() + timings_.writeTimeout;
  std::unique_lock<std::mutex> lock(transmitLock_);
  size_t queued = 0;
  bool timedOut = false;
  for (;;) {
    if (!open_ || !present_) return false;
    // A block goes in only when it fits whole, so a time-out never leaves
    // half a frame queued. Only the writer takes bytes out, under this lock.
    const size_t block = std::min<size_t>(count - queued, MTdeque::kCapacity);
    if (MTdeque::kCapacity - static_cast<size_t>(transmitQueue_.Size()) >= block) {
      const int pushed = transmitQueue_.Push(bytes + queued, static_cast<int>(block));
      queued += static_cast<size_t>(pushed);
      queuedBytes_ += static_cast<uint64_t>(pushed);
      dataReady_.Set();
      if (queued == count) return true;
      continue;
    }
    if (timedOut) return false;
    // After a time-out the loop looks once more: the writer may have made
    // room just then.
    timedOut = room_.wait_until(lock, deadline) == std::cv_status::timeout;
  }
}

bool SerialPort::WaitWritten() {
  std::unique_lock<std::mutex> lock(transmitLock_);
  const uint64_t target = queuedBytes_;
  // The writer gives each chunk at most the write time-out, so this ends.
  written_.wait(lock, [&] { return writtenBytes_ >= target || !open_ || !present_; });
  return writtenBytes_ >= target;
}

int SerialPort::ReadListener(uint8_t* buffer, int max, int index) {
  std::lock_guard<std::mutex> guard(listenerLock_);
  if (!ValidListener(index)) return 0;
  Listener& slot = listeners_[index];
  const int taken = slot.queue->Pop(buffer, max);
  if (slot.queue->IsEmpty()) slot.event->Reset();
  return taken;
}

void SerialPort::ClearListener(int index) {
  std::lock_guard<std::mutex> guard(listenerLock_);
  if (ValidListener(index)) listeners_[index].queue->Clear();
}

bool SerialPort::SetMonitorWindow(platform::MessageTarget* window, unsigned messageId) {
  std::lock_guard<std::mutex> guard(monitorLock_);
  monitorMessage_ = messageId;
  monitorWindow_ = window;
  return true;
}

bool SerialPort::ClearMonitorWindow() {
  std::lock_guard<std::mutex> guard(monitorLock_);
  monitorWindow_ = nullptr;
  monitorMessage_ = 0;
  return true;
}

int SerialPort::ReadMonitorRx(uint8_t* buffer, int max) { return monitorRxQueue_.Pop(buffer, max); }

int SerialPort::ReadMonitorTx(uint8_t* buffer, int max) { return monitorTxQueue_.Pop(buffer, max); }

void SerialPort::ReaderLoop() {
  uint8_t chunk[kChunkBytes];
  while (!stopping_) {
    // Blocks until bytes arrive; Close wakes it with CancelRead.
    const long n = device_.Read(chunk, sizeof chunk, platform::kWaitForever, &takingIn_);
    if (n < 0) {
      // The device went away (read error or hang-up). Reading again would
      // fail at once, over and over; the port stays open until Close.
      {
        // Under the lock, so that a Write or WaitWritten about to wait sees it.
        std::lock_guard<std::mutex> guard(transmitLock_);
        present_ = false;
      }
      room_.notify_all();
      written_.notify_all();
      break;
    }
    if (n == 0) continue;
    // The monitor copy comes first, so that a listener woken by these bytes
    // knows the monitor has had them (or was not registered yet).
    if (monitorWindow_.load() != nullptr) {
      monitorRxQueue_.Push(chunk, static_cast<int>(n));
      PostMonitor(kSerialMonitorReceived, static_cast<intptr_t>(n));
    }
    std::lock_guard<std::mutex> guard(listenerLock_);
    for (Listener& slot : listeners_) {
      if (slot.event != nullptr) slot.queue->Push(chunk, static_cast<int>(n));
    }
    // Counted before anyone is woken: whoever has seen these bytes finds
    // them counted.
    received_ += static_cast<uint64_t>(n);
    takingIn_ = false;
    for (Listener& slot : listeners_) {
      if (slot.event != nullptr) slot.event->Set();
    }
  }
  readerRunning_ = false;
}

bool SerialPort::OutputPending() const {
  std::lock_guard<std::mutex> guard(transmitLock_);
  return writtenBytes_ != queuedBytes_;
}

void SerialPort::WriterLoop() {
  uint8_t chunk[kMaxWriteChunkBytes];
  const int chunkBytes = static_cast<int>(writeChunkBytes_.load());
  const std::vector<platform::Event*> events = {&writerStop_, &dataReady_};
  for (;;) {
    if (platform::Event::WaitAny(events) != 1) break;
    dataReady_.Reset();
    for (;;) {
      int n;
      {
        std::lock_guard<std::mutex> guard(transmitLock_);
        n = transmitQueue_.Pop(chunk, chunkBytes);
      }
      room_.notify_all();
      if (n == 0 || writerStop_.IsSet()) break;
      // A chunk the driver does not take in time is lost; a device that has
      // gone is noticed by the reader.
      device_.WriteAll(chunk, static_cast<size_t>(n), static_cast<int>(timings_.writeTimeout.count()));
      {
        std::lock_guard<std::mutex> guard(transmitLock_);
        writtenBytes_ += static_cast<uint64_t>(n);
      }
      written_.notify_all();
    }
  }
}
