// The radio options, settings bytes, programmable keys and UHF CB channels of
// an older radio's memory file. Every write goes to the working image; a byte
// or bit not named in the tables keeps the base configuration's value.

#include <array>
#include <cstdio>
#include <vector>

#include "formats/MemImport.h"
#include "formats/MemImportLayout.h"
#include "image/BitArray.h"
#include "image/ChData.h"
#include "image/EEPROM.h"
#include "image/FrequencyUtils.h"
#include "image/ImageFields.h"
#include "image/UserInterfaceLayout.h"

using namespace formats;
using namespace formats::memimport;

namespace {

// Read access to the file bytes for the rule tables below.
struct MemBytes {
  const std::vector<uint8_t>& bytes;
  // Offsets past the end of the file read as 0xFF, so every bit there reads as set. This happens
  // for a 2048-byte small file read at large-layout offsets such as 2039. The result is widened to
  // uint32_t, so sums like m[64] + 256 * m[65] don't wrap at a byte.
  uint32_t operator[](uint32_t n) const { return n < bytes.size() ? bytes[n] : 0xFF; }
  bool Bit(uint32_t n, int bit) const { return ((*this)[n] >> bit) & 1; }
};

using F = image::ImageField;

// One image bit copied from one file bit.
struct BitFromFile {
  // byteField and bit name the image bit that is written. fileOffset and fileBit name the file bit
  // it copies, set or clear.
  F byteField;
  int bit;
  uint32_t fileOffset;
  int fileBit;
};

// The radio option bytes 500..505 and 630.
constexpr BitFromFile kRadioOptionBits[] = {
    {F::SelcallGroupOptions, 0, 76, 2},   {F::SelcallGroupOptions, 1, 76, 3},  {F::SelcallGroupOptions, 2, 76, 0},
    {F::SelcallGroupOptions, 3, 76, 1},   {F::SelcallGroupOptions, 4, 75, 6},  {F::SelcallGroupOptions, 5, 76, 4},
    {F::SelcallRxOptions, 0, 75, 4},      {F::SelcallRxOptions, 1, 75, 7},     {F::SelcallRxOptions, 2, 77, 1},
    {F::SelcallRxOptions, 3, 77, 2},      {F::SelcallRxOptions, 4, 78, 1},     {F::SelcallRxOptions, 5, 78, 4},
    {F::SelcallRxOptions, 6, 78, 0},      {F::SelcallRxOptions, 7, 79, 7},     {F::SelcallTxOptions, 0, 75, 3},
    {F::SelcallTxOptions, 1, 75, 2},      {F::SelcallTxOptions, 2, 75, 5},     {F::SelcallTxOptions, 3, 76, 5},
    {F::SelcallTxOptions, 4, 76, 6},      {F::SelcallTxOptions, 5, 77, 0},     {F::SelcallTxOptions, 6, 78, 2},
    {F::SelcallTxOptions, 7, 78, 3},      {F::SelcallAlarmOptions, 0, 78, 7},  {F::SelcallAlarmOptions, 1, 79, 1},
    {F::SelcallAlarmOptions, 2, 75, 1},   {F::SelcallAlarmOptions, 3, 75, 0},  {F::SelcallAlarmOptions, 4, 76, 7},
    {F::SelcallAlarmOptions, 5, 78, 5},   {F::SelcallIdentOptions, 0, 77, 6},  {F::SelcallIdentOptions, 1, 77, 7},
    {F::DigitalSelcallOptions, 0, 77, 4}, {F::ImportedRadioOptions, 0, 42, 3},
};

// Bytes 38 and 42, after the settings bytes.
constexpr BitFromFile kOptionBits38And42[] = {
    {F::AudioOptions, 3, 73, 4},   {F::SubtoneOptions, 0, 73, 1}, {F::SubtoneOptions, 1, 73, 2},
    {F::SubtoneOptions, 2, 73, 6}, {F::SubtoneOptions, 3, 71, 6}, {F::SubtoneOptions, 4, 73, 5},
    {F::SubtoneOptions, 5, 73, 3}, {F::SubtoneOptions, 7, 73, 0},
};

// One byte or word of the image, computed from the file. Only the bits of
// `changed` are written; the others keep their value.
struct SettingRule {
  F field;  // a byte or a word
  // The bits of the field this rule writes. ApplySettings cuts it to the field's own mask, so one
  // constant can serve byte and word fields alike.
  uint32_t changed;
  // Computes the new value from the file bytes. Any bits it sets outside changed are dropped.
  uint32_t (*value)(const MemBytes& m);
};
// Covers a 16-bit word. For a byte field, ApplySettings narrows it to the byte's mask.
constexpr uint32_t kAllBits = 0xFFFF;

// Several entries add 1 to a file byte, and where the sum is masked with 0xFF a file value of 255
// wraps to 0. Word entries take the low byte first, so M[64] = 0x34 and M[65] = 0x12 give 0x1234.
// SelcallToneset keeps only the high nibble of M[172].
const SettingRule kSettingsBytes[] = {
    {F::SelcallLeadInDelay, kAllBits,
     [](const MemBytes& m) -> uint32_t { return TcfgImport::MapSetting(static_cast<uint8_t>(m[86])); }},
    {F::PageChannel, kAllBits, [](const MemBytes& m) -> uint32_t { return m[88] + 1; }},
    {F::SelcallTonePeriod, kAllBits,
     [](const MemBytes& m) -> uint32_t { return TcfgImport::MapSetting(static_cast<uint8_t>(m[137])); }},
    {F::PttAniLeadInDelay, kAllBits,
     [](const MemBytes& m) -> uint32_t { return TcfgImport::MapSetting(static_cast<uint8_t>(m[133])); }},
    {F::SelcallIdentFormat, kAllBits,
     [](const MemBytes& m) -> uint32_t { return TcfgImport::SelcallIdentFormat(static_cast<uint8_t>(m[136])); }},
    {F::AlarmSendLeadDelay, kAllBits,
     [](const MemBytes& m) -> uint32_t { return TcfgImport::MapSetting(static_cast<uint8_t>(m[87])); }},
    {F::PageRepeats, kAllBits, [](const MemBytes& m) -> uint32_t { return (m[139] + 1) & 0xFF; }},
    {F::SelcallToneset, kAllBits, [](const MemBytes& m) -> uint32_t { return m[172] >> 4; }},
    {F::DisplayedTones, kAllBits, [](const MemBytes& m) -> uint32_t { return m[135]; }},
    {F::AlarmSendRepeats, kAllBits, [](const MemBytes& m) -> uint32_t { return (m[140] + 1) & 0xFF; }},
    {F::SelcallTonePause, kAllBits,
     [](const MemBytes& m) -> uint32_t { return TcfgImport::MapSetting(static_cast<uint8_t>(m[134])); }},
    {F::AlarmOutOnTime, kAllBits, [](const MemBytes& m) -> uint32_t { return m[64] + 256 * m[65]; }},
    {F::AlarmOutOffTime, kAllBits, [](const MemBytes& m) -> uint32_t { return m[66] + 256 * m[67]; }},
    {F::AlarmOutRepeats, kAllBits, [](const MemBytes& m) -> uint32_t { return m[68] / 2; }},
    {F::DtmfTonePeriod, kAllBits, [](const MemBytes& m) -> uint32_t { return m[171]; }},
    {F::SelcallAlertDuration, kAllBits, [](const MemBytes& m) -> uint32_t { return m[49]; }},
};

// The level of M[132] scaled from 0..127 to 0..60, and the subtone setting.
uint32_t ScaledLevel(const MemBytes& m) { return 30 * m[132] / 127; }
// ScaledLevel divides with truncation. M[132] = 127 gives 30 for the wide fields and 15 for the
// narrow ones, 100 gives 23 and 11, and 255 gives 60 and 30.
const SettingRule kLevelAndSubtoneBytes[] = {
    {F::CtcssDeviationWide, kAllBits, [](const MemBytes& m) { return ScaledLevel(m); }},
    {F::DcsDeviationWide, kAllBits, [](const MemBytes& m) { return ScaledLevel(m); }},
    {F::CtcssDeviationNarrow, kAllBits, [](const MemBytes& m) { return ScaledLevel(m) / 2; }},
    {F::DcsDeviationNarrow, kAllBits, [](const MemBytes& m) { return ScaledLevel(m) / 2; }},
    {F::SecondSubtone, kAllBits,
     [](const MemBytes& m) -> uint32_t {
       // The mapped int is cast to uint32_t. ApplySettings then cuts it to the field's mask.
       return static_cast<uint32_t>(TcfgImport::MapSubtoneSetting(static_cast<int>(m[62])));
     }},
};

// MacIgnoreTime: M[81] = 100 gives 250 before ClampByte. ForcedRevoteTime rounds to the nearest
// 60, so 89 gives 1 and 90 gives 2. StartupChannel and TxTimeoutSeconds are 0 unless their
// enabling bit in M[72] or M[70] is set. SquelchLevel is 2 when M[70] bit 4 is set (this wins over
// bit 5), otherwise 4 for bit 5, otherwise 8.
const SettingRule kRemainingSettings[] = {
    {F::StartupChannel, kAllBits, [](const MemBytes& m) -> uint32_t { return m.Bit(72, 5) ? m[89] + 1 : 0; }},
    {F::SwitchOnOptions, kAllBits, [](const MemBytes& m) -> uint32_t { return m[72]; }},
    {F::MacIgnoreTime, kAllBits, [](const MemBytes& m) -> uint32_t { return TcfgImport::ClampByte(m[81] * 10 / 4); }},
    {F::MacHoldTime, kAllBits, [](const MemBytes& m) -> uint32_t { return TcfgImport::ClampByte(m[82] * 10); }},
    {F::RssiChannelIgnoreTime, kAllBits, [](const MemBytes& m) -> uint32_t { return m[81] / 4; }},
    {F::RssiChannelHoldTime, kAllBits, [](const MemBytes& m) -> uint32_t { return m[82]; }},
    {F::ForcedRevoteTime, kAllBits, [](const MemBytes& m) -> uint32_t { return (m[83] + 30) / 60; }},
    {F::RssiLet, kAllBits, [](const MemBytes& m) -> uint32_t { return m[48]; }},
    {F::MuteOpenDebounce, kAllBits, [](const MemBytes& m) -> uint32_t { return TcfgImport::ClampByte(m[51] * 10); }},
    {F::MinMuteOpenTime, kAllBits, [](const MemBytes& m) -> uint32_t { return m[53]; }},
    {F::TxTimeoutSeconds, kAllBits, [](const MemBytes& m) -> uint32_t { return m.Bit(70, 0) ? m[54] : 0; }},
    {F::PriorityCheckRate, kAllBits, [](const MemBytes& m) -> uint32_t { return m[85]; }},
    {F::SquelchLevel, kAllBits,
     [](const MemBytes& m) -> uint32_t { return m.Bit(70, 4) ? 2 : (m.Bit(70, 5) ? 4 : 8); }},
    {F::AudioOptions, 0xE0,
     [](const MemBytes& m) -> uint32_t {
       // Bit 5 is set only when both M[70] bit 6 and bit 3 are clear. Bits 6 and 7 both follow
       // M[71] bit 2. Bit 3 of this field comes from kOptionBits38And42, and the lower bits keep
       // the image's value.
       const bool bit5 = !(m.Bit(70, 6) || m.Bit(70, 3));
       return (bit5 ? 0x20u : 0u) | (m.Bit(71, 2) ? 0xC0u : 0u);
     }},
    // Bits 0, 1, 4 and the two-bit fields at 9-10 and 11-12; the other bits
    // keep the base configuration's value.
    {F::AuxConfigWord, 0x1E13,
     [](const MemBytes& m) -> uint32_t {
       uint32_t word = 0;
       if (!m.Bit(74, 4)) word |= 0x0001;
       if (!m.Bit(74, 5)) word |= 0x0002;
       if (m.Bit(74, 7)) word |= 0x0010;
       // Each two-bit field becomes 1 when M[79] bit 6 is set and 0 otherwise, because bits 10 and
       // 12 lie in changed but are never set.
       if (m.Bit(79, 6)) word |= 1u << 9 | 1u << 11;
       return word;
     }},
};

// Each rule reads the field back from the image before changing one bit. This is what lets several
// rules on the same byte add up instead of undoing each other.
template <size_t N>
void ApplyBits(image::EEPROM& image, const MemBytes& m, const BitFromFile (&rules)[N]) {
  for (const BitFromFile& rule : rules) {
    auto byte = static_cast<int>(image::ReadField(image, rule.byteField, false));
    const int mask = 1 << rule.bit;
    byte = m.Bit(rule.fileOffset, rule.fileBit) ? (byte | mask) : (byte & ~mask);
    image::WriteField(image, rule.byteField, static_cast<uint32_t>(byte), false);
  }
}

template <size_t N>
void ApplySettings(image::EEPROM& image, const MemBytes& m, const SettingRule (&rules)[N]) {
  for (const SettingRule& rule : rules) {
    // changed is cut to the field's own mask. When that covers the whole field, nothing is read,
    // and the computed value replaces the field outright.
    const uint32_t fieldMask = image::FieldMask(image::FieldRow(rule.field));
    const uint32_t changed = rule.changed & fieldMask;
    uint32_t value = rule.value(m) & changed;
    if (changed != fieldMask) {
      // Bits outside changed are taken from the image. For example, with a field mask of 0xFF,
      // changed 0xE0, an old value of 0x1B and a computed value of 0x20, the result is 0x20 | 0x1B
      // & 0x1F = 0x3B.
      const auto old = static_cast<int>(image::ReadField(image, rule.field, false));
      value |= static_cast<uint32_t>(old) & ~changed & fieldMask;
    }
    image::WriteField(image, rule.field, value, false);
  }
}

// ---- Programmable keys ------------------------------------------------------

// The old radio's seven keys: where each key's function code lies and the
// key-table entries it fills. The third entry only with M[79] bit 6 set.
struct OldKey {
  // File offset of this key's function code byte.
  uint32_t codeAt;
  // Only the first entryCount values are used. A zero after them is padding.
  std::array<int, 2> entries;
  int entryCount;
  int thirdEntry;  // -1: none
};
// A key's position in this array also picks its parameter byte at 173 + position. From position 2
// on, it also picks whether codes 14..37 go to table 1.
constexpr std::array<OldKey, 7> kOldKeys = {{
    {141, {11, 0}, 1, -1},
    {142, {16, 0}, 1, -1},
    {143, {0, 5}, 2, 14},
    {144, {1, 6}, 2, 15},
    {145, {2, 7}, 2, -1},
    {146, {3, 8}, 2, -1},
    {80, {13, 0}, 1, -1},
}};
// The parameter bytes 173..179, one for each key, in kOldKeys order.
constexpr uint32_t kKeyParameterAt = 173;

// Two key tables of kKeySlotCount entries, filled as pair in ImportKeys names them: table 0 for
// press, table 1 for hold. They start zeroed and are written whole, so every entry no key fills
// reaches the image as zeros and replaces what was there.
class KeyTables {
 public:
  KeyTables() {
    for (auto& table : tables_) table.fill(0);
  }
  void SetFunction(int table, int entry, uint8_t function) { At(table, entry)[image::kKeyEntryCodeOffset] = function; }
  // The value is stored low byte first, so 801 becomes 0x21 then 0x03.
  void SetWord(int table, int entry, int32_t offset, uint16_t value) {
    At(table, entry)[offset] = static_cast<uint8_t>(value);
    At(table, entry)[offset + 1] = static_cast<uint8_t>(value >> 8);
  }
  // Every block of the table, entries no key filled as zeros.
  void Write(image::EEPROM& image) const {
    // block.action picks the table. Its entries firstSlot onward, slotCount of them, are copied to
    // block.address.
    for (const image::KeyFunctionBlock& block : image::KeyFunctionTable) {
      image.WriteBlock(
          block.address,
          tables_[static_cast<size_t>(block.action)].data() + image::kKeyFunctionEntrySize * block.firstSlot, false,
          image::kKeyFunctionEntrySize * block.slotCount);
    }
  }

