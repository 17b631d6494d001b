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
inline constexpr RowBit kAnalogRowBits[] = {
    {"Hidden", RecordByte::Flags, image::kChFlagHidden},
    {"Scan", RecordByte::Flags, image::kChFlagZoneScan},
    {"NB", RecordByte::OptionsB, image::kChOptBNarrowBand},
    {"SqlSw", RecordByte::OptionsB, image::kChOptBSquelchSwitch},
    {"Qmem", RecordByte::OptionsB, image::kChOptBQuietMemory},
    {"Talkaround", RecordByte::OptionsA, image::kChOptATalkaround},
    {"TalkaroundState", RecordByte::OptionsA, image::kChOptATalkaroundOn},
    {"BusyLockout", RecordByte::OptionsA, image::kChOptABusyLockout},
    {"RxOnly", RecordByte::Flags, image::kChFlagRxOnly},
    {"SelcallDisabled", RecordByte::Flags, image::kChFlagSelcallOff},
    {"DigiSelcall", RecordByte::Flags, image::kChFlagDigitalSelcall},
};
inline constexpr int kTxPowerShift = 2;  // options A bits 2..3
inline constexpr uint8_t kTxPowerMask = 0x0C;

inline constexpr RowBit kGroupRowBits[] = {
    {"Hidden", RecordByte::Flags, image::kChFlagHidden},
    {"Scan", RecordByte::Flags, image::kChFlagZoneScan},
    {"GrpChRSSIUsesCTCSS", RecordByte::GroupOptions, image::kChGroupRssiUsesCtcss},
    {"GrpChDispNameHold", RecordByte::GroupOptions, image::kChGroupDisplayNameHold},
};

// Scan type of a group: bit 8 and bits 7..6 of the group options.
int GroupScanTypeOf(uint16_t options);
void SetGroupScanType(uint16_t& options, int scanType);

}  // namespace editors
