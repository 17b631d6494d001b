// The worker's block rules on their own.
#include <gtest/gtest.h>

#include <array>

#include "TransferFixture.h"
#include "link/ZylIIFraming.h"
#include "shell/EepromTransferWorker.h"
#include "shell/TransferCodes.h"

namespace transfer_test {
namespace {

using shell::WritePieceOfBlock;

// WritePieceOfBlock gives the part of a 128-byte block that a write may send. With protect set,
// block 1024 keeps its first 76 bytes, block 1152 sends nothing, and block 1280 sends 52 bytes
// from 1356 (1280 + 76). The protected span therefore runs from 1100 to 1355. Neighbours 896 and
// 1408 and every unprotected block send all 128 bytes.
TEST(WritePiece, ProtectedUserStorageIsNeverSent) {
  struct Case {
    uint32_t block;
    bool protect;
    uint32_t address;
    int length;
  } cases[] = {
      {1024, true, 1024, 76},   {1152, true, 1152, 0},    {1280, true, 1356, 52}, {1024, false, 1024, 128},
      {1152, false, 1152, 128}, {1280, false, 1280, 128}, {896, true, 896, 128},  {1408, true, 1408, 128},
  };
  for (const Case& c : cases) {
    const shell::BlockPiece piece = WritePieceOfBlock(c.block, c.protect);
    EXPECT_EQ(piece.length, c.length) << c.block << (c.protect ? " protected" : "");
    // Address is checked only for pieces that send bytes.
    if (c.length > 0) {
      EXPECT_EQ(piece.address, c.address) << c.block;
    }
  }
}

// The abort is set before Run, so the write stops before any block and returns the cancelled code
// with the abort cleared. It posts exactly one message, the write-done notice carrying the
// cancelled code, and no progress.
TEST_F(TransferTest, CancelBeforeTheFirstBlockPostsNoProgress) {
  shell::EepromTransferWorker worker(*radio_, *image_, abort_, &mainWindow_);
  abort_.Set();
  shell::TransferJob job;
  job.end = 0x1FFFF;
  job.direction = shell::kTransferWrite;
  EXPECT_EQ(worker.Run(job), shell::TRANSFER_WRITE_CANCELLED);
  EXPECT_FALSE(abort_.IsSet());
  const auto message = mainWindow_.Take();
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->wParam, shell::TRANSFER_WRITE_DONE);
  EXPECT_EQ(message->lParam, shell::TRANSFER_WRITE_CANCELLED);
  EXPECT_FALSE(mainWindow_.Take().has_value());
}

// The overridden reply carries address bytes 0, 0, then count 4, then four data bytes. They are
// stored as the dword 0x04030201 at offset 0, byte 4 keeps its 0xFF fill, and progress still
// reports 128, a whole block.
TEST_F(TransferTest, ShortBlockRepliesAreKeptAndTheAddressStillMovesOn) {
  ASSERT_TRUE(port_->Open(kComPort, 9600));
  device().Poke(0, Bytes(256, 0x11));
  device().OverrideReply(0x0B, {0x00, 0x00, 4, 1, 2, 3, 4});  // 4 bytes, echo of address 0
  shell::EepromTransferWorker worker(*radio_, *image_, abort_, &mainWindow_);
  shell::TransferJob job;
  job.end = 128;  // one block
  EXPECT_EQ(worker.Run(job), shell::TRANSFER_READ_COMPLETE);
  EXPECT_EQ(image_->ReadDword(0, true), 0x04030201u);
  EXPECT_EQ(image_->ReadByte(4, true), 0xFF) << "the rest keeps its fill";
  const auto progress = mainWindow_.Take();
  ASSERT_TRUE(progress.has_value());
  EXPECT_EQ(progress->wParam, shell::TRANSFER_PROGRESS);
  EXPECT_EQ(progress->lParam, 128);
  port_->Close();
}

// The requests of a block transfer, byte for byte as they cross the line
// (framing, escapes, command flag), one after the other and nothing else:
// however a request reaches the driver, the line carries exactly this.
TEST_F(TransferTest, BlockTransfersPutExactlyTheirRequestsOnTheLine) {
  ASSERT_TRUE(port_->Open(kComPort, 9600));
  // Block bytes that need escaping, at every place in a block.
  Bytes memory(512);
  for (size_t i = 0; i < memory.size(); ++i) {
    // Offsets divisible by 7 get 0x7D, 0x7E or 0x7F in turn, and the rest get i * 29 truncated to
    // a byte. Because 7 and 128 share no factor, these values fall at a different offset in each
    // of the four blocks.
    memory[i] = static_cast<uint8_t>(i % 7 == 0 ? 0x7D + i % 3 : i * 29);
  }
  device().Poke(0, memory);
  // The expected bytes are built with the same BuildFrame, so the comparison covers framing and
  // escapes byte for byte.
  auto frameOf = [](const Bytes& payload) {
    std::array<uint8_t, radiolink::zyl2::kMaxFrameBytes> frame{};
    const size_t n = radiolink::zyl2::BuildFrame(frame, payload.data(), payload.size());
    return Bytes(frame.begin(), frame.begin() + static_cast<long>(n));
  };
  shell::EepromTransferWorker worker(*radio_, *image_, abort_, &mainWindow_);
  shell::TransferJob job;
  job.end = static_cast<uint32_t>(memory.size());

  struct Case {
    int direction;
    bool wide;
  } cases[] = {{shell::kTransferRead, true},
               {shell::kTransferRead, false},
               {shell::kTransferWrite, true},
               {shell::kTransferWrite, false}};
  // Order matters: the two reads run first and fill the image from memory, so the writes send
  // bytes equal to memory, which is what their expected payloads hold.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.direction == shell::kTransferRead ? "read" : "write")
                                    << (c.wide ? " wide" : " narrow"));
    // Cleared for each case so that only this run's bytes are compared.
    device().ClearReceived();
    job.direction = c.direction;
    job.wide = c.wide;
    const bool reading = c.direction == shell::kTransferRead;
    EXPECT_EQ(worker.Run(job), reading ? shell::TRANSFER_READ_COMPLETE : shell::TRANSFER_WRITE_COMPLETE);
    Bytes expected;
    // One request per 128-byte block. The wide form is 0xB0, a sub-code (0x04 read, 0x05 write),
    // two zero bytes, address high, address low and count 0x80. The narrow form is 0x8B or 0xAB,
    // address high, address low and 0x80. Writes append the block's 128 bytes. For a = 384 (0x180)
    // the address bytes are 0x01 and 0x80.
    for (uint32_t a = 0; a < job.end; a += 128) {
      const uint8_t hi = static_cast<uint8_t>(a >> 8), lo = static_cast<uint8_t>(a);
      const uint8_t wideSub = reading ? 0x04 : 0x05, narrow = reading ? 0x8B : 0xAB;
      Bytes payload = c.wide ? Bytes{0xB0, wideSub, 0, 0, hi, lo, 0x80} : Bytes{narrow, hi, lo, 0x80};
      if (!reading) payload.insert(payload.end(), memory.begin() + a, memory.begin() + a + 128);
      const Bytes frame = frameOf(payload);
      expected.insert(expected.end(), frame.begin(), frame.end());
    }
    EXPECT_TRUE(device().ReceivedBytes() == expected) << "the line carried other bytes";
    // After every case the image must equal memory, whether a read filled it or a write left it as
    // the reads stored it.
    Bytes read(memory.size());
    image_->ReadBlock(0, read.data(), true, static_cast<int>(read.size()));
    EXPECT_TRUE(read == memory);
  }
  port_->Close();
}

}  // namespace
}  // namespace transfer_test
