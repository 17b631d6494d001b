// CRC-8/MAXIM, the MSB-first CRC-32 and the SLIP packet form.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "morflash/Bootloader.h"
#include "morflash/Crc.h"
#include "morflash/Slip.h"

namespace morflash {
namespace {

using Bytes = std::vector<uint8_t>;

const uint8_t* Text(const char* s) { return reinterpret_cast<const uint8_t*>(s); }

TEST(MorflashCrc, PublishedCheckValues) {
  EXPECT_EQ(Crc8(Text("123456789"), 9), 0xA1);                      // CRC-8/MAXIM
  EXPECT_EQ(Crc32MsbUpdate(Text("123456789"), 9, 0), 0x89A1897Fu);  // MPEG-2 form, init 0, no xorout
  EXPECT_EQ(Crc8(nullptr, 0), 0x00);
  EXPECT_EQ(Crc32MsbUpdate(nullptr, 0, 0x12345678u), 0x12345678u);
}

TEST(MorflashCrc, Crc32RunsOnAcrossCalls) {
  // The head's CRC is kept page by page; it must equal one CRC over all.
  std::vector<uint8_t> data(1000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7 + 3);
  uint32_t running = 0;
  for (size_t at = 0; at < data.size(); at += 258)
    running = Crc32MsbUpdate(data.data() + at, std::min<size_t>(258, data.size() - at), running);
  EXPECT_EQ(running, Crc32MsbUpdate(data.data(), data.size(), 0));
}

TEST(MorflashCrc, HeadCommandFrameBytes) {
  EXPECT_EQ(HeadCommandFrame(command::kVokFlashUpdate), (Bytes{0x7E, 0x02, 0x03, 0x35, 0x91, 0x4F, 0x14, 0x7F}));
}

TEST(MorflashSlip, EncodesWithCrcAndEscapes) {
  const uint8_t b3 = 0xB3;
  EXPECT_EQ(SlipEncodeWithCrc(&b3, 1), (Bytes{0xC0, 0xB3, Crc8(&b3, 1), 0xC0}));

  const Bytes payload = {0x01, 0xC0, 0xDB, 0x02};
  const Bytes framed = SlipEncodeWithCrc(payload.data(), payload.size());
  const Bytes head = {0xC0, 0x01, 0xDB, 0xDC, 0xDB, 0xDD, 0x02};
  ASSERT_GE(framed.size(), head.size() + 2);
  EXPECT_TRUE(std::equal(head.begin(), head.end(), framed.begin()));
  EXPECT_EQ(framed.back(), 0xC0);
}

TEST(MorflashSlip, RoundTripsEveryByteValue) {
  Bytes payload(259);
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i);
  const Bytes framed = SlipEncodeWithCrc(payload.data(), payload.size());
  EXPECT_LE(framed.size(), 2 * (259 + 1) + 2u);
  Bytes decoded;
  ASSERT_EQ(SlipDecodeWithCrc(framed.data(), framed.size(), decoded), SlipResult::Packet);
  EXPECT_EQ(decoded, payload);
}

TEST(MorflashSlip, DecodeCases) {
  const uint8_t status[2] = {0x20, 0x00};
  const uint8_t good = Crc8(status, 2);
  struct Case {
    const char* name;
    Bytes raw;
    SlipResult result;
    Bytes payload;
  };
  const Case cases[] = {
      {"empty opening packet is skipped", {0xC0, 0xC0, 0x20, 0x00, good, 0xC0}, SlipResult::Packet, {0x20, 0x00}},
      {"no opening delimiter", {0x20, 0x00, good, 0xC0}, SlipResult::Packet, {0x20, 0x00}},
      {"wrong CRC", {0xC0, 0x20, 0x00, static_cast<uint8_t>(good ^ 1), 0xC0}, SlipResult::Invalid, {}},
      {"no closing delimiter", {0xC0, 0x20, 0x00, good}, SlipResult::Incomplete, {}},
      {"single byte", {0xC0, 0x20, 0xC0}, SlipResult::Invalid, {}},
      // An escape byte stands only before DC or DD; before anything else the
      // packet was damaged, even when its bytes would add up.
      {"escape before a plain byte", {0xC0, 0x20, 0xDB, 0x00, good, 0xC0}, SlipResult::Invalid, {}},
      {"escape before its own value", {0xC0, 0x20, 0xDB, 0xDB, 0x00, good, 0xC0}, SlipResult::Invalid, {}},
      {"escape before the delimiter", {0xC0, 0x20, 0x00, good, 0xDB, 0xC0}, SlipResult::Invalid, {}},
  };
  for (const Case& c : cases) {
    Bytes payload = {0xEE};
    EXPECT_EQ(SlipDecodeWithCrc(c.raw.data(), c.raw.size(), payload), c.result) << c.name;
    EXPECT_EQ(payload, c.result == SlipResult::Packet ? c.payload : Bytes{0xEE}) << c.name;
  }
}

TEST(MorflashSlip, EachDecodeStartsClean) {
  // A packet cut after an escape byte must not turn the next packet's first
  // byte into an escaped one.
  const Bytes cut = {0xC0, 0x11, 0xDB};
  Bytes payload;
  EXPECT_EQ(SlipDecodeWithCrc(cut.data(), cut.size(), payload), SlipResult::Incomplete);
  const uint8_t data[2] = {0xDC, 0x01};
  const Bytes next = SlipEncodeWithCrc(data, 2);
  ASSERT_EQ(SlipDecodeWithCrc(next.data(), next.size(), payload), SlipResult::Packet);
  EXPECT_EQ(payload, (Bytes{0xDC, 0x01}));
}

TEST(MorflashSlip, OverlongPacketIsRefusedNotCut) {
  // A frame cut at the limit and closed may decode as another valid packet:
  // one that does not fit is not framed at all.
  const Bytes doubled(800, 0xC0);  // every byte doubles
  EXPECT_TRUE(SlipEncodeWithCrc(doubled.data(), doubled.size()).empty());
  Bytes fits(kMaxPacketBytes - 3, 0x11);  // with the CRC-8 and both delimiters
  ASSERT_TRUE(Crc8(fits.data(), fits.size()) != kSlipEnd && Crc8(fits.data(), fits.size()) != kSlipEsc);
  const Bytes framed = SlipEncodeWithCrc(fits.data(), fits.size());
  EXPECT_EQ(framed.size(), kMaxPacketBytes);
  Bytes back;
  ASSERT_EQ(SlipDecodeWithCrc(framed.data(), framed.size(), back), SlipResult::Packet);
  EXPECT_EQ(back, fits);
  fits.push_back(0x11);
  EXPECT_TRUE(SlipEncodeWithCrc(fits.data(), fits.size()).empty());

  Bytes raw(3000, 0x55);
  raw.front() = 0xC0;
  raw.back() = 0xC0;
  Bytes decoded;
  EXPECT_EQ(SlipDecodeWithCrc(raw.data(), raw.size(), decoded), SlipResult::Invalid);

  // Cut at the limit, a packet whose kept bytes end in their own CRC-8 would
  // pass for a whole one: the longest packet decodes, one byte more does not.
  Bytes longest(kMaxPacketBytes - 1, 0x11);
  const uint8_t crc = Crc8(longest.data(), longest.size());
  ASSERT_TRUE(crc != kSlipEnd && crc != kSlipEsc);
  raw = {0xC0};
  raw.insert(raw.end(), longest.begin(), longest.end());
  raw.push_back(crc);
  raw.push_back(0xC0);
  ASSERT_EQ(SlipDecodeWithCrc(raw.data(), raw.size(), decoded), SlipResult::Packet);
  EXPECT_EQ(decoded, longest);
  raw.insert(raw.end() - 1, 0x22);
  decoded.clear();
  EXPECT_EQ(SlipDecodeWithCrc(raw.data(), raw.size(), decoded), SlipResult::Invalid);
  EXPECT_TRUE(decoded.empty());
}

}  // namespace
}  // namespace morflash
