// The worker's block rules on their own.
#include <gtest/gtest.h>

#include "TransferFixture.h"
#include "shell/EepromTransferWorker.h"
#include "shell/TransferCodes.h"

namespace transfer_test {
namespace {

using shell::WritePieceOfBlock;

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
    if (c.length > 0) {
      EXPECT_EQ(piece.address, c.address) << c.block;
    }
  }
}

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

}  // namespace
}  // namespace transfer_test
