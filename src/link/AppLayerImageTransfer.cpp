// The layer's side of the MSM image upload: the values its image-service
// confirm handlers compare with.
#include "link/AppLayer.h"

void TES_AppLayer::SetImageTransfer(uint32_t imageLength, uint16_t maxBlockLength, uint16_t expectedBlockNumber) {
  std::lock_guard<std::mutex> guard(QueueLock);
  ImageLength = imageLength;
  MaxBlockLength = maxBlockLength;
  ExpectedBlockNumber = expectedBlockNumber;
}

TES_AppLayer::ImageServiceState TES_AppLayer::ImageServiceSnapshot() {
  std::lock_guard<std::mutex> guard(QueueLock);
  return {BlockLength, StatusByte149, VerifyReportText, CommitReportText};
}
