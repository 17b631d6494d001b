#include "platform/Event.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using platform::Event;
using platform::kWaitForever;

namespace {

using Clock = std::chrono::steady_clock;

long ElapsedMs(Clock::time_point start) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

TEST(EventTest, WaitTimesOutOnAnUnsetEvent) {
  Event event(true);
  auto start = Clock::now();
  EXPECT_FALSE(event.Wait(30));
  EXPECT_GE(ElapsedMs(start), 25);
  EXPECT_FALSE(event.Wait(0));
  EXPECT_FALSE(event.IsSet());
}

TEST(EventTest, ManualResetStaysSetUntilReset) {
  Event event(true, true);
  EXPECT_TRUE(event.Wait(0));
  EXPECT_TRUE(event.Wait(kWaitForever));
  EXPECT_TRUE(event.IsSet());
  event.Reset();
  EXPECT_FALSE(event.Wait(0));
}

TEST(EventTest, AutoResetReleasesOneWaitOnly) {
  Event event(false);
  event.Set();
  event.Set();  // setting twice still releases one wait
  EXPECT_TRUE(event.Wait(0));
  EXPECT_FALSE(event.IsSet());
  EXPECT_FALSE(event.Wait(10));
}

TEST(EventTest, SetFromAnotherThreadWakesABlockedWait) {
  for (bool manual : {false, true}) {
    Event event(manual);
    std::thread setter([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      event.Set();
    });
    EXPECT_TRUE(event.Wait(kWaitForever));
    setter.join();
    EXPECT_EQ(event.IsSet(), manual);
  }
}

TEST(EventTest, AutoResetLetsExactlyOneOfSeveralWaitersThrough) {
  Event event(false);
  std::atomic<int> released{0};
  std::atomic<int> waiting{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 3; ++i) {
    waiters.emplace_back([&] {
      ++waiting;
      if (event.Wait(1000)) ++released;
    });
  }
  // Set once every waiter is (about to be) waiting; the two that are not
  // released wait out their second.
  while (waiting < 3) std::this_thread::yield();
  event.Set();
  for (auto& t : waiters) t.join();
  EXPECT_EQ(released.load(), 1);
}

TEST(EventTest, WaitAnyReturnsTheFirstSetEventInIndexOrder) {
  Event a(false), b(false), c(true);
  b.Set();
  c.Set();
  // b comes before c: b is returned, and being auto-reset it is reset;
  // c is not looked at beyond that and stays set.
  EXPECT_EQ(Event::WaitAny({&a, &b, &c}, 0), 1);
  EXPECT_FALSE(b.IsSet());
  EXPECT_TRUE(c.IsSet());
  // A manual-reset event that is returned stays set.
  EXPECT_EQ(Event::WaitAny({&a, &b, &c}, 0), 2);
  EXPECT_TRUE(c.IsSet());
  EXPECT_EQ(Event::WaitAny({&a, &b, &c}, 0), 2);
}

TEST(EventTest, WaitAnyLeavesLaterAutoResetEventsSet) {
  Event first(false), second(false);
  first.Set();
  second.Set();
  EXPECT_EQ(Event::WaitAny({&first, &second}, 0), 0);
  EXPECT_TRUE(second.IsSet());
  EXPECT_EQ(Event::WaitAny({&first, &second}, 0), 1);
  EXPECT_EQ(Event::WaitAny({&first, &second}, 0), -1);
}

TEST(EventTest, WaitAnyTimesOut) {
  Event a(true), b(false);
  auto start = Clock::now();
  EXPECT_EQ(Event::WaitAny({&a, &b}, 30), -1);
  EXPECT_GE(ElapsedMs(start), 25);
  EXPECT_EQ(Event::WaitAny({}, 0), -1);
}

TEST(EventTest, WaitAnyWakesWhenAnotherThreadSetsAnEvent) {
  Event a(false), b(false);
  std::thread setter([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    b.Set();
  });
  EXPECT_EQ(Event::WaitAny({&a, &b}, kWaitForever), 1);
  setter.join();
  EXPECT_FALSE(b.IsSet());
}

// Many rounds of a set racing a waiter: a lost wake-up would show as a wait
// that runs into its (generous) time-out.
TEST(EventTest, NoLostWakeUpsUnderRacingSets) {
  Event request(false), reply(false);
  constexpr int kRounds = 500;
  std::thread worker([&] {
    for (int i = 0; i < kRounds; ++i) {
      if (Event::WaitAny({&request}, 5000) != 0) return;
      reply.Set();
    }
  });
  int answered = 0;
  for (int i = 0; i < kRounds; ++i) {
    request.Set();
    if (!reply.Wait(5000)) break;
    ++answered;
  }
  worker.join();
  EXPECT_EQ(answered, kRounds);
}

}  // namespace
