// The application layer's dispatcher, fed the packets the ZYL-II receiver
// hands it: the input is packets back to back, each its two-byte length
// field (big-endian) and then as many bytes as it claims, or what is left.

#include <algorithm>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "link/AppLayer.h"
#include "link/TPacket.h"

namespace {
constexpr const char* kTarget = "applayer_dispatch";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One layer for the process: making one starts a thread and loads the
  // default database, which would cost more than the dispatch under test.
  // Everything the dispatcher's decisions depend on starts over per input.
  static TES_AppLayer layer(nullptr);
  layer.BlockLength = TES_AppLayer::kInitialBlockLength;
  layer.MaxBlockLength = TES_AppLayer::kInitialBlockLength;
  layer.StatusByte149 = 0;
  layer.ImageLength = 0;
  layer.ReadLength = 0;
  layer.BlockCount = 0;
  layer.ReceiveBuffer.clear();
  layer.ReceivedLength = 0;
  layer.LastBlockFlag = 0;
  layer.ClearReceivedDatabase();
  // A database read under way, so block data has somewhere to go.
  layer.TransferId = 1;
  layer.ExpectedBlockNumber = 1;

  size_t at = 0;
  while (at < size) {
    size_t take = size - at;
    if (take >= 2) take = std::min(take, 2 + (static_cast<size_t>(data[at]) << 8 | data[at + 1]));
    TPacket packet;
    packet.SetData(data + at, static_cast<uint32_t>(take));
    at += take;
    constexpr uint32_t kNotAnswered = 0xFFFFFFFFu;
    layer.ConfirmResult[kConfirmReadRequest].store(kNotAnswered);
    layer.DispatchPacket(packet);

    if (layer.ConfirmResult[kConfirmReadRequest].load() == kAppOk) {
      // A read the radio granted: its blocks come in the granted length,
      // all of them fit, and the read starts at the buffer's first byte.
      fuzz::Require(layer.BlockLength == layer.MaxBlockLength, kTarget,
                    "blocks are measured by " + std::to_string(layer.BlockLength) + " bytes, the grant is " +
                        std::to_string(layer.MaxBlockLength));
      const uint64_t granted = layer.MaxBlockLength;
      const uint64_t blocks = (layer.ReadLength + granted - 1) / granted;
      if (blocks <= 0xFFFF) {  // a count the block numbers can reach
        fuzz::Require(layer.BlockCount == blocks && layer.ReceiveBuffer.size() >= layer.ReadLength, kTarget,
                      "the granted blocks do not hold the read's " + std::to_string(layer.ReadLength) + " bytes");
      }
      fuzz::Require(layer.ReceivedLength == 0, kTarget, "a new read does not start at the buffer's first byte");
    }

    // Block data is only ever kept inside the buffer the read request made.
    fuzz::Require(layer.ReceivedLength <= layer.ReceiveBuffer.size(), kTarget,
                  "received length " + std::to_string(layer.ReceivedLength) + " beyond a buffer of " +
                      std::to_string(layer.ReceiveBuffer.size()));
  }

  // Whatever arrived must parse without harm as the database image.
  layer.ImageLength = layer.ReceivedLength;
  uint32_t items = 0;
  int parserResult = 0;
  layer.ParseReceivedDatabase(items, parserResult);
  return 0;
}
