/*
 * Tests ZYL-II framing. BuildFrame wraps a payload of 1 to 255 bytes as 7E 02, a length byte, the
 * payload with 7D, 7E and 7F each escaped as 7D followed by the byte XOR 0x20, a check byte and a
 * closing 7F. It returns 0 for an empty or oversized payload or a too-small output. FrameParser is
 * fed one byte at a time; Feed returns true when a frame completes, and Payload then holds the
 * unescaped payload. Broken frames are dropped, and a 7E seen mid-frame starts hunting afresh.
 */
#include "link/ZylIIFraming.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The buffer holds kMaxFrameBytes, enough for any payload BuildFrame accepts. A refused build
// returns 0 and so yields an empty vector.
Bytes Build(const Bytes& payload) {
  std::array<uint8_t, radiolink::zyl2::kMaxFrameBytes> out{};
  const size_t n = radiolink::zyl2::BuildFrame(out, payload.data(), payload.size());
  return Bytes(out.begin(), out.begin() + n);
}

// Every frame the parser completes while it is fed `wire`.
std::vector<Bytes> ParseAll(const Bytes& wire, radiolink::zyl2::FrameParser& parser) {
  std::vector<Bytes> frames;
  for (uint8_t c : wire) {
    // Payload is read right after the Feed that completed the frame, before any later byte is fed.
    if (parser.Feed(c)) frames.emplace_back(parser.Payload().begin(), parser.Payload().end());
  }
  return frames;
}

std::vector<Bytes> ParseAll(const Bytes& wire) {
  radiolink::zyl2::FrameParser parser;
  return ParseAll(wire, parser);
}

TEST(ZylIIFraming, BuildsRequestsByteForByte) {
  struct Case {
    const char* what;
    Bytes payload;
    Bytes wire;
  } cases[] = {
      // Its check byte is 0x7F and goes out unescaped.
      {"version probe", {0x80}, {0x7E, 0x02, 0x01, 0x80, 0x7F, 0x7F}},
      {"read byte 0x1234", {0x81, 0x12, 0x34}, {0x7E, 0x02, 0x03, 0x81, 0x12, 0x34, 0x58, 0x7F}},
      {"escaped bytes",
       {0xA1, 0x7E, 0x7D, 0x7F},
       {0x7E, 0x02, 0x04, 0xA1, 0x7D, 0x5E, 0x7D, 0x5D, 0x7D, 0x5F, 0x22, 0x7F}},
      // A length of 0x7E is sent as it is.
      {"unescaped length and check", Bytes(0x7E, 0x00),
       [] {
         Bytes w = {0x7E, 0x02, 0x7E};
         w.insert(w.end(), 0x7E, 0x00);
         w.push_back(0xFF);
         w.push_back(0x7F);
         return w;
       }()},
  };
  // Each check byte here equals 0xFF XOR the XOR of the unescaped payload. For example
  // 0x81^0x12^0x34 = 0xA7 and 0xFF^0xA7 = 0x58. The length and check bytes are never escaped.
  for (const auto& c : cases) EXPECT_EQ(Build(c.payload), c.wire) << c.what;
}

TEST(ZylIIFraming, LargestFrameFitsAndOversizeIsRefused) {
  const Bytes allEscaped(255, 0x7E);
  const Bytes frame = Build(allEscaped);
  // 255 escaped bytes take 510, plus the 3 header bytes, the check (0x81, since an odd count of 7E
  // XORs to 7E) and 7F. That is 515, so kMaxFrameBytes is 515.
  EXPECT_EQ(frame.size(), radiolink::zyl2::kMaxFrameBytes);
  EXPECT_EQ(frame[2], 255);
  EXPECT_EQ(ParseAll(frame), std::vector<Bytes>{allEscaped});

  std::array<uint8_t, radiolink::zyl2::kMaxFrameBytes + 10> out{};
  const Bytes tooLong(256, 0x01);
  EXPECT_EQ(radiolink::zyl2::BuildFrame(out, tooLong.data(), tooLong.size()), 0u);
  // A zero length is refused even with a valid pointer.
  EXPECT_EQ(radiolink::zyl2::BuildFrame(out, tooLong.data(), 0), 0u);
  // An output too small for the escaped frame is refused, not overrun.
  std::array<uint8_t, 8> small{};
  const Bytes three = {0x7E, 0x7E, 0x7E};
  // Three 7E bytes need 3 + 6 + 2 = 11 output bytes, more than the 8 given.
  EXPECT_EQ(radiolink::zyl2::BuildFrame(small, three.data(), three.size()), 0u);
}

