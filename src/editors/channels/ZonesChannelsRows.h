#pragma once
// The field lists of the zones and channels editor's tables and the bit
// positions the channel rows map to. Kept as data in one place so the rows
// and the records stay in step.

#include <cstdint>
#include <string>
#include <vector>

#include "editors/common/DataTable.h"
#include "image/ChData.h"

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
    {"Hidden", RecordByte::Flags, kChFlagHidden},
    {"Scan", RecordByte::Flags, kChFlagZoneScan},
    {"NB", RecordByte::OptionsB, kChOptBNarrowBand},
    {"SqlSw", RecordByte::OptionsB, kChOptBSquelchSwitch},
    {"Qmem", RecordByte::OptionsB, kChOptBQuietMemory},
    {"Talkaround", RecordByte::OptionsA, kChOptATalkaround},
    {"TalkaroundState", RecordByte::OptionsA, kChOptATalkaroundOn},
    {"BusyLockout", RecordByte::OptionsA, kChOptABusyLockout},
    {"RxOnly", RecordByte::Flags, kChFlagRxOnly},
    {"SelcallDisabled", RecordByte::Flags, kChFlagSelcallOff},
    {"DigiSelcall", RecordByte::Flags, kChFlagDigitalSelcall},
};
inline constexpr int TxPowerShift = 2;  // options A bits 2..3
inline constexpr uint8_t TxPowerMask = 0x0C;

inline constexpr RowBit GroupRowBits[] = {
    {"Hidden", RecordByte::Flags, kChFlagHidden},
    {"Scan", RecordByte::Flags, kChFlagZoneScan},
    {"GrpChRSSIUsesCTCSS", RecordByte::GroupOptions, kChGroupRssiUsesCtcss},
    {"GrpChDispNameHold", RecordByte::GroupOptions, kChGroupDisplayNameHold},
};

// Scan type of a group: bit 8 and bits 7..6 of the group options.
int GroupScanTypeOf(uint16_t options);
void SetGroupScanType(uint16_t& options, int scanType);

}  // namespace editors