 private:
  // Entries are kKeyFunctionEntrySize bytes each, laid out back to back in the table.
  uint8_t* At(int table, int entry) {
    return tables_[static_cast<size_t>(table)].data() + image::kKeyFunctionEntrySize * entry;
  }
  std::array<std::array<uint8_t, image::kKeyFunctionEntrySize * image::kKeySlotCount>, 2> tables_;
};

// Function codes of this radio that the old codes become.
constexpr uint8_t kFnNone = 0;
constexpr uint8_t kFnChannelRecall = 9;
constexpr uint8_t kFnHoldOfCode5 = 31;  // table 1's function for the old code 5
constexpr uint8_t kFnHoldOfCode8 = 33;  // table 1's function for the old code 8

}  // namespace

// An unknown key gives no entries. For example, key 2 with the third entry gives {0, 5, 14}, key 4
// with it gives {2, 7}, and key 0 gives {11}.
std::vector<int> TcfgImport::KeySlots(int oldKey, bool withThirdEntry) {
  if (oldKey < 0 || oldKey >= static_cast<int>(kOldKeys.size())) return {};
  const OldKey& key = kOldKeys[static_cast<size_t>(oldKey)];
  std::vector<int> entries(key.entries.begin(), key.entries.begin() + key.entryCount);
  if (key.thirdEntry >= 0 && withThirdEntry) entries.push_back(key.thirdEntry);
  return entries;
}

