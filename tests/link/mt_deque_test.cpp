/*
 * Tests MTdeque, a byte ring queue whose Push and Pop return how many bytes they really moved, so
 * a full queue drops the surplus and an empty one yields zero. The tests cover the 1024-byte
 * limit, order across the ring's end, zero and negative counts, Clear, and one producer thread
 * against one consumer thread.
 */
#include "link/MTdeque.h"

#include <gtest/gtest.h>

#include <numeric>
#include <thread>
#include <vector>

namespace {

std::vector<uint8_t> Sequence(int count, int start = 0) {
  std::vector<uint8_t> v(count);
  for (int i = 0; i < count; ++i) v[i] = static_cast<uint8_t>(start + i);
  return v;
}

TEST(MTdeque, FillsToCapacityAndDropsTheRest) {
  // Even built with 2048, the queue takes only 1024 of the 1500 bytes pushed, and a further push
  // of one byte returns 0.
  MTdeque q(2048);
  const auto bytes = Sequence(1500);
  EXPECT_EQ(q.Push(bytes.data(), 1500), 1024);
  EXPECT_EQ(q.Push(bytes.data(), 1), 0);
  EXPECT_EQ(q.Size(), 1024);

  std::vector<uint8_t> out(2000);
  EXPECT_EQ(q.Pop(out.data(), 2000), 1024);
  EXPECT_TRUE(std::equal(out.begin(), out.begin() + 1024, bytes.begin()));
  EXPECT_TRUE(q.IsEmpty());
  EXPECT_EQ(q.Pop(out.data(), 10), 0);
}

TEST(MTdeque, KeepsOrderAcrossTheRingEnd) {
  MTdeque q;
  const auto first = Sequence(1000);
  const auto second = Sequence(500, 1000);
  std::vector<uint8_t> out(1024);
  // After 600 are popped, the 400 left sit in slots 600 to 999; the next 500 fill the 24 slots up
  // to 1024 and wrap to the first 476. Pop must join both pieces in order.
  ASSERT_EQ(q.Push(first.data(), 1000), 1000);
  ASSERT_EQ(q.Pop(out.data(), 600), 600);
  ASSERT_EQ(q.Push(second.data(), 500), 500);
  EXPECT_EQ(q.Size(), 900);

  ASSERT_EQ(q.Pop(out.data(), 1024), 900);
  std::vector<uint8_t> expected(first.begin() + 600, first.end());
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 900), expected);
}

TEST(MTdeque, NonPositiveCountsDoNothing) {
  MTdeque q;
  uint8_t b[4] = {1, 2, 3, 4};
  EXPECT_EQ(q.Push(b, 0), 0);
  EXPECT_EQ(q.Push(b, -3), 0);
  EXPECT_TRUE(q.IsEmpty());
  ASSERT_EQ(q.Push(b, 4), 4);
  EXPECT_EQ(q.Pop(b, 0), 0);
  EXPECT_EQ(q.Pop(b, -1), 0);
  EXPECT_FALSE(q.IsEmpty());
}

TEST(MTdeque, ClearEmptiesAndStartsOver) {
  MTdeque q;
  const auto bytes = Sequence(700);
  std::vector<uint8_t> out(1024);
  q.Push(bytes.data(), 700);
  q.Pop(out.data(), 300);
  q.Clear();
  EXPECT_TRUE(q.IsEmpty());
  EXPECT_EQ(q.Push(bytes.data(), 700), 700);
  EXPECT_EQ(q.Push(bytes.data(), 700), 324);  // full again at exactly 1024
  EXPECT_EQ(q.Pop(out.data(), 1024), 1024);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), out.begin()));
}

// One producer and one consumer on different threads: every byte arrives
// once, in order.
TEST(MTdequeThreaded, ProducerAndConsumerKeepOrder) {
  MTdeque q;
  constexpr int kTotal = 200000;
  std::thread producer([&] {
    int sent = 0;
    uint8_t chunk[97];
    while (sent < kTotal) {
      const int n = std::min<int>(sizeof chunk, kTotal - sent);
      for (int i = 0; i < n; ++i) chunk[i] = static_cast<uint8_t>((sent + i) * 7);
      int stored = 0;
      // Push may store fewer bytes than asked while the consumer lags, so the loop sends the rest
      // again from the stored offset instead of losing it.
      while (stored < n) {
        stored += q.Push(chunk + stored, n - stored);
        if (stored < n) std::this_thread::yield();
      }
      sent += n;
    }
  });
  int received = 0;
  bool inOrder = true;
  uint8_t buffer[256];
  while (received < kTotal) {
    const int n = q.Pop(buffer, sizeof buffer);
    for (int i = 0; i < n; ++i) inOrder &= buffer[i] == static_cast<uint8_t>((received + i) * 7);
    received += n;
    if (n == 0) std::this_thread::yield();
  }
  producer.join();
  EXPECT_TRUE(inOrder);
  EXPECT_TRUE(q.IsEmpty());
}

}  // namespace
