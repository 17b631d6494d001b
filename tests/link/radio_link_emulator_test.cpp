// The emulated radio's own framing, checked apart from the program's code.
#include "emulators/RadioLinkEmulator.h"

#include <gtest/gtest.h>

namespace {

using emulators::Bytes;
using emulators::radio_wire::EncodeZylII;
using emulators::radio_wire::ZylIIDecoder;

TEST(RadioWire, EncodesLikeTheWireFormat) {
  EXPECT_EQ(EncodeZylII({0x00}), (Bytes{0x7E, 0x02, 0x01, 0x00, 0xFF, 0x7F}));
  EXPECT_EQ(EncodeZylII({0x01, 0x7E, 0x7D, 0x7F}),
            (Bytes{0x7E, 0x02, 0x04, 0x01, 0x7D, 0x5E, 0x7D, 0x5D, 0x7D, 0x5F, 0x82, 0x7F}));
  EXPECT_EQ(emulators::radio_wire::EncodeZylI({1, 2, 3, 4}, 0x03, 0xAA), (Bytes{1, 2, 3, 4, 0xF5, 0x03, 0xAA}));
}

TEST(RadioWire, DecoderWaitsForTheRestAndSkipsBrokenFrames) {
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

// A command set on top of the link layer: the extension point the radio's
// emulator builds on.
#include "LinkTestSupport.h"
#include "PtyTestHelpers.h"
#include "link/ZylIIProtocol.h"
#include "platform/SerialDevice.h"

namespace {

class MemoryRadio : public emulators::RadioLinkEmulator {
 public:
  MemoryRadio() : RadioLinkEmulator(kStartLater) { Start(); }
  ~MemoryRadio() override { Stop(); }

 protected:
  std::optional<emulators::RadioReply> HandleRequest(uint8_t command, const Bytes& args) override {
    if (command != 0x01 || args.size() != 2) return std::nullopt;
    const unsigned address = args[0] * 256u + args[1];
    if (address >= 0x100) return emulators::RadioReply::Refused();
    return Bytes{args[0], args[1], static_cast<uint8_t>(address ^ 0x5A)};
  }
};

TEST(RadioLinkEmulator, CommandSetAnswersAndRefuses) {
  link_test::PortOnPty<MemoryRadio> pty;
  ASSERT_TRUE(pty.Open());
  zylII_Protocol zylII(pty.port());
  auto request = [](Bytes payload) {
    ZYL_PACKET_STRUCT r;
    r.length = static_cast<uint32_t>(payload.size());
    std::copy(payload.begin(), payload.end(), r.data);
    return r;
  };
  ZYL_PACKET_STRUCT reply;
  ASSERT_TRUE(zylII.send_and_wait(request({0x01, 0x00, 0x10}), &reply, 2000));
  EXPECT_EQ(Bytes(reply.data, reply.data + reply.length), (Bytes{0x01, 0x00, 0x10, 0x4A}));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(zylII.send_and_wait(request({0x01, 0x01, 0x00}), &reply, 2000));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << "a refusal ends the wait";
  EXPECT_FALSE(zylII.send_and_wait(request({0x07}), &reply, 50)) << "no answer to unknown commands";

  // A fault switch applies on top of the command set, for as many requests as asked.
  pty.device().SetFault(0x01, {emulators::ReplyFault::Silent, {}, 1});
  EXPECT_FALSE(zylII.send_and_wait(request({0x01, 0x00, 0x10}), &reply, 50));
  EXPECT_TRUE(zylII.send_and_wait(request({0x01, 0x00, 0x10}), &reply, 2000));
  EXPECT_EQ(pty.device().MalformedFrames(), 0u);
}

// A spoilt frame just ahead of a request is counted before the request is
// answered: whoever has the answer finds it counted.
TEST(RadioLinkEmulator, ASpoiltFrameIsCountedBeforeTheNextRequestIsAnswered) {
  emulators::RadioLinkEmulator radio;
  radio.SetPacing(true);  // the answer takes its line time, as on a cable
  platform::SerialDevice port;
  ASSERT_TRUE(port.Open(radio.SlavePath(), 9600));
  Bytes wire = EncodeZylII({0x82, 0x10});
  wire[wire.size() - 2] ^= 0xFF;
  const Bytes request = EncodeZylII({0x81, 0x00, 0x10});
  wire.insert(wire.end(), request.begin(), request.end());
  ASSERT_TRUE(port.WriteAll(wire.data(), wire.size(), 1000));
  const Bytes echo = EncodeZylII({0x01, 0x00, 0x10});
  EXPECT_EQ(pty_test::ReadBytes(port, echo.size()), echo);
  EXPECT_EQ(radio.MalformedFrames(), 1u);
}

}  // namespace
