#pragma once
// A radio's identity: model, power, band, option modules and EEPROM format,
// decoded from the product id (image word 0), the type byte (image byte 950)
// and the options byte (image byte 952). One record describes the radio the
// loaded configuration is for, another the radio last identified on the
// cable. The free functions turn the type byte into the texts the windows
// show and pick the radio link rate for a requested PC rate.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// One known radio model. Flags bit 0 marks a P25 model.
struct TRadioModelEntry {
  uint16_t productId;
  uint8_t flags;
  std::string_view name;         // at most 6 characters
  std::string_view description;  // at most 99 characters
};

inline constexpr uint8_t kRadioModelP25Flag = 0x01;

// Index 0 stands for "no known model".
inline constexpr std::array<TRadioModelEntry, 5> RadioModelTable = {{
    {0x00FF, 0, "", "-"},
    {0x3900, 1, "KT70", "P25 digital radio (25W)"},
    {0x3900, 0, "KT30", "Commercial radio (25W)"},
    {0x3700, 1, "KT70", "P25 digital radio (5W)"},
    {0x3700, 0, "KT20", "Commercial radio (5W)"},
}};

// The PC rates that stand for a faster radio link: the serial adapters of
// the PC offer the standard rates, the radio runs its link slightly faster.
struct TLinkRatePair {
  uint32_t requestedRate;
  uint32_t linkRate;
};
inline constexpr std::array<TLinkRatePair, 2> LinkRateTable = {{
    {115200, 125000},
    {230400, 250000},
}};

// Option bits of the options byte.
inline constexpr uint8_t kRadioOptionMsm = 0x01;
inline constexpr uint8_t kRadioOptionBluetooth = 0x04;
inline constexpr uint8_t kRadioOptionWifi = 0x08;

// Type byte: bit 7 set for a 25 W radio, bits 5 and 6 the band.
inline constexpr uint8_t kRadioType25WattBit = 0x80;
inline constexpr uint8_t kRadioTypeBandMask = 0x60;
inline constexpr uint8_t kRadioTypeDecodeMask = 0xE0;

// Before this configuration format the options byte held no options; such
// radios count as having every option.
inline constexpr uint8_t kFirstFormatWithOptions = 5;
inline constexpr size_t kRadioSerialTextMax = 20;

inline constexpr std::string_view kUnknownRadioTypeText = "Unknown Type";
inline constexpr std::string_view kUnknownRadioModelText = "Unknown Model";

// Band text of the type byte ("25W, UHF 450-520MHz", ... or "Unknown Type").
std::string RadioBandText(uint8_t type);
// Model name of the type byte: KT20 or KT30 by power, KT70 when the options
// say an MSM is fitted; "Unknown Model" for a type without a known band.
std::string RadioModelName(uint8_t type, uint8_t options);
// Index of the first model-table entry with the product id whose P25 flag
// equals options bit 0; 0 when there is none.
uint16_t FindRadioModel(uint16_t productId, uint8_t options);
// As FindRadioModel, with every option assumed for formats that stored none
// (0xFF and below 5).
uint16_t FindRadioModelForFormat(uint16_t productId, uint8_t options, uint8_t format);
// Band number of a type byte or band bits: 1 VHF 136-174, 2 UHF 403-480,
// 3 UHF 450-520, 0 none.
int BandIndex(uint8_t typeOrBandBits);
// The radio link rate paired with a requested PC rate; 0 for any other rate.
uint32_t LinkRateForBaud(uint32_t requestedRate);

class TradioInfo {
 public:
  // Model index 0, product id 0x3900, type 0xE0, options 0xFF, no serial text.
  TradioInfo() = default;

  // Stores the identity and looks the model up; empties the serial text.
  // Answers the model index.
  uint16_t Set(uint16_t productId, uint8_t type, uint8_t options);
  // Stores the format first; formats that stored no options count as having
  // every option.
  uint16_t SetWithFormat(uint16_t productId, uint8_t type, uint8_t options, uint8_t format);
  uint16_t SetAll(uint16_t productId, uint8_t type, uint8_t options, uint8_t format, const std::string& serialText);
  // Keeps at most 20 characters.
  void SetSerialText(const std::string& text);

  // The model-table entry of the index (entry 0 for an index out of range).
  const TRadioModelEntry& GetModelEntry() const;
  uint16_t GetModelIndex() const { return modelIndex_; }
  uint16_t GetProductId() const { return productId_; }
  std::string GetSerialText() const { return serialText_; }
  uint8_t GetType() const { return type_; }
  uint8_t GetOptions() const { return options_; }
  uint8_t GetFormat() const { return format_; }

  std::string GetModelName() const { return RadioModelName(type_, options_); }
  std::string GetBandText() const { return RadioBandText(type_); }
  bool HasMsm() const { return (options_ & kRadioOptionMsm) != 0; }
  bool HasBluetooth() const { return (options_ & kRadioOptionBluetooth) != 0; }
  bool HasWifi() const { return (options_ & kRadioOptionWifi) != 0; }
  int GetPowerWatts() const { return (type_ & kRadioType25WattBit) ? 25 : 5; }
  uint8_t GetBandBits() const { return type_ & kRadioTypeBandMask; }

 private:
  uint16_t modelIndex_ = 0;
  std::string serialText_;
  uint16_t productId_ = 0x3900;
  uint8_t type_ = 0xE0;
  uint8_t options_ = 0xFF;
  uint8_t format_ = 0;
};