void TcfgImport::ImportRadioOptions() {
  const MemBytes m{fileBytes_};
  ApplyBits(image_, m, kRadioOptionBits);
}

// Three tables run in this order. A later rule on a field an earlier one wrote reads the image
// back first, so bits outside its mask keep what the earlier one set.
void TcfgImport::ImportSettingsBytes() {
  const MemBytes m{fileBytes_};
  ApplySettings(image_, m, kSettingsBytes);
  ApplyBits(image_, m, kOptionBits38And42);
  ApplySettings(image_, m, kLevelAndSubtoneBytes);
}

void TcfgImport::ImportRemainingSettings() {
  const MemBytes m{fileBytes_};
  ApplySettings(image_, m, kRemainingSettings);
}

void TcfgImport::ImportKeys(std::string& report) {
  const MemBytes m{fileBytes_};
  KeyTables tables;

  // Channel references A..D; where this import makes the UHF CB channels,
  // 101..180 name their records, whose ids are 801..880. A VHF radio gets
  // none of them, so there the old UHF CB bit moves nothing: a key would
  // otherwise recall a channel id that does not exist.
  const bool cbChannels = MakesUhfCbChannels();
  // refs[k] is M[89 + k] + 1, from 1 to 256. For example, M[89] = 120 gives 121, which becomes 821
  // when CB channels are made.
  std::array<uint16_t, 4> refs{};
  for (uint32_t k = 0; k < 4; ++k) {
    refs[k] = static_cast<uint16_t>(m[89 + k] + 1);
    if (cbChannels && refs[k] >= 101 && refs[k] <= 180) refs[k] = static_cast<uint16_t>(refs[k] + 700);
  }

  // Each warning is added to the report at most once per import, however many keys or entries use
  // the code.
  bool osGsWarned = false;
  bool sMeterWarned = false;
  for (size_t k = 0; k < kOldKeys.size(); ++k) {
    const OldKey& key = kOldKeys[k];
    const uint32_t c = m[key.codeAt];
    const auto q = static_cast<uint16_t>(m[kKeyParameterAt + static_cast<uint32_t>(k)]);
    // Keys 0 and 1 always use table 0. The other keys send codes 14..37 to table 1 when M[79] bit
    // 5 is clear.
    const int s = (k >= 2 && !m.Bit(79, 5)) ? 1 : 0;

    for (int e : KeySlots(static_cast<int>(k), m.Bit(79, 6))) {
      auto pair = [&](uint8_t press, uint8_t hold) {
        tables.SetFunction(0, e, press);
        tables.SetFunction(1, e, hold);
      };
      // Codes 6 and 41 only warn. Like the codes 9..37 for the table they leave alone, they keep
      // that entry at the zero it started with.
      if (c == 0) {
        pair(kFnNone, kFnNone);
      } else if (c <= 4) {
        pair(static_cast<uint8_t>(c), kFnNone);
      } else if (c == 5) {
        pair(5, kFnHoldOfCode5);
      } else if (c == 6) {
        if (!osGsWarned) report += kMemImportOsGsWarning;
        osGsWarned = true;
      } else if (c == 7) {
        pair(7, kFnNone);
      } else if (c == 8) {
        pair(8, kFnHoldOfCode8);
      } else if (c <= 12) {
        tables.SetFunction(0, e, kFnChannelRecall);
        tables.SetWord(0, e, image::kKeyEntryParam1Offset, refs[c - 9]);
      } else if (c == 13) {
        pair(25, kFnNone);
      } else if (c <= 17) {
        tables.SetFunction(s, e, image::kKeyFunctionRecallDialSelcall);
        tables.SetWord(s, e, image::kKeyEntryParam1Offset, refs[c - 14]);
        tables.SetWord(s, e, image::kKeyEntryParam2Offset, q);
      } else if (c <= 21) {
        tables.SetFunction(s, e, image::kKeyFunctionDialDtmf);
        tables.SetWord(s, e, image::kKeyEntryParam2Offset, static_cast<uint16_t>(c - 18));
      } else if (c <= 37) {
        tables.SetFunction(s, e, image::kKeyFunctionRecallDtmf);
        tables.SetWord(s, e, image::kKeyEntryParam1Offset, refs[(c - 22) / 4]);
        tables.SetWord(s, e, image::kKeyEntryParam2Offset, static_cast<uint16_t>((c - 22) % 4));
      } else if (c == 38) {
        pair(14, kFnNone);
      } else if (c == 39) {
        pair(6, kFnNone);
      } else if (c == 40) {
        pair(2, kFnNone);
      } else if (c == 41) {
        if (!sMeterWarned) report += kMemImportSMeterWarning;
        sMeterWarned = true;
      } else {
        pair(kFnNone, kFnNone);
      }
    }
  }

  // Entry 10 of each table holds the hook options.
  const uint32_t hook = m[52];
  auto bit = [&](int from, int to) { return static_cast<uint16_t>(((hook >> from) & 1) << to); };
  tables.SetWord(0, image::kKeyOptionsSlot, 0,
                 static_cast<uint16_t>(bit(0, 0) | bit(1, 1) | bit(3, 2) | bit(6, 4) | bit(7, 5)));
  tables.SetWord(
      1, image::kKeyOptionsSlot, 0,
      static_cast<uint16_t>(bit(0, 0) | bit(1, 1) | bit(2, 2) | bit(6, 4) | bit(7, 5) | bit(4, 6) | bit(5, 7)));
  // Table 1 alone gets 10 at the confirm offset; table 0 keeps zero there.
  tables.SetWord(1, image::kKeyOptionsSlot, image::kKeyEntryConfirmOffset, 10);
  // Must come after every Set call above, because the blocks are copied to the image only here.
  tables.Write(image_);
}

