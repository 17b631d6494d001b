/*
 * Checks the pure text formatters behind the monitors, calling each with a fixed MonitorTime and
 * comparing exact strings: the time stamp, spaced hex bytes, traffic, rate, frame and event lines,
 * the event-code texts of both protocols, and the chunk and port-state lines.
 */
#include "link/MonitorText.h"

#include <gtest/gtest.h>

#include "platform/Hex.h"

using namespace radiolink;

namespace {

constexpr MonitorTime kTime{9, 5, 3, 7};

TEST(MonitorText, StampAndBytes) {
  EXPECT_EQ(MonitorStamp(kTime), "[09:05:03.007] ");
  // The largest values each field can take keep their widths.
  EXPECT_EQ(MonitorStamp(MonitorTime{23, 59, 59, 999}), "[23:59:59.999] ");
  const uint8_t bytes[] = {0x02, 0x7F, 0x00, 0xAB};
  EXPECT_EQ(platform::SpacedHexBytes(bytes, 4), "02 7F 00 AB ");
  // A count of zero gives an empty string, with no trailing space.
  EXPECT_EQ(platform::SpacedHexBytes(bytes, 0), "");
}

TEST(MonitorText, Lines) {
  const uint8_t bytes[] = {0x02, 0x7F};
  EXPECT_EQ(ByteMonitorTrafficLine(kTime, false, bytes, 2, 2), "[09:05:03.007] Rx[2:2] 02 7F ");
  // What was taken and what the message said may differ.
  EXPECT_EQ(ByteMonitorTrafficLine(kTime, true, bytes, 1, 3), "[09:05:03.007] Tx[1:3] 02 ");
  EXPECT_EQ(ByteMonitorRateLine(kTime, 250000), "[09:05:03.007] Baud-rate changed to 250000");
  const uint8_t frame[] = {0x00};
  EXPECT_EQ(PacketMonitorFrameLine(kTime, false, 1, frame, 1), "[09:05:03.007] Rx[1] 00 ");
  // The frame line prints the length it is given, 700 here, while showing only the one byte
  // passed.
  EXPECT_EQ(PacketMonitorFrameLine(kTime, true, 700, frame, 1), "[09:05:03.007] Tx[700] 00 ");
  EXPECT_EQ(PacketMonitorEventLine(kTime, "* NACK *"), "[09:05:03.007] * NACK *");
}

TEST(MonitorText, EventTexts) {
  EXPECT_EQ(ZylIIMonitorEventText(1), "* timeout *");
  EXPECT_EQ(ZylIIMonitorEventText(2), "* NACK *");
  EXPECT_EQ(ZylIIMonitorEventText(3), "* Other protocol reset *");
  // ZYL-II has texts for codes 1 to 3 only; 0 and 4 fall back to "unknown".
  EXPECT_EQ(ZylIIMonitorEventText(0), "unknown");
  EXPECT_EQ(ZylIIMonitorEventText(4), "unknown");
  EXPECT_EQ(ZylIMonitorEventText(1), "* timeout *");
  EXPECT_EQ(ZylIMonitorEventText(2), "* NACK *");
  EXPECT_EQ(ZylIMonitorEventText(3), "unknown");
}

}  // namespace

namespace {

// The flash tool's style: the count taken, and with decoding each byte's
// character beside it (a dot for the unprintable ones).
TEST(MonitorText, ChunkLinesAndPortStates) {
  const uint8_t bytes[] = {0x55, 0x41, 0x7F, 0x1F, 0x80};
  // A count of 3 shows only the first three bytes; 0x7F shows as a dot.
  EXPECT_EQ(radiolink::ByteMonitorChunkLine(kTime, false, bytes, 3, true), "[09:05:03.007] Rx[3] 55[U] 41[A] 7F[.] ");
  EXPECT_EQ(radiolink::ByteMonitorChunkLine(kTime, true, bytes, 5, false), "[09:05:03.007] Tx[5] 55 41 7F 1F 80 ");
  // 0x1F and 0x80 show as dots too.
  EXPECT_EQ(radiolink::ByteMonitorChunkLine(kTime, true, bytes + 3, 2, true), "[09:05:03.007] Tx[2] 1F[.] 80[.] ");
  EXPECT_EQ(radiolink::ByteMonitorPortStateLine(0), "---Port closed---");
  EXPECT_EQ(radiolink::ByteMonitorPortStateLine(1), "---Port opened---");
  EXPECT_EQ(radiolink::ByteMonitorPortStateLine(2), "---Changed baudrate---");
  // Any state other than 0 to 2 gives an empty line.
  EXPECT_EQ(radiolink::ByteMonitorPortStateLine(3), "");
}

}  // namespace
