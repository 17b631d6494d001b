#include "link/ZylIFraming.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

std::vector<Bytes> Recognize(const Bytes& wire, radiolink::zyl1::Recognizer& r) {
  std::vector<Bytes> frames;
  radiolink::zyl1::Frame f;
  for (uint8_t c : wire) {
    if (r.ShiftIn(c, f)) frames.emplace_back(f.bytes.begin(), f.bytes.begin() + f.length);
  }
  return frames;
}

std::vector<Bytes> Recognize(const Bytes& wire) {
  radiolink::zyl1::Recognizer r;
  return Recognize(wire, r);
}

Bytes Build(const Bytes& payload, uint8_t command, uint8_t type) {
  radiolink::zyl1::Frame f;
  f.length = radiolink::zyl1::BuildFrame(f.bytes, payload.data(), payload.size(), command, type);
  return Bytes(f.bytes.begin(), f.bytes.begin() + f.length);
}

TEST(ZylIFraming, BuildsFrames) {
  EXPECT_EQ(Build({0x03, 0x03, 0x01, 0x00}, 0x49, 0xCC), (Bytes{0x03, 0x03, 0x01, 0x00, 0xF8, 0x49, 0xCC}));
  EXPECT_EQ(Build({0x01, 0x02, 0x03, 0x04}, 0x03, 0xAA), (Bytes{0x01, 0x02, 0x03, 0x04, 0xF5, 0x03, 0xAA}));
}

TEST(ZylIFraming, RecognisesEveryFrameKind) {
  struct Case {
    uint8_t type, command;
    Bytes payload;
  } cases[] = {
      {0xAA, 0x02, Bytes(10, 0x11)},    {0xAA, 0x03, {1, 2, 3, 4}},    {0xAA, 0x05, {5, 6, 7, 8}},
      {0xAA, 0x09, {0, 0, 0, 1}},       {0xAA, 0x49, {9, 9, 9, 9}},    {0xAA, 0x24, Bytes(6, 0x22)},
      {0xCC, 0x01, {1, 1, 1, 1}},       {0xCC, 0x05, {2, 2, 2, 2}},    {0xCC, 0x06, {3, 3, 3, 3}},
      {0xCC, 0x0A, {4, 4, 4, 4}},       {0xCC, 0x46, {5, 5, 5, 5}},    {0xCC, 0x47, {6, 6, 6, 6}},
      {0xCC, 0x02, {'A', 'B', 'C', 3}}, {0xCC, 0x04, Bytes(18, 0x44)},
  };
  for (const auto& c : cases) {
    const Bytes frame = Build(c.payload, c.command, c.type);
    Bytes wire = frame;
    wire.insert(wire.begin(), {0x55, 0x66});  // noise before the frame
    EXPECT_EQ(Recognize(wire), std::vector<Bytes>{frame}) << std::hex << int(c.type) << " " << int(c.command);
  }
}

TEST(ZylIFraming, RejectsWrongCheckAndUnknownKinds) {
  EXPECT_TRUE(Recognize({0x01, 0x02, 0x03, 0x04, 0xF4, 0x03, 0xAA}).empty());
  EXPECT_TRUE(Recognize(Build({1, 2, 3, 4}, 0x07, 0xAA)).empty());
  EXPECT_TRUE(Recognize(Build({1, 2, 3, 4}, 0x03, 0xBB)).empty());
  // A frame shorter than its kind needs is not taken from the bytes before it
  // when the check does not add up over the longer span.
  Bytes shortFrame = {0x10};
  const Bytes three = Build({1, 2, 3}, 0x03, 0xAA);
  shortFrame.insert(shortFrame.end(), three.begin(), three.end());
  EXPECT_TRUE(Recognize(shortFrame).empty());
}

TEST(ZylIFraming, HistoryIsClearedBetweenFrames) {
  radiolink::zyl1::Recognizer r;
  const Bytes first = Build({0x01, 0x02, 0x03, 0x04}, 0x03, 0xAA);
  EXPECT_EQ(Recognize(first, r).size(), 1u);
  EXPECT_TRUE(r.IsClear());
  // Three bytes that would close a frame over the first frame's tail
  // (04 F5 03 AA) if that tail were still in the history.
  const uint8_t tail[] = {0x04, 0xF5, 0x03, 0xAA};
  const uint8_t check = radiolink::zyl1::Checksum(tail, 4);
  ASSERT_NE(check, 0xFF);
  EXPECT_TRUE(Recognize({check, 0x03, 0xAA}, r).empty());
}