// ---- UHF CB channels --------------------------------------------------------

bool TcfgImport::CbBitmapBit(uint32_t lowAt, uint32_t highAt, int channel) const {
  // Channels 1..40 use the low bitmap, bits 0..39, and 41..80 use the high one. For example,
  // channel 45 is bit 4 of the high bitmap's first byte. Any other number reads as false.
  uint8_t bytes[kCbChannelBitmapBytes];
  uint32_t at = 0;
  uint32_t bit = 0;
  if (channel >= 1 && channel <= 40) {
    at = lowAt;
    bit = static_cast<uint32_t>(channel - 1);
  } else if (channel >= 41 && channel <= 80) {
    at = highAt;
    bit = static_cast<uint32_t>(channel - 41);
  } else {
    return false;
  }
  // The bitmap is copied through M, then tested with the shared bit-array layout, least
  // significant bit first.
  for (uint32_t k = 0; k < kCbChannelBitmapBytes; ++k) bytes[k] = M(at + k);
  return image::TestBitInArray(bytes, kCbChannelBitmapBytes, bit);
}

bool TcfgImport::IsCbScanChannel(int channel) const {
  return CbBitmapBit(kCbScanChannels.lowChannelsAt, kCbScanChannels.highChannelsAt, channel);
}
bool TcfgImport::IsCbQuietChannel(int channel) const {
  return CbBitmapBit(kCbQuietChannels.lowChannelsAt, kCbQuietChannels.highChannelsAt, channel);
}
bool TcfgImport::IsCbToneChannel(int channel) const {
  return CbBitmapBit(kCbToneChannels.lowChannelsAt, kCbToneChannels.highChannelsAt, channel);
}

