// The emulated radio's own framing, checked apart from the program's code.
#include "emulators/RadioLinkEmulator.h"

#include <gtest/gtest.h>

namespace {

using emu::Bytes;
using emu::radio_wire::EncodeZylII;
using emu::radio_wire::ZylIIDecoder;

TEST(RadioWire, EncodesLikeTheWireFormat) {
  EXPECT_EQ(EncodeZylII({0x00}), (Bytes{0x7E, 0x02, 0x01, 0x00, 0xFF, 0x7F}));
  EXPECT_EQ(EncodeZylII({0x01, 0x7E, 0x7D, 0x7F}),
            (Bytes{0x7E, 0x02, 0x04, 0x01, 0x7D, 0x5E, 0x7D, 0x5D, 0x7D, 0x5F, 0x82, 0x7F}));
  EXPECT_EQ(emu::radio_wire::EncodeZylI({1, 2, 3, 4}, 0x03, 0xAA),
            (Bytes{1, 2, 3, 4, 0xF5, 0x03, 0xAA}));
}

TEST(RadioWire, DecoderWaitsForPiecesAndSkipsBrokenFrames) {
  const Bytes good = EncodeZylII({0x81, 0x7E, 0x00});
  Bytes broken = EncodeZylII({0x82, 0x10});
  broken[broken.size() - 2] ^= 0xFF;

  Bytes wire = {0x55, 0x7F};
  wire.insert(wire.end(), broken.begin(), broken.end());
  wire.insert(wire.end(), good.begin(), good.end());

  // Fed a byte at a time, every cut through a frame included.
  ZylIIDecoder decoder;
  std::vector<Bytes> frames;
  for (uint8_t b : wire) {
    decoder.Append(&b, 1);
    while (auto f = decoder.Next()) frames.push_back(*f);
  }
  EXPECT_EQ(frames, (std::vector<Bytes>{{0x81, 0x7E, 0x00}}));
  EXPECT_EQ(decoder.Rejected(), 1u);
}

}  // namespace
