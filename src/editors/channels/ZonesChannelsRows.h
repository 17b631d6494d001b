#pragma once
// The field lists of the zones and channels editor's tables and the bit
// positions the channel rows map to. Kept as data in one place so the rows
// and the records stay in step.

#include <cstdint>
#include <string>
#include <vector>

#include "editors/common/DataTable.h"

namespace editors {

std::vector<FieldDef> ZoneRowFields();
std::vector<FieldDef> ChannelRowFields();
std::vector<FieldDef> SubtoneRowFields();

// Channel row field names beyond the fixed ones: "MAC001".."MAC128".
std::string MemberFieldName(int member);  // member 0..127

// A boolean channel-row field and the record bit behind it.
enum class RecordByte { Flags, OptionsA, OptionsB, GroupOptions };
struct RowBit {
  const char* field;
  RecordByte byte;
  int bit;
};

// Analog rows, in the order they are filled.
inline constexpr RowBit AnalogRowBits[] = {
    {"Hidden", RecordByte::Flags, 7},
    {"Scan", RecordByte::Flags, 5},
    {"NB", RecordByte::OptionsB, 4},
    {"SqlSw", RecordByte::OptionsB, 3},
    {"Qmem", RecordByte::OptionsB, 2},
    {"Talkaround", RecordByte::OptionsA, 5},
    {"TalkaroundState", RecordByte::OptionsA, 7},
    {"BusyLockout", RecordByte::OptionsA, 4},
    {"RxOnly", RecordByte::Flags, 6},
    {"SelcallDisabled", RecordByte::Flags, 1},
    {"DigiSelcall", RecordByte::Flags, 4},
};
inline constexpr int TxPowerShift = 2;  // options A bits 2..3
inline constexpr uint8_t TxPowerMask = 0x0C;

inline constexpr RowBit GroupRowBits[] = {
    {"Hidden", RecordByte::Flags, 7},
    {"Scan", RecordByte::Flags, 5},
    {"GrpChRSSIUsesCTCSS", RecordByte::GroupOptions, 5},
    {"GrpChDispNameHold", RecordByte::GroupOptions, 4},
};

// Scan type of a group: bit 8 and bits 7..6 of the group options.
int GroupScanTypeOf(uint16_t options);
void SetGroupScanType(uint16_t& options, int scanType);

}  // namespace editors
