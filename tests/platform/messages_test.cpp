/*
 * Tests two message mechanisms. In the first, PostMessage queues into a QueueMessageTarget, which
 * is read back by Pump, Take and WaitTake. The second is a ThreadMessageQueue whose Get and GetFor
 * may select an id range and whose loop ends at Quit. Both keep post order, wake a waiter posted
 * to from another thread, and report a timeout as an empty optional.
 */
#include "platform/Messages.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using platform::Message;
using platform::QueueMessageTarget;
using platform::ThreadMessageQueue;

namespace {

TEST(MessagesTest, PostMessageDeliversToTheTargetInOrderAndDropsWithoutOne) {
  QueueMessageTarget target;
  // PostMessage returns true once the message is queued. The null target below returns false and
  // queues nothing, so Size stays 2.
  EXPECT_TRUE(platform::PostMessage(&target, 2042, 24, -5));
  EXPECT_TRUE(platform::PostMessage(&target, 2034, 1, 7));
  EXPECT_FALSE(platform::PostMessage(nullptr, 2034, 0, 0));
  EXPECT_EQ(target.Size(), 2u);

  std::vector<Message> seen;
  // Pump hands each queued message to the callback in post order and returns how many it handled;
  // Take then finds nothing.
  EXPECT_EQ(target.Pump([&](const Message& m) { seen.push_back(m); }), 2u);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].id, 2042u);
  EXPECT_EQ(seen[0].wParam, 24u);
  EXPECT_EQ(seen[0].lParam, -5);
  EXPECT_EQ(seen[1].id, 2034u);
  EXPECT_FALSE(target.Take().has_value());
}

TEST(MessagesTest, WaitTakeWaitsForAMessageFromAnotherThread) {
  QueueMessageTarget target;
  // On an empty queue the 10 ms wait ends with no value.
  EXPECT_FALSE(target.WaitTake(10).has_value());
  std::thread poster([&] { platform::PostMessage(&target, 2038, 3, 0); });
  // The long wait returns as soon as the poster thread's message arrives, not after 5000 ms.
  auto message = target.WaitTake(5000);
  poster.join();
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->id, 2038u);
}

TEST(MessagesTest, PumpHandlerMayPostWithoutDeadlock) {
  QueueMessageTarget target;
  target.Post(Message{1, 0, 0});
  // The handler posts message 2 while message 1 is being pumped. Pump still returns 1, so the new
  // message stays queued for Take, and posting from inside the handler does not block.
  EXPECT_EQ(target.Pump([&](const Message&) { target.Post(Message{2, 0, 0}); }), 1u);
  EXPECT_EQ(target.Take()->id, 2u);
}

TEST(ThreadMessageQueueTest, GetWithARangeLeavesOtherMessagesQueued) {
  ThreadMessageQueue queue;
  queue.Post(5, 0, 0);
  queue.Post(0x8002, 1, 0);
  queue.Post(7, 0, 0);
  queue.Post(0x8003, 2, 0);

  Message m;
  // A ranged Get takes the first message whose id lies in the range and passes over ids 5 and 7.
  ASSERT_TRUE(queue.Get(m, 0x8001, 0x8004));
  EXPECT_EQ(m.id, 0x8002u);
  ASSERT_TRUE(queue.Get(m, 0x8001, 0x8004));
  EXPECT_EQ(m.id, 0x8003u);
  // GetFor yields an empty optional when its timeout passes with no message in range.
  EXPECT_FALSE(queue.GetFor(m, 10, 0x8001, 0x8004).has_value());
  // The skipped ones are still there, in order.
  ASSERT_TRUE(queue.Get(m));
  EXPECT_EQ(m.id, 5u);
  ASSERT_TRUE(queue.Get(m));
  EXPECT_EQ(m.id, 7u);
  // A zero timeout on an empty queue returns at once with no value.
  EXPECT_FALSE(queue.GetFor(m, 0).has_value());
}

// Get delivers both messages posted before Quit, then returns false and leaves the quit code in
// m.wParam.
TEST(ThreadMessageQueueTest, QuitEndsTheLoopAfterTheMessagesPostedBeforeIt) {
  ThreadMessageQueue queue;
  std::vector<unsigned> handled;
  uintptr_t quitCode = 99;
  std::thread worker([&] {
    Message m;
    while (queue.Get(m)) handled.push_back(m.id);
    quitCode = m.wParam;
  });
  queue.Post(0x8001, 0, 0);
  queue.Post(0x8004, 0, 0);
  queue.Quit(3);
  worker.join();
  EXPECT_EQ(handled, (std::vector<unsigned>{0x8001, 0x8004}));
  EXPECT_EQ(quitCode, 3u);

  // The quit stays: a later Get does not block.
  Message m;
  // The quit is kept: a later ranged Get returns false, and GetFor answers false at once instead
  // of timing out.
  EXPECT_FALSE(queue.Get(m, 0x8001, 0x8001));
  EXPECT_EQ(queue.GetFor(m, 1000), std::optional<bool>(false));
}

TEST(ThreadMessageQueueTest, GetWakesForAMessagePostedLater) {
  ThreadMessageQueue queue;
  std::thread poster([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Id 3 lies outside the range, so GetFor keeps waiting until 0x8001 comes. It then returns
    // true with that message's wParam of 42.
    queue.Post(3, 0, 0);  // outside the range: must not end the wait
    queue.Post(0x8001, 42, 0);
  });
  Message m;
  EXPECT_EQ(queue.GetFor(m, 5000, 0x8001, 0x8004), std::optional<bool>(true));
  EXPECT_EQ(m.wParam, 42u);
  poster.join();
}

}  // namespace
