// The FTDI-like adapter's packets: which bytes travel together, and no packet
// before the moment a chip would send it. Every byte is put in well ahead of
// its arrival, so the packets do not depend on how promptly the adapter's
// thread runs; only the times are bounds (a loaded machine delivers late,
// never early).

#include "emulators/UsbSerialAdapter.h"

#include <gtest/gtest.h>

#include <mutex>
#include <numeric>
#include <vector>

namespace {

using emulators::UsbSerialAdapter;
using Clock = UsbSerialAdapter::Clock;
using std::chrono::microseconds;

struct Burst {
  microseconds firstArrival;  // after the start
  size_t count;
  microseconds perByte;
};

struct Packet {
  size_t bytes;
  microseconds due;  // after the start
};

struct Case {
  const char* name;
  microseconds latency;
  std::vector<Burst> bursts;
  std::vector<Packet> packets;
};

struct Delivered {
  std::vector<uint8_t> bytes;
  Clock::time_point when;
};

TEST(UsbSerialAdapterTest, PacketsFollowTheFullPacketAndTheLatencyTimer) {
  const microseconds us40(40), us10(10), ms1(1000);
  const Case cases[] = {
      // 250000 baud: 25 bytes a millisecond, so the timer beats before a
      // packet fills. It restarts as each packet goes, not when the next
      // byte comes in, so the packets keep a 1 ms beat and a 141-byte reply
      // leaves in six of them.
      {"steady stream slower than a packet per latency",
       ms1,
       {{us40, 141, us40}},
       {{26, microseconds(1040)},
        {25, microseconds(2040)},
        {25, microseconds(3040)},
        {25, microseconds(4040)},
        {25, microseconds(5040)},
        {15, microseconds(6040)}}},
      // 1000000 baud: 62 bytes gather in 620 us and go at once; the tail
      // waits for the timer that the last full packet started.
      {"full packets go as their 62nd byte arrives",
       ms1,
       {{us10, 200, us10}},
       {{62, microseconds(620)}, {62, microseconds(1240)}, {62, microseconds(1860)}, {14, microseconds(2860)}}},
      // A reply that comes while the timer from the last packet still runs
      // goes when it runs out; one that comes after it ran out finds the
      // adapter idle and waits a whole latency.
      {"replies after a packet, with the timer running and run out",
       ms1,
       {{us40, 12, us40}, {microseconds(1500), 12, us40}, {microseconds(3500), 12, us40}},
       {{12, microseconds(1040)}, {12, microseconds(2040)}, {12, microseconds(4500)}}},
      // A byte arriving as the packet goes is still in it.
      {"a byte arriving at the deadline goes with the packet",
       ms1,
       {{microseconds(100), 1, us40}, {microseconds(1100), 3, us40}},
       {{2, microseconds(1100)}, {2, microseconds(2100)}}},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::mutex mutex;
    std::vector<Delivered> delivered;
    UsbSerialAdapter adapter(c.latency, [&](const uint8_t* data, size_t count) {
      std::lock_guard lock(mutex);
      delivered.push_back({std::vector<uint8_t>(data, data + count), Clock::now()});
      return true;
    });
    const auto start = Clock::now() + std::chrono::milliseconds(50);
    std::vector<uint8_t> sent;
    for (const Burst& burst : c.bursts) {
      std::vector<uint8_t> bytes(burst.count);
      std::iota(bytes.begin(), bytes.end(), static_cast<uint8_t>(sent.size()));
      adapter.Put(bytes.data(), bytes.size(), start + burst.firstArrival, burst.perByte);
      sent.insert(sent.end(), bytes.begin(), bytes.end());
    }
    adapter.WaitEmpty();

    std::lock_guard lock(mutex);
    std::vector<uint8_t> received;
    std::vector<size_t> sizes;
    for (const Delivered& d : delivered) {
      received.insert(received.end(), d.bytes.begin(), d.bytes.end());
      sizes.push_back(d.bytes.size());
    }
    EXPECT_EQ(received, sent);
    std::vector<size_t> expectedSizes;
    for (const Packet& p : c.packets) expectedSizes.push_back(p.bytes);
    EXPECT_EQ(sizes, expectedSizes);
    for (size_t i = 0; i < std::min(delivered.size(), c.packets.size()); ++i) {
      EXPECT_GE(delivered[i].when, start + c.packets[i].due) << "packet " << i;
    }
  }
}

}  // namespace
