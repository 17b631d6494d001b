/*
 * Defines the field layouts of the zone, channel and subtone row tables, and converts between a
 * group channel's three scan-type option bits and a 0 to 3 code. The channel layout has its fixed
 * fields, then 128 member fields named by MemberFieldName, then three flags.
 */
#include "editors/channels/ZonesChannelsRows.h"

#include <algorithm>
#include <string>

namespace editors {

// Pads to three digits: 0 gives "MAC001", 41 gives "MAC042" and 127 gives "MAC128". The min keeps
// the padding count from going negative, so 999 gives "MAC1000".
std::string MemberFieldName(int member) {
  std::string digits = std::to_string(member + 1);
  return "MAC" + std::string(3 - std::min<size_t>(3, digits.size()), '0') + digits;
}

std::vector<FieldDef> ZoneRowFields() {
  return {{"ZoneNumber", FieldType::Integer},
          {"ZoneName", FieldType::String, 20},
          {"IsZoneEnabled", FieldType::Boolean},
          {"ZonePriChannel", FieldType::Integer}};
}

std::vector<FieldDef> ChannelRowFields() {
  using T = FieldType;
  // clang-format off
  std::vector<FieldDef> f = {
      {"Index", T::Integer},        {"Zone", T::Integer},          {"Name", T::String, 12},
      {"Type", T::Integer},         {"Hidden", T::Boolean},        {"TxFreq", T::Float},
      {"RxFreq", T::Float},         {"TxSubtone", T::Integer},     {"RxSubtone", T::Integer},
      {"Scan", T::Boolean},         {"NB", T::Boolean},            {"SqlSw", T::Boolean},
      {"Qmem", T::Boolean},         {"Talkaround", T::Boolean},    {"BusyLockout", T::Boolean},
      {"RxOnly", T::Boolean},       {"DigiSelcall", T::Boolean},   {"TxPower", T::Integer},
      {"TxNAC", T::Integer},        {"RxNAC", T::Integer},         {"TxTG", T::Integer},
      {"RxTG", T::Integer},         {"TxEncrypt", T::Boolean},     {"EncryptSLN", T::Integer},
      {"TxInhibMode", T::Integer},  {"RxSquelchMode", T::Integer}, {"TrunkedSys", T::Integer},
      {"TGId", T::Integer},         {"UnitId", T::Integer},        {"WACNId", T::Integer},
      {"SysId", T::Integer},        {"SiteId", T::Integer},        {"RFSSId", T::Integer},
      {"ScanType", T::Integer},     {"ChCount", T::Integer},       {"TxNACHexString", T::String, 20},
      {"RxNACHexString", T::String, 20}, {"GrpChRSSIUsesCTCSS", T::Boolean}, {"GrpChDispNameHold", T::Boolean},
  };
  // clang-format on
  for (int k = 0; k < 128; ++k) f.push_back({MemberFieldName(k), T::Integer});
  // These flags follow the 128 member fields in field order.
  f.push_back({"IsLongName", T::Boolean});
  f.push_back({"TalkaroundState", T::Boolean});
  f.push_back({"SelcallDisabled", T::Boolean});
  return f;
}

std::vector<FieldDef> SubtoneRowFields() { return {{"Index", FieldType::Integer}, {"Name", FieldType::String, 20}}; }

// Bit 8 set with bits 7 and 6 clear gives 1, bits 7 and 6 both set gives 2, bit 7 alone gives 3,
// and every other pattern gives 0.
int GroupScanTypeOf(uint16_t options) {
  const bool bit8 = ((options >> image::kChGroupScanTypeHigh) & 1) != 0;
  const int bits76 = (options >> image::kChGroupScanTypeLow) & 3;
  if (bit8 && bits76 == 0) return 1;
  if (!bit8 && bits76 == 3) return 2;
  if (!bit8 && bits76 == 2) return 3;
  return 0;
}

void SetGroupScanType(uint16_t& options, int scanType) {
  // Bits 6 to 8 are cleared first so the old type cannot mix with the new one. A code outside 1 to
  // 3 leaves all three clear, which reads back as 0.
  options = static_cast<uint16_t>(options & ~0x1C0);
  if (scanType == 1)
    options |= 0x100;
  else if (scanType == 2)
    options |= 0xC0;
  else if (scanType == 3)
    options |= 0x80;
}

}  // namespace editors
