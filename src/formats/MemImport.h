#pragma once
// Import of an older RB52x0/RB54x0 radio's memory file (*.mem) into a base
// configuration: the conventional and group channels, the selcall and DTMF
// contacts, the own selcall ident and start-up text, the radio options and
// settings, the programmable keys and, on UHF radios, the UHF CB channels
// overwrite what the base configuration holds.
//
// An import either completes or leaves the configuration exactly as it was:
// it works on the working image and the MSM database it is given and puts
// both back when a step fails. Prompts go through the dialog layer.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "image/ImageFwd.h"

namespace msm {
class TES_MSMDatabase;
}

namespace formats {

// Band numbers of the import: 1 VHF, 2 UHF 403-480 MHz, 3 UHF 450-520 MHz.
inline constexpr uint8_t kMemImportBandVhf = 1;
inline constexpr uint8_t kMemImportBandUhfLow = 2;
inline constexpr uint8_t kMemImportBandUhfHigh = 3;

// Results of TcfgImport::ConvertChannel.
inline constexpr int kChannelImported = 0;
inline constexpr int kChannelRejected = 1;  // a frequency out of the radio's band
inline constexpr int kChannelAbsent = 2;    // the record holds no channel

inline constexpr const char* kMemImportOpenFailedText = "Can't open file";
inline constexpr const char* kMemImportListsFailedText = "Unable to save list data";
inline constexpr const char* kMemImportChannelsFailedText = "Unable to save channel data - insufficient space";
inline constexpr const char* kMemImportOsGsWarning =
    "*** Warning: OS/GS toggle function in RB52x0 config, no equivalent function in KT70 series.\n\r";
inline constexpr const char* kMemImportSMeterWarning =
    "*** Warning: S-meter function in RB52x0 config, no equivalent function in KT70 series.\n\r";

}  // namespace formats

class TcfgImport {
 public:
  // The image (working bank) and the MSM database belong to the caller.
  // bandIndex: the base configuration's band (MemImportBand...).
  TcfgImport(image::EEPROM& image, msm::TES_MSMDatabase& database, uint8_t bandIndex);
  ~TcfgImport();
  TcfgImport(const TcfgImport&) = delete;
  TcfgImport& operator=(const TcfgImport&) = delete;

  // True when the file was imported into the working image; the report
  // collects what the user is told (on false: why it failed, and nothing of
  // the configuration has changed).
  bool Import(const std::string& path, std::string& report);

  // Converts one old channel record (8 bytes) into channel table record
  // `index`. Only valid while an import runs.
  int ConvertChannel(const uint8_t* record, int index, bool large, uint8_t band);

  // The band of a radio type's band bits: 0x20 VHF, 0x40 UHF 403-480 MHz,
  // anything else UHF 450-520 MHz.
  static uint8_t BandIndexFromBandBits(uint8_t bandBits);

  // ---- Value conversions ----
  // Letters and digits in upper case; space * + - . kept; anything else a space.
  static char FilterNameChar(uint8_t byte);
  // Old subtone code to this radio's code (0 none, 1..50 CTCSS, 51..154 DCS).
  static int MapSubtone(int code);
  // A VHF frequency word (up to 17 bits) in Hz.
  static uint32_t VhfWordToHz(uint32_t word);
  // Within the limits of band 1..3, limits included.
  static bool IsInBand(uint32_t hz, uint8_t band);
  // A group member value at position p of `count` values to a 1-based
  // channel number, 0 for none.
  static int MapGroupMember(int value, int position, int count, bool large);
  // The first `length` of the eight digits, right-aligned with leading zeros.
  static std::array<uint8_t, 4> AlignIdent(const uint8_t* identBytes, int length);
  // The ident length L every imported ident is aligned to: the high nibble
  // of the old length byte, 5 when that is 9 or more.
  static int SelcallIdentLength(uint8_t oldLengthByte);
  // The selcall ident format byte of this radio that goes with the idents
  // aligned to L: L in the high nibble, the old byte's low nibble kept.
  static uint8_t SelcallIdentFormat(uint8_t oldLengthByte);
  // 0..9 the digits, 10 '*', 11 '#', 12 'P', 13..15 '?'.
  static char DtmfNibbleChar(uint8_t nibble);
  // 254 for 0xFF, else the byte.
  static uint8_t MapSetting(uint8_t byte);
  // Values from 256 on give 255.
  static uint8_t ClampByte(uint32_t value);
  // A subtone setting of the old radio (0..50, without code 25) to a code.
  static int MapSubtoneSetting(int code);

  // The key-table entries old key 0..6 fills; the third entry of keys 2
  // and 3 only with withThirdEntry (M[79] bit 6).
  static std::vector<int> KeySlots(int oldKey, bool withThirdEntry);

  // ---- Readers of the loaded file ----
  std::string GetChannelName(int index, bool large) const;
  // False when the entry holds no ident (all 0xFF or all 0x00).
  bool GetSelcallEntry(int entry, bool large, std::array<uint8_t, 4>& identBytes, std::string& name) const;
  std::string GetDtmfDigits(int entry) const;
  bool IsCbScanChannel(int channel) const;
  bool IsCbQuietChannel(int channel) const;
  bool IsCbToneChannel(int channel) const;

 private:
  // Reads a file of a valid size into fileBytes_; false with the report set.
  bool LoadFile(const std::string& path, std::string& report);
  // Byte n of the file; bytes past the end read as erased memory (0xFF).
  uint8_t M(uint32_t n) const;
  bool MBit(uint32_t n, int bit) const { return (M(n) >> bit) & 1; }
  uint16_t MWord(uint32_t n) const { return static_cast<uint16_t>(M(n) | M(n + 1) << 8); }
  // The file is of the large layout.
  bool Large() const;
  // The UHF CB channels are made only on a UHF radio whose old configuration
  // enabled UHF CB.
  bool MakesUhfCbChannels() const;
  std::string NameChars(uint32_t at, uint32_t count) const;
  std::string LongNameEntry(uint32_t at) const;
  bool CbBitmapBit(uint32_t lowAt, uint32_t highAt, int channel) const;

  // The steps of an import, in order; false ends the import.
  void ImportChannels(std::string& report);
  void ImportGroup(const uint8_t* record, int index, bool large);
  void ImportContacts();
  void ImportRadioOptions();
  void ImportSettingsBytes();
  void ImportKeys(std::string& report);
  void ImportRemainingSettings();
  void ImportUhfCbChannels();
  bool WriteTables(std::string& report);
  std::string ChannelNameOrDefault(int index, bool large, const char* defaultFormat) const;
  // Hides the record the import just stored at index (block B of a small file).
  void HideImportedChannel(int index);

  image::EEPROM& image_;
  msm::TES_MSMDatabase& database_;
  uint8_t band_;
  std::vector<uint8_t> fileBytes_;
  std::unique_ptr<image::ZoneData> zones_;
  std::unique_ptr<image::ChData> channels_;
};
