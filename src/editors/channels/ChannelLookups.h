#pragma once
// The zones and channels editor's fixed lookups: the transmit power levels
// (channel rows hold an index, files and people think in watts) and the
// group scan types (rows hold an index, files hold a short name).

#include <string>

namespace editors {

struct PowerLevelRow {
  int index;
  int value;  // watts
  const char* text;
};
inline constexpr PowerLevelRow PowerLevelRows[] = {{0, 1, "1W"}, {1, 5, "5W"}, {2, 10, "10W"}, {3, 25, "25W"}};

// The index of a power in watts; 0 (1 W) for a value that is not a level.
int PowerIndexOfValue(int watts);
// The watts of an index; 1 for an index that is not a level.
int PowerValueOfIndex(int index);
bool IsPowerLevelValue(int watts);

struct ScanVoteTypeRow {
  int index;
  const char* name;
  const char* shortName;  // at most 4 characters
};
inline constexpr ScanVoteTypeRow ScanVoteTypeRows[] = {
    {0, "Open scan", "open"},
    {1, "Priority scan", "prio"},
    {2, "RSSI voting", "rssi"},
    {3, "Busy voting", "busy"},
};

// The short name of a scan type; the first row's ("open") for a type that
// has no row.
std::string ShortScanTypeOf(int scanType);
// The scan type of a short name, matched exactly (case-sensitive); -1 when
// no row has it.
int ScanTypeOfShortName(const std::string& shortName);

}  // namespace editors
