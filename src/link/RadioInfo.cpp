#include "link/RadioInfo.h"

#include <algorithm>
#include <optional>

#include "image/ImageLayout.h"

namespace {

// How the top three bits of the type byte decode. The model name comes from
// the power: 5 W radios are KT20, 25 W radios KT30, either KT70 with an MSM.
struct TypeDecoding {
  uint8_t typeBits;        // type AND 0xE0
  size_t bandTextIndex;    // into RadioTypeTextTable
  size_t plainModelIndex;  // into ModelNameTable
};

constexpr size_t kModelKT20 = 0;
constexpr size_t kModelKT30 = 1;
constexpr size_t kModelKT70 = 2;

constexpr std::array<TypeDecoding, 5> kTypeDecodingTable = {{
    {0x40, 4, kModelKT20},  // 5W, UHF 403-480MHz
    {0x60, 3, kModelKT20},  // 5W, UHF 450-520MHz
    {0xA0, 2, kModelKT30},  // 25W, VHF 136-174MHz
    {0xC0, 1, kModelKT30},  // 25W, UHF 403-480MHz
    {0xE0, 0, kModelKT30},  // 25W, UHF 450-520MHz
}};

std::optional<TypeDecoding> DecodeType(uint8_t type) {
  for (const TypeDecoding& row : kTypeDecodingTable) {
    if (row.typeBits == (type & kRadioTypeDecodeMask)) return row;
  }
  return std::nullopt;
}

bool FormatStoresNoOptions(uint8_t format) { return format == 0xFF || format < kFirstFormatWithOptions; }

}  // namespace

std::string RadioBandText(uint8_t type) {
  const auto row = DecodeType(type);
  return std::string(row ? image::RadioTypeTextTable[row->bandTextIndex] : kUnknownRadioTypeText);
}

std::string RadioModelName(uint8_t type, uint8_t options) {
  const auto row = DecodeType(type);
  if (!row) return std::string(kUnknownRadioModelText);
  return std::string(image::ModelNameTable[(options & kRadioOptionMsm) ? kModelKT70 : row->plainModelIndex]);
}

uint16_t FindRadioModel(uint16_t productId, uint8_t options) {
  for (size_t i = 0; i < RadioModelTable.size(); ++i) {
    const TRadioModelEntry& entry = RadioModelTable[i];
    if (entry.productId == productId && (entry.flags & kRadioModelP25Flag) == (options & kRadioOptionMsm)) {
      return static_cast<uint16_t>(i);
    }
  }
  return 0;
}

uint16_t FindRadioModelForFormat(uint16_t productId, uint8_t options, uint8_t format) {
  return FindRadioModel(productId, FormatStoresNoOptions(format) ? 0xFF : options);
}

int BandIndex(uint8_t typeOrBandBits) { return (typeOrBandBits >> 5) & 3; }

uint32_t LinkRateForBaud(uint32_t requestedRate) {
  for (const TLinkRatePair& pair : LinkRateTable) {
    if (pair.requestedRate == requestedRate) return pair.linkRate;
  }
  return 0;
}

uint16_t TradioInfo::Set(uint16_t productId, uint8_t type, uint8_t options) {
  productId_ = productId;
  type_ = type;
  options_ = options;
  modelIndex_ = FindRadioModel(productId, options);
  serialText_.clear();
  return modelIndex_;
}

uint16_t TradioInfo::SetWithFormat(uint16_t productId, uint8_t type, uint8_t options, uint8_t format) {
  format_ = format;
  if (FormatStoresNoOptions(format)) options = 0xFF;
  return Set(productId, type, options);
}

uint16_t TradioInfo::SetAll(uint16_t productId, uint8_t type, uint8_t options, uint8_t format,
                            const std::string& serialText) {
  const uint16_t index = SetWithFormat(productId, type, options, format);
  SetSerialText(serialText);
  return index;
}

void TradioInfo::SetSerialText(const std::string& text) {
  // The text is a C string in the radio's records: it ends at a 0 byte.
  serialText_ = text.substr(0, std::min(text.find('\0'), kRadioSerialTextMax));
}

const TRadioModelEntry& TradioInfo::GetModelEntry() const {
  return RadioModelTable[modelIndex_ < RadioModelTable.size() ? modelIndex_ : 0];
}
