/*
 * Linear scans of the two fixed lookup tables; a miss returns a fallback value instead of failing.
 */
#include "editors/channels/ChannelLookups.h"

namespace editors {

int PowerIndexOfValue(int watts) {
  for (const PowerLevelRow& row : PowerLevelRows)
    if (row.value == watts) return row.index;
  // A watt value between levels, such as 3, is not rounded and maps to index 0.
  return 0;
}

int PowerValueOfIndex(int index) {
  for (const PowerLevelRow& row : PowerLevelRows)
    if (row.index == index) return row.value;
  return 1;
}

bool IsPowerLevelValue(int watts) {
  for (const PowerLevelRow& row : PowerLevelRows)
    if (row.value == watts) return true;
  return false;
}

std::string ShortScanTypeOf(int scanType) {
  for (const ScanVoteTypeRow& row : ScanVoteTypeRows)
    if (row.index == scanType) return row.shortName;
  // An unknown scan type, such as 7, reads as "open", while ScanTypeOfShortName reports an unknown
  // name as -1.
  return ScanVoteTypeRows[0].shortName;
}

int ScanTypeOfShortName(const std::string& shortName) {
  for (const ScanVoteTypeRow& row : ScanVoteTypeRows)
    if (shortName == row.shortName) return row.index;
  return -1;
}

}  // namespace editors
