#include "formats/MemImport.h"

#include <algorithm>
#include <cstdio>

#include "formats/MemImportLayout.h"
#include "image/ChData.h"
#include "image/EELists.h"
#include "image/EEPROM.h"
#include "image/ImageFields.h"
#include "image/ImageLayout.h"
#include "image/KeyFilters.h"
#include "image/ZoneData.h"
#include "msm/MsmDatabase.h"
#include "platform/Dialogs.h"
#include "platform/InputFile.h"

using namespace formats;
using namespace formats::memimport;

namespace {

constexpr int kProductId5Watt = 0x3700;  // the base configuration's product id of a 5 W radio
constexpr const char* kImportZoneName = "ZONE 1";
constexpr const char* kDefaultStartupText = "- ZYL  KT -";

// Old subtone codes 0..49 to this radio's codes.
constexpr std::array<uint8_t, 50> kSubtoneTable = {
    1,  39, 2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
    25, 40, 26, 41, 27, 42, 28, 43, 29, 44, 30, 45, 31, 46, 47, 32, 48, 33, 34, 35, 49, 36, 37, 38, 50,
};

// Entries of the own selcall ident table that selcall entries 36..38 also fill.
constexpr int kFirstMirroredSelcall = 36;
constexpr int kMirroredSelcallCount = 3;
constexpr int kLargeMirrorShift = 60;  // large files mirror the entries 96..98

std::string Format(const char* format, unsigned value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

bool IsBlankRecord(const uint8_t* r) {
  const uint16_t t = static_cast<uint16_t>(r[0] | r[1] << 8);
  const uint16_t rx = static_cast<uint16_t>(r[2] | r[3] << 8);
  return (rx == 0 || rx == 0xFFFF) && t == 0xFFFF && r[4] == 0xFF && r[5] == 0xFF && r[6] == 0xFF && r[7] == 0xFF;
}

uint8_t Bit(bool on, int bit) { return on ? static_cast<uint8_t>(1u << bit) : 0; }

// The working bank and the MSM database as they were before an import, put
// back unless the import completes.
class ConfigurationRollback {
 public:
  ConfigurationRollback(image::EEPROM& image, msm::TES_MSMDatabase& database)
      : image_(image), database_(database), savedDatabase_(database), savedImage_(static_cast<size_t>(image.Size())) {
    int32_t length = 0;
    image_.GetImage(savedImage_.data(), length, false);
  }
  ~ConfigurationRollback() {
    if (committed_) return;
    image_.SetImage(savedImage_.data(), static_cast<int32_t>(savedImage_.size()), false);
    database_ = savedDatabase_;
  }
  void Commit() { committed_ = true; }

 private:
  image::EEPROM& image_;
  msm::TES_MSMDatabase& database_;
  msm::TES_MSMDatabase savedDatabase_;
  std::vector<uint8_t> savedImage_;
  bool committed_ = false;
};

}  // namespace

TcfgImport::TcfgImport(image::EEPROM& image, msm::TES_MSMDatabase& database, uint8_t bandIndex)
    : image_(image), database_(database), band_(bandIndex) {}

TcfgImport::~TcfgImport() = default;

uint8_t TcfgImport::BandIndexFromBandBits(uint8_t bandBits) {
  if (bandBits == 0x20) return kMemImportBandVhf;
  if (bandBits == 0x40) return kMemImportBandUhfLow;
  return kMemImportBandUhfHigh;
}

// ---- Value conversions ------------------------------------------------------

char TcfgImport::FilterNameChar(uint8_t byte) {
  if (byte >= 'a' && byte <= 'z') return static_cast<char>(byte - 'a' + 'A');
  if ((byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9')) return static_cast<char>(byte);
  if (byte == ' ' || byte == '*' || byte == '+' || byte == '-' || byte == '.') return static_cast<char>(byte);
  return ' ';
}

int TcfgImport::MapSubtone(int code) {
  if (code >= 0 && code < static_cast<int>(kSubtoneTable.size())) return kSubtoneTable[static_cast<size_t>(code)];
  if (code >= 51 && code <= 154) return code;
  return 0;  // 50 is "none"; 155 and above are no subtone of this radio
}

uint32_t TcfgImport::VhfWordToHz(uint32_t word) {
  const uint32_t s = (word >> 14) & 7;
  uint32_t offset = 0;
  if (word & 0x10000) {
    if (s == 4) offset = 6250;
    if (s == 7) offset = 20000;
  } else {
    offset = s * 5000;
  }
  return (word & 0x3FFF) * 12500 + offset;
}

bool TcfgImport::IsInBand(uint32_t hz, uint8_t band) {
  if (band == 0 || band > 3) return false;
  return hz >= image::BandLimitTable[image::BandLowestFrequency][band] &&
         hz <= image::BandLimitTable[image::BandHighestFrequency][band];
}

int TcfgImport::MapGroupMember(int value, int position, int count, bool large) {
  const int limit = count == 8 ? 63 : (large ? 255 : 125);
  const int blockB = large ? kLargeBlockBFirstIndex : kSmallBlockBFirstIndex;
  if (value >= 27 && value <= limit) return value - 26;
  if (position <= 4) {
    if (value >= 0 && value <= 24) return blockB + value + 1;
  } else {
    if (value >= 1 && value <= 25) return blockB + value;
  }
  return 0;
}

std::array<uint8_t, 4> TcfgImport::AlignIdent(const uint8_t* identBytes, int length) {
  length = std::clamp(length, 0, 8);
  uint8_t digits[8];
  for (int k = 0; k < 4; ++k) {
    digits[2 * k] = identBytes[k] >> 4;
    digits[2 * k + 1] = identBytes[k] & 0x0F;
  }
  uint8_t aligned[8] = {};
  for (int k = 0; k < length; ++k) aligned[8 - length + k] = digits[k];
  std::array<uint8_t, 4> result{};
  for (int k = 0; k < 4; ++k)
    result[static_cast<size_t>(k)] = static_cast<uint8_t>(aligned[2 * k] << 4 | aligned[2 * k + 1]);
  return result;
}

int TcfgImport::SelcallIdentLength(uint8_t oldLengthByte) {
  const int length = oldLengthByte >> 4;
  return length >= 9 ? 5 : length;
}

uint8_t TcfgImport::SelcallIdentFormat(uint8_t oldLengthByte) {
  // The radio reads the high nibble as the number of ident digits and takes
  // the last that many of the eight stored ones, so it must be the L the
  // idents were aligned to: the old byte unchanged would show "00012345" for
  // a five-digit ident whose old nibble was 12. Nibbles 0 and 1 stay 0 and
  // 1: the idents were aligned to them (all zeros, or one digit behind seven
  // zeros), and the radio, which has no ident shorter than 2 digits, reads
  // them as 8 and so shows every aligned digit; any other choice would hide
  // or invent a digit. The low nibble (the appended ANI length) means the
  // same to both radios.
  const int length = SelcallIdentLength(oldLengthByte);
  return static_cast<uint8_t>(length << 4 | (oldLengthByte & 0x0F));
}

char TcfgImport::DtmfNibbleChar(uint8_t nibble) {
  if (nibble <= 9) return static_cast<char>('0' + nibble);
  if (nibble == 10) return '*';
  if (nibble == 11) return '#';
  if (nibble == 12) return 'P';
  return '?';
}

uint8_t TcfgImport::MapSetting(uint8_t byte) { return byte == 0xFF ? 254 : byte; }

uint8_t TcfgImport::ClampByte(uint32_t value) { return value < 256 ? static_cast<uint8_t>(value) : 255; }

int TcfgImport::MapSubtoneSetting(int code) {
  if (code >= 0 && code <= 24) return MapSubtone(code);
  if (code >= 26 && code <= 50) return MapSubtone(code - 1);
  return 0;
}

// ---- Readers of the loaded file ---------------------------------------------

uint8_t TcfgImport::M(uint32_t n) const { return n < fileBytes_.size() ? fileBytes_[n] : 0xFF; }

std::string TcfgImport::NameChars(uint32_t at, uint32_t count) const {
  std::string text;
  for (uint32_t k = 0; k < count; ++k) text += FilterNameChar(M(at + k));
  return text;
}

std::string TcfgImport::LongNameEntry(uint32_t at) const {
  // The old radio keeps the last five characters first.
  return NameChars(at + kShortNameSize, kLongNameSize - kShortNameSize) + NameChars(at, kShortNameSize);
}

std::string TcfgImport::GetChannelName(int index, bool large) const {
  if (index >= 0 && index < kBlockARecords) {
    const std::string tail = NameChars(kBlockANamesAt + kShortNameSize * static_cast<uint32_t>(index), kShortNameSize);
    if (!large) return tail;
    return NameChars(kBlockANamePrefixesAt + kNamePrefixSize * static_cast<uint32_t>(index), kNamePrefixSize) + tail;
  }
  if (!large) return {};
  if (index >= kBlockCFirstIndex && index < kBlockCFirstIndex + kBlockCRecords)
    return LongNameEntry(kBlockCNamesAt + kLongNameSize * static_cast<uint32_t>(index - kBlockCFirstIndex));
  if (index >= kLargeBlockBFirstIndex && index < kLargeBlockBFirstIndex + kBlockBRecords)
    return LongNameEntry(kBlockBNamesAt + kLongNameSize * static_cast<uint32_t>(index - kLargeBlockBFirstIndex));
  return {};
}

bool TcfgImport::GetSelcallEntry(int entry, bool large, std::array<uint8_t, 4>& identBytes, std::string& name) const {
  const int entries = large ? kLargeSelcallEntries : kSmallSelcallEntries;
  if (entry < 0 || entry >= entries) return false;
  uint32_t identAt = 0;
  if (entry < kSmallSelcallEntries) {
    const uint32_t at = kSelcallEntriesAt + kSelcallEntrySize * static_cast<uint32_t>(entry);
    identAt = at;
    name = large ? NameChars(kSelcallNamePrefixesAt + kNamePrefixSize * static_cast<uint32_t>(entry), kNamePrefixSize)
                 : std::string();
    name += NameChars(at + kSelcallEntryNameOffset, kSelcallShortNameSize);
  } else {
    const auto high = static_cast<uint32_t>(entry - kSmallSelcallEntries);
    identAt = kHighSelcallIdentsAt + 4 * high;
    name = LongNameEntry(kHighSelcallNamesAt + kLongNameSize * high);
  }
  bool allErased = true;
  bool allZero = true;
  for (uint32_t k = 0; k < 4; ++k) {
    identBytes[k] = M(identAt + k);
    allErased = allErased && identBytes[k] == 0xFF;
    allZero = allZero && identBytes[k] == 0x00;
  }
  return !allErased && !allZero;
}

std::string TcfgImport::GetDtmfDigits(int entry) const {
  std::string digits;
  if (entry < 0 || entry >= kDtmfEntryCount) return digits;
  const uint32_t at = kDtmfEntriesAt + kDtmfEntrySize * static_cast<uint32_t>(entry);
  for (uint32_t k = 0; k < 2 * kDtmfEntrySize; ++k) {
    const uint8_t byte = M(at + k / 2);
    const char c = DtmfNibbleChar(k % 2 == 0 ? byte >> 4 : byte & 0x0F);
    if (!image::IsDtmfDigit(c)) break;
    digits += c;
  }
  return digits;
}

// ---- The import -------------------------------------------------------------

bool TcfgImport::LoadFile(const std::string& path, std::string& report) {
  fileBytes_.clear();
  // Only a plain file can be a memory file; a folder or a device would not
  // read, and a pipe could keep the program waiting for ever.
  platform::InputFile file;
  if (!file.Open(path)) {
    report = kMemImportOpenFailedText + file.ReasonLine();
    return false;
  }
  // Never more than one byte beyond the large size is read: that is enough
  // to tell a file of the wrong size, however large it is.
  std::vector<uint8_t> bytes;
  if (!file.ReadStart(kLargeFileSize + 1, bytes)) {
    report = kMemImportOpenFailedText + file.ReasonLine();
    return false;
  }
  if (bytes.size() != kSmallFileSize && bytes.size() != kLargeFileSize) {
    const uint64_t length = std::max<uint64_t>(bytes.size(), file.Size());
    report = "MEM-file is not of correct size: " + std::to_string(length) + " bytes??";
    return false;
  }
  fileBytes_ = std::move(bytes);
  return true;
}

bool TcfgImport::Import(const std::string& path, std::string& report) {
  if (!LoadFile(path, report)) return false;
  platform::ShowMessage("Opened file ok - " + std::to_string(fileBytes_.size()) + " bytes");

  ConfigurationRollback rollback(image_, database_);
  zones_ = std::make_unique<image::ZoneData>(image::kZoneCount);
  zones_->ReadFromImage(image_);
  channels_ = std::make_unique<image::ChData>(image::kChannelRecordCount);
  channels_->ReadFromImage(image_, database_);

  ImportChannels(report);
  ImportContacts();
  ImportRadioOptions();
  ImportSettingsBytes();
  ImportKeys(report);
  ImportRemainingSettings();
  if (MakesUhfCbChannels()) ImportUhfCbChannels();
  const bool written = WriteTables(report);
  if (written) rollback.Commit();

  zones_.reset();
  channels_.reset();
  fileBytes_.clear();
  return written;
}

bool TcfgImport::Large() const { return fileBytes_.size() == kLargeFileSize; }

bool TcfgImport::MakesUhfCbChannels() const {
  return (band_ == kMemImportBandUhfLow || band_ == kMemImportBandUhfHigh) && MBit(71, 3);
}

void TcfgImport::ImportChannels(std::string& report) {
  const bool large = Large();
  image::WriteField(image_, image::ImageField::ZonesEnabled, 1, false);
  zones_->Enable(0);
  zones_->SetName(0, kImportZoneName);

  int counts[3] = {};
  auto convert = [&](uint32_t at, int index) {
    uint8_t record[kOldChannelRecordSize];
    for (uint32_t k = 0; k < kOldChannelRecordSize; ++k) record[k] = M(at + k);
    const int result = ConvertChannel(record, index, large, band_);
    ++counts[result];
    return result;
  };

  for (int j = 0; j < kBlockARecords; ++j) convert(kBlockAAt + kOldChannelRecordSize * j, kBlockAFirstIndex + j);
  for (int j = 0; j < kBlockBRecords; ++j) {
    const int index = (large ? kLargeBlockBFirstIndex : kSmallBlockBFirstIndex) + j;
    const int result = convert(kBlockBAt + kOldChannelRecordSize * j, index);
    // A small file's block B holds channels the old radio did not list.
    // Only the records this import wrote are hidden: a record of the base
    // configuration that the old file left alone (no channel there, or one
    // refused for its band) is none of the old radio's and keeps its flags.
    if (!large && result == kChannelImported) HideImportedChannel(index);
  }
  if (large) {
    for (int j = 0; j < kBlockCRecords; ++j) convert(kBlockCAt + kOldChannelRecordSize * j, kBlockCFirstIndex + j);
  }

  const int imported = counts[kChannelImported];
  report += "Imported " + std::to_string(imported) + " commercial channel" + (imported == 1 ? "" : "s");
  if (counts[kChannelRejected] > 0) {
    report += ", rejected " + std::to_string(counts[kChannelRejected]) + " (frequency out of range)\r\n";
  } else {
    report += "\r\n";
  }
}

void TcfgImport::HideImportedChannel(int index) {
  uint16_t id = 0;
  if (channels_->GetType(index, id) == image::ChTypeGroup) {
    image::ch_group_struct group;
    channels_->GetGroup(index, group);
    group.flags |= 1u << image::kChFlagHidden;
    channels_->SetGroup(index, group);
    return;
  }
  image::ch_analog_struct channel;
  channels_->GetAnalog(index, channel);
  channel.flags |= 1u << image::kChFlagHidden;
  channels_->SetAnalog(index, channel);
}

std::string TcfgImport::ChannelNameOrDefault(int index, bool large, const char* defaultFormat) const {
  const std::string name = GetChannelName(index, large);
  if (name.find_first_not_of(' ') == std::string::npos) return Format(defaultFormat, static_cast<unsigned>(index + 1));
  return name;
}

int TcfgImport::ConvertChannel(const uint8_t* record, int index, bool large, uint8_t band) {
  if (!channels_ || index < 0 || index >= channels_->Count()) return kChannelAbsent;
  const uint16_t t = static_cast<uint16_t>(record[kRecordTxWord] | record[kRecordTxWord + 1] << 8);
  const uint16_t r = static_cast<uint16_t>(record[kRecordRxWord] | record[kRecordRxWord + 1] << 8);
  const uint8_t f = record[kRecordFlagsF];
  const uint8_t g = record[kRecordFlagsG];
  if (!((f & 0x01) || r != 0) || IsBlankRecord(record)) return kChannelAbsent;

  if (f & 0x10) {
    ImportGroup(record, index, large);
    return kChannelImported;
  }

  uint32_t tx = 0;
  uint32_t rx = 0;
  if (band == kMemImportBandVhf) {
    tx = VhfWordToHz(t + ((f & 0x80) ? 0x10000u : 0u));
    rx = VhfWordToHz(r + ((g & 0x80) ? 0x10000u : 0u));
  } else {
    tx = t * 12500u + ((f & 0x80) ? 6250u : 0u);
    rx = r * 12500u + ((g & 0x80) ? 6250u : 0u);
  }
  const bool receiveOnly = t == 0;
  if (!IsInBand(rx, band) || !(IsInBand(tx, band) || receiveOnly)) return kChannelRejected;
  // A receive-only channel never transmits; what its zero word decodes to
  // (0 Hz, or 6250 Hz with F bit 7) lies outside every band, and a stored
  // frequency outside the band is one the radio and the channel editor
  // refuse, so it gets its receive frequency instead of the literal value.
  if (receiveOnly) tx = rx;

  image::ch_analog_struct channel;
  image::ResetAnalogChannel(channel);
  channel.id = static_cast<uint16_t>(index + 1);
  channel.zone = 0;
  channel.name = ChannelNameOrDefault(index, large, "CH%03u");
  channel.txFrequency = tx;
  channel.rxFrequency = rx;
  channel.flags =
      static_cast<uint8_t>(Bit(g & 0x40, image::kChFlagDigitalSelcall) | Bit(g & 0x01, image::kChFlagZoneScan) |
                           Bit(receiveOnly, image::kChFlagRxOnly) | Bit(!(f & 0x01), image::kChFlagHidden));
  channel.txSubtone = MapSubtone(record[kRecordTxSubtone]);
  channel.rxSubtone = MapSubtone(record[kRecordRxSubtone]);
  const bool fiveWatt = image_.ReadWord(image::kRadioTypeCodeAddr, false) == kProductId5Watt;
  const uint8_t powerCode = (f & 0x08) ? (fiveWatt ? 0 : 1) : (fiveWatt ? 1 : 3);
  channel.optionsA =
      static_cast<uint8_t>(powerCode << image::kChOptATxPowerShift | Bit(f & 0x04, image::kChOptABusyLockout) |
                           Bit(f & 0x02, image::kChOptATalkaround));
  channel.optionsB =
      static_cast<uint8_t>(Bit(g & 0x04, image::kChOptBQuietMemory) | Bit(g & 0x08, image::kChOptBSquelchSwitch) |
                           Bit(g & 0x10, image::kChOptBNarrowBand));
  channels_->SetAnalog(index, channel);
  return kChannelImported;
}

void TcfgImport::ImportGroup(const uint8_t* record, int index, bool large) {
  const uint8_t f = record[kRecordFlagsF];
  const uint8_t g = record[kRecordFlagsG];
  image::ch_group_struct group;
  image::ResetGroupChannel(group);
  group.id = static_cast<uint16_t>(index + 1);
  group.zone = 0;
  group.flags = static_cast<uint8_t>(Bit(g & 0x01, image::kChFlagZoneScan) | Bit(g & 0x04, image::kChFlagQuiet) |
                                     Bit(!(f & 0x01), image::kChFlagHidden));
  group.options =
      static_cast<uint16_t>(1u << image::kChGroupDisplayNameHold | Bit(f & 0x20, image::kChGroupScanTypeLow) |
                            1u << (image::kChGroupScanTypeLow + 1));
  group.name = ChannelNameOrDefault(index, large, "GRP%03u");

  int values[8] = {};
  int count = 6;
  for (int k = 0; k < 6; ++k) values[k] = record[k];
  if (f & 0x80) {
    // Eight 6-bit values: the low six bits of each byte, and two more made
    // of the top two bits of three bytes each.
    for (int k = 0; k < 6; ++k) values[k] = record[k] & 0x3F;
    values[6] = (record[0] >> 6) << 4 | (record[1] >> 6) << 2 | (record[2] >> 6);
    values[7] = (record[3] >> 6) << 4 | (record[4] >> 6) << 2 | (record[5] >> 6);
    count = 8;
  }
  group.members.fill(image::kNoChannel);
  for (int p = 0; p < 8; ++p) {
    const int channel = MapGroupMember(values[p], p, count, large);
    group.members[static_cast<size_t>(p)] = channel == 0 ? image::kNoChannel : static_cast<uint16_t>(channel - 1);
  }
  channels_->SetGroup(index, group);
}

void TcfgImport::ImportContacts() {
  const bool large = Large();
  image::T_EELists lists;
  int32_t position = 0;
  lists.Read(image_, position, false);  // a base without lists gets new ones

  const int length = SelcallIdentLength(M(kSelcallLengthAt));

  const int entries = large ? kLargeSelcallEntries : kSmallSelcallEntries;
  for (int e = 0; e < entries; ++e) {
    std::array<uint8_t, 4> identBytes{};
    std::string name;
    if (!GetSelcallEntry(e, large, identBytes, name)) continue;
    image::rcm_eerom_selcall record{};
    const auto aligned = AlignIdent(identBytes.data(), length);
    std::copy(aligned.begin(), aligned.end(), record.ident);
    record.SetAlpha(name);
    lists.AppendSelcall(record, true);

    const int k = large ? e - kLargeMirrorShift : e;
    if (k >= kFirstMirroredSelcall && k < kFirstMirroredSelcall + kMirroredSelcallCount) {
      const int32_t at =
          image::kSelcallIdentTableAddr + image::kSelcallIdentEntrySize * (k - kFirstMirroredSelcall + 1);
      image_.WriteBlock(at, record.ident, false, sizeof record.ident);
      image_.WriteBlock(at + sizeof record.ident, record.alpha, false, sizeof record.alpha);
    }
  }

  lists.SetListLen(image::ListDtmf, kDtmfEntryCount);
  for (int j = 0; j < kDtmfEntryCount; ++j) {
    image::rcm_eerom_dtmf record{};
    record.SetDigits(GetDtmfDigits(j));
    record.SetAlpha("DTMF" + std::to_string(j + 1));
    lists.SetDtmf(record, static_cast<uint32_t>(j));
    lists.SetUsageBit(image::ListDtmf, static_cast<uint32_t>(j), true);
  }
  if (!lists.Write(image_, 2, false)) platform::ShowMessage(kMemImportListsFailedText);

  uint8_t ownIdent[4];
  for (uint32_t k = 0; k < 4; ++k) ownIdent[k] = M(kOwnIdentAt + k);
  const auto aligned = AlignIdent(ownIdent, length);
  image_.WriteBlock(image::kSelcallIdentTableAddr, aligned.data(), false, static_cast<int32_t>(aligned.size()));

  // Eleven characters and a terminator, so the text always ends inside its field.
  uint8_t text[image::kFleetStartupStringSize] = {};
  if (M(kStartupTextAt) == 0) {
    std::copy_n(kDefaultStartupText, kStartupTextSize, text);
  } else {
    for (uint32_t k = 0; k < kStartupTextSize; ++k) text[k] = M(kStartupTextAt + k);
  }
  image_.WriteBlock(image::kSelcallIdentTableAddr + 4, text, false, sizeof text);
  image_.WriteBlock(image::kFleetStartupStringAddr, text, false, sizeof text);
}

bool TcfgImport::WriteTables(std::string& report) {
  zones_->WriteToImage(image_);
  if (channels_->WriteToImage(image_, database_) != 1) {
    report += kMemImportChannelsFailedText;
    return false;
  }
  // The radio finds a zone's channels through the zone maps and scans the
  // channel records up to the count of the directory: both must cover every
  // record, the UHF CB channels at 800..879 included.
  channels_->WriteZoneChannelMaps(image_);
  int recordsInUse = 0;
  for (int i = 0; i < channels_->Count(); ++i) {
    uint16_t id = 0;
    if (image::ChData::HasZone(channels_->GetType(i, id))) recordsInUse = i + 1;
  }
  image::WriteTableDirectory(image_, static_cast<uint16_t>(recordsInUse),
                             static_cast<uint16_t>(image::CountEnabledZones(*zones_)), false);
  return true;
}
