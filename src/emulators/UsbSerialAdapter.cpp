#include "emulators/UsbSerialAdapter.h"

#include <algorithm>
#include <vector>

#include "emulators/PreciseSleep.h"

namespace emulators {

UsbSerialAdapter::UsbSerialAdapter(std::chrono::microseconds latency, Deliver deliver)
    : latency_(std::max(latency, std::chrono::microseconds(1))),
      deliver_(std::move(deliver)),
      thread_(&UsbSerialAdapter::Run, this) {}

UsbSerialAdapter::~UsbSerialAdapter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void UsbSerialAdapter::Put(const uint8_t* data, size_t count, Clock::time_point firstArrival,
                           std::chrono::nanoseconds perByte) {
  if (count == 0) return;
  {
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < count; ++i) {
      held_.push_back(Held{data[i], firstArrival + std::chrono::duration_cast<Clock::duration>(perByte * i)});
    }
  }
  wake_.notify_all();
}

void UsbSerialAdapter::WaitEmpty() {
  std::unique_lock lock(mutex_);
  empty_.wait(lock, [this] { return stopping_ || (held_.empty() && !delivering_); });
}

bool UsbSerialAdapter::Empty() {
  std::lock_guard lock(mutex_);
  return held_.empty() && !delivering_;
}

void UsbSerialAdapter::Run() {
  UsePreciseSleeps();
  std::unique_lock lock(mutex_);
  std::vector<uint8_t> packet;
  while (!stopping_) {
    if (held_.empty()) {
      empty_.notify_all();
      wake_.wait(lock, [this] { return stopping_ || !held_.empty(); });
      continue;
    }
    // The next packet leaves when its 62nd byte arrives or when the timer
    // runs out, whichever is sooner. The timer restarts as a packet goes, so
    // in a steady stream the packets keep its beat. A byte that arrives once
    // the timer has run out finds the adapter idle: a chip has meanwhile sent
    // an empty packet and started the timer again, so it flushes the byte
    // within a latency. The byte is held for the longest a chip could take.
    const Clock::time_point timerEnd = lastPacket_ + latency_;
    Clock::time_point due = held_.front().arrival < timerEnd ? timerEnd : held_.front().arrival + latency_;
    if (held_.size() >= kPacketBytes) due = std::min(due, held_[kPacketBytes - 1].arrival);
    if (Clock::now() < due) {
      // Woken early by more bytes, the packet's time is worked out again.
      wake_.wait_until(lock, due);
      continue;
    }
    packet.clear();
    while (!held_.empty() && packet.size() < kPacketBytes && held_.front().arrival <= due) {
      packet.push_back(held_.front().value);
      held_.pop_front();
    }
    lastPacket_ = due;
    delivering_ = true;
    lock.unlock();
    deliver_(packet.data(), packet.size());
    lock.lock();
    delivering_ = false;
  }
  empty_.notify_all();
}

}  // namespace emulators
