// Reads and writes of the radio's memory, and which writes reach the image.
#include <numeric>

#include "RadioTestSupport.h"

namespace {

using radio_test::Bytes;
using radio_test::RadioOnPty;
using testing_support::ShortenReplyWaits;

// Builds on RadioOnPty's emulated radio, working image and request log, adding helpers that seed
// the radio's memory and build the bytes a write request is expected to carry.
class Memory : public RadioOnPty {
 protected:
  // Distinct bytes at `address`, so a read from elsewhere shows.
  Bytes Pattern(uint32_t address, size_t count, uint8_t seed) {
    // The bytes count up from the seed and wrap past 0xFF, so seed 0xB6 with count 16 gives B6 to
    // C5; they are poked into the emulated radio before any read is made.
    Bytes bytes(count);
    std::iota(bytes.begin(), bytes.end(), seed);
    device().Poke(address, bytes);
    return bytes;
  }

  // What a block write puts on the line: its header, then the bytes written.
  template <typename Written>
  static Bytes WriteRequest(Bytes header, const Written& written) {
    // The header is taken by value, so appending the written bytes leaves the caller's copy alone;
    // Written may be a std::array or Bytes.
    header.insert(header.end(), written.begin(), written.end());
    return header;
  }
};

// Each address runs all three reads against the same seeded 16 bytes, including 0xFFEE, whose
// block ends exactly at the top of the 16-bit space.
TEST_F(Memory, SingleByteWordAndBlock16Reads) {
  const uint16_t addresses[] = {0x0000, 0x03B6, 0x1234, 0xFFEE};
  for (const uint16_t a : addresses) {
    SCOPED_TRACE(a);
    const Bytes bytes = Pattern(a, 16, static_cast<uint8_t>(a));
    // The request carries the address high byte first, so 0x1234 is sent as 12 34.
    const uint8_t aH = static_cast<uint8_t>(a >> 8), aL = static_cast<uint8_t>(a);

    uint8_t value = 0;
    ASSERT_TRUE(radio().ReadByte(a, value));
    EXPECT_EQ(LastRequest(), (Bytes{0x01, aH, aL}));
    EXPECT_EQ(value, bytes[0]);

    // Words are held low byte first and travel high byte first.
    uint16_t word = 0;
    ASSERT_TRUE(radio().ReadWord(a, word));
    EXPECT_EQ(LastRequest(), (Bytes{0x02, aH, aL}));
    // At 0x1234 the seeded bytes are 0x34 and 0x35, so the expected word is 0x3534.
    EXPECT_EQ(word, bytes[0] | bytes[1] << 8);

    std::array<uint8_t, 16> block{};
    ASSERT_TRUE(radio().ReadBlock16(a, block));
    EXPECT_EQ(LastRequest(), (Bytes{0x03, aH, aL}));
    EXPECT_EQ(Bytes(block.begin(), block.end()), bytes);
  }
}

TEST_F(Memory, BlockReadsAt16And32BitAddresses) {
  struct Case {
    uint32_t address;
    int count;
    bool wide;
    Bytes request;
  };
  // Narrow reads send 0B, the address high then low, and the count; wide reads send 30 04, four
  // address bytes high first, and the count, so 0x0001FF80 for 20 bytes would be 00 01 FF 80 14.
  const Case cases[] = {
      {0x0000, 1, false, {0x0B, 0x00, 0x00, 0x01}},
      {0x7F80, 128, false, {0x0B, 0x7F, 0x80, 0x80}},
      {0xFFF0, 16, false, {0x0B, 0xFF, 0xF0, 0x10}},
      {0x00010000, 128, true, {0x30, 0x04, 0x00, 0x01, 0x00, 0x00, 0x80}},
      {0x0001FF80, 128, true, {0x30, 0x04, 0x00, 0x01, 0xFF, 0x80, 0x80}},
      {0x00000010, 20, true, {0x30, 0x04, 0x00, 0x00, 0x00, 0x10, 0x14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    // Seeding from address >> 3 gives each case different bytes; 0x7F80 >> 3 is 0x0FF0, so its
    // pattern starts at 0xF0.
    const Bytes bytes = Pattern(c.address, static_cast<size_t>(c.count), static_cast<uint8_t>(c.address >> 3));
    Bytes read(static_cast<size_t>(c.count), 0);
    // Only the wide read takes the full 32-bit address; every narrow case fits in 16 bits, so the
    // cast loses nothing.
    const int n = c.wide ? radio().ReadBytesWide(c.count, c.address, read.data())
                         : radio().ReadBytes(c.count, static_cast<uint16_t>(c.address), read.data());
    EXPECT_EQ(n, c.count);
    EXPECT_EQ(LastRequest(), c.request);
    EXPECT_EQ(read, bytes);
  }
}

TEST_F(Memory, BlockReadTakesFewerBytesThanAskedWhenTheRadioSaysSo) {
  // 0B 00 40 n, answered with 3 of the 8 bytes asked for.
  device().OverrideReply(0x0B, {0x00, 0x40, 0x03, 0xAA, 0xBB, 0xCC});
  Bytes read(8, 0x11);
  EXPECT_EQ(radio().ReadBytes(8, 0x0040, read.data()), 3);
  EXPECT_EQ(read, (Bytes{0xAA, 0xBB, 0xCC, 0x11, 0x11, 0x11, 0x11, 0x11}));
}

TEST_F(Memory, BlockRequestsOutsideOneBlockAreNotSent) {
  Bytes buffer(200, 0x11);
  // The widest request in these tests is 128 bytes, so 129 is over one block; a count of 0 reads
  // nothing and a negative write count is refused.
  EXPECT_EQ(radio().ReadBytes(129, 0, buffer.data()), 0);
  EXPECT_EQ(radio().ReadBytesWide(0, 0, buffer.data()), 0);
  EXPECT_FALSE(radio().WriteBytes(129, 0, buffer.data()));
  EXPECT_FALSE(radio().WriteBytesWide(-1, 0, buffer.data()));
  // A count of 0 to write is done at once.
  EXPECT_TRUE(radio().WriteBytes(0, 0x100, buffer.data()));
  EXPECT_TRUE(radio().WriteBytesWide(0, 0x10000, buffer.data()));
  // No request at all reached the radio, so every case was decided before anything was sent, and
  // the buffer was never written.
  EXPECT_EQ(RequestCount(), 0u);
  EXPECT_EQ(buffer, Bytes(200, 0x11));
}

TEST_F(Memory, WritesReachTheRadio) {
  ASSERT_TRUE(radio().WriteByte(0x0123, 0x5A));
  EXPECT_EQ(LastRequest(), (Bytes{0x21, 0x01, 0x23, 0x5A}));
  EXPECT_EQ(device().Peek(0x0123, 1), (Bytes{0x5A}));

  ASSERT_TRUE(radio().WriteWord(0x0200, 0xBEEF));
  EXPECT_EQ(LastRequest(), (Bytes{0x22, 0x02, 0x00, 0xBE, 0xEF}));
  // The word goes out high byte first (BE EF) but lands in memory low byte first, so 0x0200 holds
  // EF and 0x0201 holds BE.
  EXPECT_EQ(device().Peek(0x0200, 2), (Bytes{0xEF, 0xBE}));

  std::array<uint8_t, 16> block;
  std::iota(block.begin(), block.end(), 0x40);
  ASSERT_TRUE(radio().WriteBlock16(0x0300, block));
  EXPECT_EQ(LastRequest(), WriteRequest({0x23, 0x03, 0x00}, block));
  EXPECT_EQ(device().Peek(0x0300, 16), Bytes(block.begin(), block.end()));

  Bytes data(128);
  std::iota(data.begin(), data.end(), 0x80);
  ASSERT_TRUE(radio().WriteBytes(128, 0xFF80, data.data()));
  EXPECT_EQ(LastRequest(), WriteRequest({0x2B, 0xFF, 0x80, 0x80}, data));
  EXPECT_EQ(device().Peek(0xFF80, 128), data);

  ASSERT_TRUE(radio().WriteBytesWide(128, 0x0001FF80, data.data()));
  // A wide write differs from a wide read only in its second byte: 05 here, 04 for a read.
  EXPECT_EQ(LastRequest(), WriteRequest({0x30, 0x05, 0x00, 0x01, 0xFF, 0x80, 0x80}, data));
  EXPECT_EQ(device().Peek(0x0001FF80, 128), data);
}

TEST_F(Memory, OnlySingleByteAndWordWritesAreMirroredIntoTheWorkingImage) {
  const uint8_t sixteen[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  struct Case {
    const char* what;
    std::function<bool(TRadio&)> write;
    int32_t address;
    Bytes imageAfter;  // the working image's bytes at address afterwards
  };
  // Every image byte starts at 0xFF, so the second byte after the single-byte write shows the
  // mirror touched only its own address, and the block cases show no mirroring at all.
  const Case cases[] = {
      {"byte", [](TRadio& r) { return r.WriteByte(0x0400, 0x42); }, 0x0400, {0x42, 0xFF}},
      {"word, low byte first", [](TRadio& r) { return r.WriteWord(0x0410, 0x1234); }, 0x0410, {0x34, 0x12}},
      {"dword as two words",
       [](TRadio& r) { return r.WriteDword(0x0420, 0xA1B2C3D4); },
       0x0420,
       {0xD4, 0xC3, 0xB2, 0xA1}},
      {"block of 16",
       [&](TRadio& r) { return r.WriteBlock16(0x0430, std::span<const uint8_t, 16>(sixteen)); },
       0x0430,
       {0xFF, 0xFF}},
      {"block write", [&](TRadio& r) { return r.WriteBytes(16, 0x0440, sixteen); }, 0x0440, {0xFF, 0xFF}},
      {"wide block write", [&](TRadio& r) { return r.WriteBytesWide(16, 0x0450, sixteen); }, 0x0450, {0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.write(radio()));
    Bytes now(c.imageAfter.size());
    // Passing false reads the working image; the check below passes true to confirm the transfer
    // image stays 0xFF.
    image().ReadBlock(c.address, now.data(), false, static_cast<int32_t>(now.size()));
    EXPECT_EQ(now, c.imageAfter);
    EXPECT_EQ(image().ReadByte(c.address, true), 0xFF) << "never the transfer image";
  }

  // A write the radio refuses is not mirrored.
  device().SetFault(0x21, {emulators::ReplyFault::Nack});
  // The refused write fails, and its address in the working image keeps 0xFF.
  EXPECT_FALSE(radio().WriteByte(0x0500, 0x42));
  EXPECT_EQ(image().ReadByte(0x0500, false), 0xFF);
}

TEST(MemoryWithoutImage, WritesWithoutAnImageMirrorNothing) {
  link_test::PortOnPty<emulators::EmulatedRadio> pty;
  ASSERT_TRUE(pty.Open());
  // The radio is built with nullptr in place of an image, so its writes have nowhere to be
  // mirrored.
  TRadio radio(nullptr, pty.port());
  EXPECT_TRUE(radio.WriteByte(0x10, 0x01));
  EXPECT_TRUE(radio.WriteWord(0x12, 0x0203));
  uint16_t id = 0;
  EXPECT_TRUE(radio.ReadProductId(id));
  // The byte at 0x11 was never written and stays 0xFF; the word 0x0203 at 0x12 is stored as 03 02.
  EXPECT_EQ(pty.device().Peek(0x10, 4), (Bytes{0x01, 0xFF, 0x03, 0x02}));
}

TEST_F(Memory, CompositeReadsAndWrites) {
  device().Poke(0x0600, {0x44, 0x33, 0x22, 0x11, 0x88, 0x77, 0x66, 0x55});
  uint32_t value = 0, first = 0, second = 0;
  ASSERT_TRUE(radio().ReadDword(0x0600, value));
  // Four bytes taken low byte first: 44 33 22 11 give 0x11223344.
  EXPECT_EQ(value, 0x11223344u);
  ASSERT_TRUE(radio().ReadQword(0x0600, first, second));
  EXPECT_EQ(first, 0x11223344u);
  EXPECT_EQ(second, 0x55667788u);

  size_t before = RequestCount();
  ASSERT_TRUE(radio().WriteQword(0x0700, 0xA1A2A3A4, 0xB1B2B3B4));
  EXPECT_EQ(device().Peek(0x0700, 8), (Bytes{0xA4, 0xA3, 0xA2, 0xA1, 0xB4, 0xB3, 0xB2, 0xB1}));
  // Eight bytes go out as four 2-byte word writes, one request each.
  EXPECT_EQ(RequestCount(), before + 4) << "four word writes";

  // A refused first half stops the write there.
  before = RequestCount();
  // Only the first word write is refused, and the second is never sent, so one request goes out
  // and the working image keeps 0xFFFFFFFF.
  device().SetFault(0x22, {emulators::ReplyFault::Nack, {}, 1});
  EXPECT_FALSE(radio().WriteDword(0x0800, 0x01020304));
  EXPECT_EQ(RequestCount(), before + 1);
  EXPECT_EQ(image().ReadDword(0x0800, false), 0xFFFFFFFFu);

  // A failed word read leaves the value as it was.
  ShortenReplyWaits(radio(), {&TRadioTimeouts::command});
  // The shortened command wait lets the silent reply fail quickly; since the word read fails, the
  // dword read returns false and value keeps 7.
  device().SetFault(0x02, {emulators::ReplyFault::Silent, {}, 1});
  value = 7;
  EXPECT_FALSE(radio().ReadDword(0x0600, value));
  EXPECT_EQ(value, 7u);
}

}  // namespace
