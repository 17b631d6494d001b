#pragma once
// Fixed-size first-in-first-out byte queue shared between threads. Each call
// takes the queue's own lock once; callers may hold a lock of their own
// around a call (the queue's lock is always the innermost one).

#include <array>
#include <cstdint>
#include <mutex>

class MTdeque {
 public:
  static constexpr int kCapacity = 1024;

  // The argument is kept for the callers' sake; the ring always holds
  // kCapacity bytes.
  explicit MTdeque(int capacity = 2 * kCapacity);
  MTdeque(const MTdeque&) = delete;
  MTdeque& operator=(const MTdeque&) = delete;

  // Stores bytes in order until all are stored or the ring is full; the rest
  // are not stored. Returns how many were stored (0 for count <= 0).
  int Push(const uint8_t* bytes, int count);
  // Takes up to `max` bytes, oldest first. Returns how many were taken.
  int Pop(uint8_t* buffer, int max);
  bool IsEmpty() const;
  // Bytes held now.
  int Size() const;
  void Clear();

 private:
  mutable std::mutex lock_;
  std::array<uint8_t, kCapacity> ring_{};
  int writePos_ = 0;
  int readPos_ = 0;
  int count_ = 0;
};