TEST(ZylIIFraming, RoundTripsEveryByteValue) {
  Bytes payload(255);
  // Starts 0, 85, 170 and 255 give four runs of 255 consecutive values mod 256. Together they pass
  // every byte value, 7D to 7F included, through escaping and back.
  for (int start = 0; start < 256; start += 85) {
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(start + i);
    EXPECT_EQ(ParseAll(Build(payload)), std::vector<Bytes>{payload}) << start;
  }
}

TEST(ZylIIFraming, ParserDropsBrokenFrames) {
  const Bytes probe = {0x7E, 0x02, 0x01, 0x80, 0x7F, 0x7F};
  struct Case {
    const char* what;
    Bytes wire;
    std::vector<Bytes> frames;
  } cases[] = {
      {"good frame", probe, {{0x80}}},
      {"wrong check byte", {0x7E, 0x02, 0x01, 0x80, 0x7E, 0x7F}, {}},
      {"last byte not 7F", {0x7E, 0x02, 0x01, 0x80, 0x7F, 0x00}, {}},
      {"7F inside the payload", {0x7E, 0x02, 0x02, 0x80, 0x7F, 0x7F, 0x7F}, {}},
      {"7E inside the payload restarts", {0x7E, 0x02, 0x03, 0x41, 0x7E, 0x02, 0x01, 0x80, 0x7F, 0x7F}, {{0x80}}},
      {"7E in place of the check byte starts the next frame",
       {0x7E, 0x02, 0x01, 0x41, 0x7E, 0x02, 0x01, 0x80, 0x7F, 0x7F},
       {{0x80}}},
      {"7E in place of the end byte starts the next frame",
       {0x7E, 0x02, 0x01, 0x80, 0x7F, 0x7E, 0x02, 0x01, 0x80, 0x7F, 0x7F},
       {{0x80}}},
      {"a stray start byte before a frame", {0x7E, 0x7E, 0x02, 0x01, 0x02, 0xFD, 0x7F}, {{0x02}}},
      {"several stray start bytes", {0x7E, 0x7E, 0x7E, 0x02, 0x01, 0x80, 0x7F, 0x7F}, {{0x80}}},
      {"a stray start byte after a cut frame",
       {0x7E, 0x02, 0x03, 0x41, 0x7E, 0x7E, 0x02, 0x01, 0x80, 0x7F, 0x7F},
       {{0x80}}},
      {"zero length is no frame", {0x7E, 0x02, 0x00, 0xFF, 0x7F, 0x7E, 0x02, 0x01, 0x80, 0x7F, 0x7F}, {{0x80}}},
      {"noise then two frames",
       [&] {
         // The noise holds a lone 7D and 02 before any start byte, which the hunting parser must
         // ignore.
         Bytes w = {0x00, 0x55, 0x7D, 0x02};
         w.insert(w.end(), probe.begin(), probe.end());
         w.insert(w.end(), probe.begin(), probe.end());
         return w;
       }(),
       {{0x80}, {0x80}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseAll(c.wire), c.frames) << c.what;
}

TEST(ZylIIFraming, CheckAndEndBytesAreTakenAsData) {
  // Payload 0x81 0x00 has check 0x7E; it must not be taken as a new start.
  const Bytes payload = {0x81, 0x00};
  // 0xFF ^ 0x81 ^ 0x00 = 0x7E. Because the check goes out unescaped, the parser must take it by
  // position rather than as a new start byte.
  ASSERT_EQ(radiolink::zyl2::Checksum(payload.data(), 2), 0x7E);
  EXPECT_EQ(ParseAll(Build(payload)), std::vector<Bytes>{payload});
}

TEST(ZylIIFraming, ResetDropsAPartFrame) {
  radiolink::zyl2::FrameParser parser;
  const Bytes frame = Build({0x01, 0x02, 0x03});
  EXPECT_TRUE(ParseAll(Bytes(frame.begin(), frame.begin() + 4), parser).empty());
  // Reset comes after the first four bytes (7E 02 03 01). The rest then has no start byte and
  // yields nothing, while a whole frame afterwards parses normally.
  parser.Reset();
  EXPECT_EQ(parser.state(), radiolink::zyl2::FrameParser::State::Hunting);
  EXPECT_TRUE(ParseAll(Bytes(frame.begin() + 4, frame.end()), parser).empty());
  EXPECT_EQ(ParseAll(frame, parser), (std::vector<Bytes>{{0x01, 0x02, 0x03}}));
}

}  // namespace