// Makes 80 analog channels with ids 801..880 at table indices 800..879. Each one's repeater state,
// tones, scan and quiet-memory flags come from bits in the file.
void TcfgImport::ImportUhfCbChannels() {
  constexpr uint32_t kRepeaterOffsetHz = 750000;
  constexpr int kFirstCbIndex = 800;
  auto inRange = [](int n, int first, int last) { return n >= first && n <= last; };

  for (int n = 1; n <= 80; ++n) {
    // The repeater channels and their inputs 30 channels up.
    const bool repeater = (inRange(n, 1, 8) && MBit(95, n - 1)) || (inRange(n, 41, 48) && MBit(1245, n - 41));
    bool tonesAllowed = true;
    // With M[79] bit 2 clear, tones are kept off the repeater channels, their inputs 30 channels
    // up, and channels 5 and 35 whatever the bits say. With it set, every channel may take tones.
    if (!MBit(79, 2)) {
      if ((inRange(n, 1, 8) && MBit(95, n - 1)) || (inRange(n, 31, 38) && MBit(95, n - 31)) ||
          (inRange(n, 41, 48) && MBit(1245, n - 41)) || (inRange(n, 71, 78) && MBit(1245, n - 71)) || n == 5 ||
          n == 35) {
        tonesAllowed = false;
      }
    }

    image::ch_analog_struct channel;
    image::ResetAnalogChannel(channel);
    channel.id = static_cast<uint16_t>(kFirstCbIndex + n);
    channel.zone = 0;
    char name[16];
    // For example, "CBR03" for channel 3 as a repeater, or "CB-22".
    std::snprintf(name, sizeof name, "CB%c%02u", repeater ? 'R' : '-', static_cast<unsigned>(n));
    channel.name = name;
    channel.rxFrequency = image::UhfCbChannelFrequency(static_cast<uint8_t>(n));
    channel.txFrequency = channel.rxFrequency + (repeater ? kRepeaterOffsetHz : 0);
    // Channels 22, 23 and 61..63 are receive-only.
    const bool receiveOnly = n == 22 || n == 23 || inRange(n, 61, 63);
    channel.flags = static_cast<uint8_t>((MBit(79, 3) ? 1u << image::kChFlagDigitalSelcall : 0u) |
                                         (IsCbScanChannel(n) ? 1u << image::kChFlagZoneScan : 0u) |
                                         (receiveOnly ? 1u << image::kChFlagRxOnly : 0u));
    // Otherwise the subtones keep the values ResetAnalogChannel left.
    if (tonesAllowed && IsCbToneChannel(n)) {
      channel.txSubtone = MapSubtone(M(94));
      channel.rxSubtone = MapSubtone(M(93));
    }
    // Talkaround depends only on the channel number, not on the repeater bits.
    const bool talkaround = inRange(n, 1, 8) || inRange(n, 31, 38);
    // The power bit at kChOptATxPowerShift is set on every CB channel.
    channel.optionsA =
        static_cast<uint8_t>(1u << image::kChOptATxPowerShift | (MBit(43, 4) ? 1u << image::kChOptABusyLockout : 0u) |
                             (talkaround ? 1u << image::kChOptATalkaround : 0u));
    channel.optionsB = static_cast<uint8_t>((IsCbQuietChannel(n) ? 1u << image::kChOptBQuietMemory : 0u) |
                                            1u << image::kChOptBSquelchSwitch | 1u << image::kChOptBNarrowBand);
    // Index 799 + n, one below the id, so channel 1 goes to index 800 with id 801.
    channels_->SetAnalog(kFirstCbIndex - 1 + n, channel);
  }
}
