/*
 * Checks that QtMessageTarget hands messages posted from other threads to its callback on the GUI
 * thread, keeps each posting thread's order, and drops messages still queued when the target is
 * destroyed. Delivery happens only while the Qt event loop runs, so each test posts from
 * std::thread workers and meanwhile pumps events on its own thread with PumpUntil. Workers are
 * joined after pumping, and every check reads the vectors only once pumping has ended.
 */
#include "platform/ui/QtMessageTarget.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <thread>
#include <vector>

namespace platform {
namespace {

// Runs the GUI event loop until `done` or a generous safety limit.
template <typename Done>
bool PumpUntil(Done done) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    // Gives up after 10 seconds, so a lost message fails the ASSERT instead of hanging the run;
    // the 10 ms given to processEvents caps each pass.
    if (timer.elapsed() > 10000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

TEST(QtMessageTarget, DeliversWorkerMessagesOnTheGuiThreadInOrder) {
  std::vector<Message> received;
  bool offGuiThread = false;
  QtMessageTarget target([&](const Message& m) {
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) offGuiThread = true;
    received.push_back(m);
  });

  constexpr unsigned kCount = 500;
  std::thread worker([&] {
    for (unsigned i = 0; i < kCount; ++i) {
      // wParam carries the index and lParam its negation, so both order and the signed field can
      // be checked on arrival, e.g. message 3 must read 2042, 3, -3.
      target.Post(Message{2042, i, -static_cast<intptr_t>(i)});
    }
  });
  ASSERT_TRUE(PumpUntil([&] { return received.size() == kCount; }));
  worker.join();

  EXPECT_FALSE(offGuiThread);
  for (unsigned i = 0; i < kCount; ++i) {
    ASSERT_EQ(received[i].id, 2042u);
    ASSERT_EQ(received[i].wParam, i) << "message out of order";
    ASSERT_EQ(received[i].lParam, -static_cast<intptr_t>(i));
  }
}

TEST(QtMessageTarget, TwoWorkersKeepTheirOwnOrder) {
  std::vector<Message> received;
  QtMessageTarget target([&](const Message& m) { received.push_back(m); });
  constexpr unsigned kEach = 200;
  auto post = [&](unsigned id) {
    for (unsigned i = 0; i < kEach; ++i) target.Post(Message{id, i, 0});
  };
  std::thread a(post, 1u), b(post, 2u);
  ASSERT_TRUE(PumpUntil([&] { return received.size() == 2 * kEach; }));
  a.join();
  b.join();
  // Indexed by worker id 1 or 2, with slot 0 unused; each worker's wParam must run 0, 1, 2 and so
  // on, even where the two streams interleave.
  uintptr_t next[3] = {0, 0, 0};
  for (const Message& m : received) {
    ASSERT_EQ(m.wParam, next[m.id]++) << "worker " << m.id;
  }
}

TEST(QtMessageTarget, MessagesPendingAtDestructionAreDropped) {
  int handled = 0;
  {
    QtMessageTarget target([&](const Message&) { ++handled; });
    for (unsigned i = 0; i < 10; ++i) target.Post(Message{2034, i, 0});
  }
  // The ten messages were queued while the target lived; handled can stay 0 after both flushes
  // only if destroying the target discarded them.
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(handled, 0);
}

TEST(QtMessageTarget, ATargetMadeOnAWorkerStillDeliversOnTheGuiThread) {
  std::vector<unsigned> ids;
  bool offGuiThread = false;
  std::unique_ptr<QtMessageTarget> target;
  std::thread maker([&] {
    target = std::make_unique<QtMessageTarget>([&](const Message& m) {
      if (QThread::currentThread() != QCoreApplication::instance()->thread()) offGuiThread = true;
      ids.push_back(m.id);
    });
    target->Post(Message{7, 0, 0});
  });
  // Joined before pumping, so the thread that built the target has ended; the message must still
  // reach the callback on the GUI thread.
  maker.join();
  ASSERT_TRUE(PumpUntil([&] { return ids.size() == 1; }));
  EXPECT_FALSE(offGuiThread);
  EXPECT_EQ(ids[0], 7u);
}

}  // namespace
}  // namespace platform
