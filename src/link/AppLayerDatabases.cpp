// The application layer's operations on its two MSM parameter databases.

#include <algorithm>

#include "link/AppLayer.h"

void TES_AppLayer::LoadDefaultDatabase() {
  msm::LoadDefaultDatabase(WorkingDatabase);
  ReceivedLength = 0;
}

void TES_AppLayer::ClearReceivedDatabase() {
  ReceivedDatabase.Wipe();
  ReceivedLength = 0;
}

uint32_t TES_AppLayer::ParseReceivedDatabase(uint32_t& itemCount, int& parserResult) {
  // ImageLength is what the transfer announced; the parser never gets more
  // bytes than the buffer actually holds.
  const size_t length = std::min<size_t>(ImageLength, ReceiveBuffer.size());
  parserResult = ReceivedDatabase.ParseImage(std::span<const uint8_t>(ReceiveBuffer.data(), length), itemCount);
  return parserResult != msm::kMsmParseOk ? kAppDatabaseParseFailed : kAppOk;
}

void TES_AppLayer::CopyReceivedToLocal() {
  WorkingDatabase = ReceivedDatabase;
  // Rebuilds table 0's schema information from its own version.
  WorkingDatabase.SetSchemaVersion(msm::kMsmOwnTable, msm::kMsmSchemaVersion);
}

bool TES_AppLayer::BuildDatabaseImage(std::span<uint8_t> buffer, size_t& length, bool includeHidden,
                                      std::string& error) const {
  return WorkingDatabase.BuildImage(buffer, length, includeHidden, error, msm::kMsmOwnTable);
}
