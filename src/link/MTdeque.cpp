/*
 * A fixed ring behind one mutex. Push writes at writePos_, Pop reads at readPos_, and both wrap
 * modulo kCapacity. count_ alone tells a full ring from an empty one, since the two positions are
 * equal in both cases.
 */
#include "link/MTdeque.h"

MTdeque::MTdeque(int /*capacity*/) {}

int MTdeque::Push(const uint8_t* bytes, int count) {
  if (count <= 0) return 0;
  std::lock_guard<std::mutex> guard(lock_);
  int stored = 0;
  // A full ring stops the copy: with 1020 bytes held, pushing 10 stores 4 and returns 4.
  while (stored < count && count_ < kCapacity) {
    ring_[writePos_] = bytes[stored++];
    writePos_ = (writePos_ + 1) % kCapacity;
    ++count_;
  }
  return stored;
}

int MTdeque::Pop(uint8_t* buffer, int max) {
  if (max <= 0) return 0;
  std::lock_guard<std::mutex> guard(lock_);
  int taken = 0;
  while (taken < max && count_ > 0) {
    buffer[taken++] = ring_[readPos_];
    readPos_ = (readPos_ + 1) % kCapacity;
    --count_;
  }
  return taken;
}

bool MTdeque::IsEmpty() const {
  std::lock_guard<std::mutex> guard(lock_);
  return count_ <= 0;
}

int MTdeque::Size() const {
  std::lock_guard<std::mutex> guard(lock_);
  return count_;
}

void MTdeque::Clear() {
  std::lock_guard<std::mutex> guard(lock_);
  ring_.fill(0);
  writePos_ = 0;
  readPos_ = 0;
  count_ = 0;
}