// The zeros a clear leaves are no received bytes: three bytes after a frame
// (or after the start) cannot complete a seven-byte enquiry over them.
TEST(ZylIFraming, FramesAreMatchedOnlyOverBytesReceivedSinceTheClear) {
  const Bytes zeroEnquiry = Build({0, 0, 0, 0}, 0x09, 0xAA);
  ASSERT_EQ(zeroEnquiry, (Bytes{0x00, 0x00, 0x00, 0x00, 0xFF, 0x09, 0xAA}));
  const Bytes tail = {0xFF, 0x09, 0xAA};
  const Bytes other = Build({1, 2, 3, 4}, 0x03, 0xAA);
  struct Case {
    const char* what;
    std::vector<Bytes> chunks;  // fed in turn to one recogniser
    size_t frames;
  } cases[] = {
      {"three bytes at the start", {tail}, 0},
      {"three bytes after a frame", {other, tail}, 1},
      {"six bytes after a frame", {other, {0x00, 0x00, 0x00}, tail}, 1},
      {"a whole enquiry of zeros at the start", {zeroEnquiry}, 1},
      {"a whole enquiry of zeros after a frame", {other, zeroEnquiry}, 2},
      {"a counted text of one byte at the start", {{0x00, 0xFF, 0x02, 0xCC}}, 1},
      {"its last three bytes at the start", {{0xFF, 0x02, 0xCC}}, 0},
  };
  for (const auto& c : cases) {
    radiolink::zyl1::Recognizer r;
    size_t frames = 0;
    for (const Bytes& chunk : c.chunks) frames += Recognize(chunk, r).size();
    EXPECT_EQ(frames, c.frames) << c.what;
  }
  // An outside clear (a ZYL-II frame went by) counts the same.
  radiolink::zyl1::Recognizer r;
  EXPECT_TRUE(Recognize({0x00, 0x00, 0x00, 0x00}, r).empty());
  EXPECT_FALSE(r.IsClear());
  r.Clear();
  EXPECT_TRUE(r.IsClear());
  EXPECT_TRUE(Recognize(tail, r).empty());
}

TEST(ZylIFraming, CountedTextLongerThanTheHistoryIsNoFrame) {
  // CC 02 whose length byte claims 61 text bytes: 62 payload + 3 > 64.
  Bytes payload(61, 'x');
  payload.push_back(61);
  radiolink::zyl1::Frame f;
  const uint8_t check = radiolink::zyl1::Checksum(payload.data(), payload.size());
  Bytes wire = {check, 0x02, 0xCC};
  wire.insert(wire.begin(), payload.begin(), payload.end());
  EXPECT_TRUE(Recognize(wire).empty());

  // The longest that fits: 60 text bytes + length byte + 3 = 64.
  payload.assign(60, 'y');
  payload.push_back(60);
  const Bytes frame = Build(payload, 0x02, 0xCC);
  ASSERT_EQ(frame.size(), 64u);
  EXPECT_EQ(Recognize(frame), std::vector<Bytes>{frame});
  // Any length byte up to 255 is looked at without reading past the history:
  // behind a full history of text bytes and a check that fits the claimed
  // text, a frame that fits is found whole and a longer one is no frame.
  for (int len = 0; len < 256; ++len) {
    SCOPED_TRACE("length byte " + std::to_string(len));
    const auto lengthByte = static_cast<uint8_t>(len);
    const Bytes text(size_t{lengthByte} + 1, lengthByte);
    Bytes w(70, lengthByte);
    w.insert(w.end(), {radiolink::zyl1::Checksum(text.data(), text.size()), 0x02, 0xCC});
    const size_t frameBytes = text.size() + 3;
    const std::vector<Bytes> expected = frameBytes <= radiolink::zyl1::kMaxFrameBytes
                                            ? std::vector<Bytes>{Bytes(w.end() - frameBytes, w.end())}
                                            : std::vector<Bytes>{};
    EXPECT_EQ(Recognize(w), expected);
  }
}

}  // namespace
