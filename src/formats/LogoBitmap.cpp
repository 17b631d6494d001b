#include "formats/LogoBitmap.h"

#include <cstring>
#include <vector>

#include "platform/InputFile.h"

namespace formats {

namespace {

// What a header field must hold to be accepted.
struct BmpHeaderRule {
  size_t offset;
  size_t width;  // bytes, little-endian
  enum { kEqual, kAtLeast } check;
  uint32_t value;
};

// Only the layout the logo converter understands. Width and height must be
// exact: a wider picture has longer rows and would come out sheared, a
// negative (top-down) height would come out upside down.
constexpr uint32_t kSignatureBM = 'B' | ('M' << 8);
constexpr BmpHeaderRule kBmpHeaderRules[] = {
    {0, 2, BmpHeaderRule::kEqual, kSignatureBM},      // signature
    {2, 4, BmpHeaderRule::kAtLeast, kBmpFileBytes},   // file size
    {10, 4, BmpHeaderRule::kEqual, kBmpHeaderBytes},  // pixel data offset
    {14, 4, BmpHeaderRule::kEqual, 40},               // information header size
    {18, 4, BmpHeaderRule::kEqual, kLogoWidth},       // width
    {22, 4, BmpHeaderRule::kEqual, kLogoHeight},      // height, bottom-up
    {26, 2, BmpHeaderRule::kEqual, 1},                // planes
    {28, 2, BmpHeaderRule::kEqual, 1},                // bits per pixel
    {30, 4, BmpHeaderRule::kEqual, 0},                // compression: none
    {34, 4, BmpHeaderRule::kAtLeast, kLogoBytes},     // image size
};

uint32_t ReadLittleEndian(std::span<const uint8_t, kBmpHeaderBytes> header, size_t offset, size_t width) {
  uint32_t value = 0;
  for (size_t i = width; i-- > 0;) value = (value << 8) | header[offset + i];
  return value;
}

// Each nibble with its bit order reversed.
constexpr uint8_t kReversedNibble[16] = {0x0, 0x8, 0x4, 0xC, 0x2, 0xA, 0x6, 0xE,
                                         0x1, 0x9, 0x5, 0xD, 0x3, 0xB, 0x7, 0xF};

// The two palette entries: blue, green, red and a spare byte each.
constexpr size_t kPaletteAt = 54;

// A palette colour's brightness as the eye weighs red, green and blue.
unsigned Brightness(const uint8_t* bgr) { return 114u * bgr[0] + 587u * bgr[1] + 299u * bgr[2]; }

const char kCantOpenText[] = "Can't open, file may be open in another program";
const char kFileEmptyText[] = "File is empty";
const char kBadFileTypeText[] = "Internal error: bad file type";

}  // namespace

bool TBMPobj::IsSupportedHeader(std::span<const uint8_t, kBmpHeaderBytes> header) const {
  for (const BmpHeaderRule& rule : kBmpHeaderRules) {
    uint32_t value = ReadLittleEndian(header, rule.offset, rule.width);
    bool ok = rule.check == BmpHeaderRule::kEqual ? value == rule.value : value >= rule.value;
    if (!ok) return false;
  }
  return true;
}

int TBMPobj::ReadFile(const std::string& path, std::span<uint8_t, kLogoBytes> pixels) {
  errorText_.clear();
  platform::InputFile file;
  // Only the first 1086 bytes matter; a longer file is read no further.
  std::vector<uint8_t> content;
  if (!file.Open(path) || !file.ReadStart(kBmpFileBytes, content)) {
    errorText_ = kCantOpenText + file.ReasonLine();
    return kBmpCantOpen;
  }
  if (content.empty()) {
    errorText_ = kFileEmptyText;
    return kBmpFileEmpty;
  }
  if (content.size() < kBmpFileBytes ||
      !IsSupportedHeader(std::span<const uint8_t, kBmpHeaderBytes>(content.data(), kBmpHeaderBytes))) {
    errorText_ = kBadFileTypeText;
    return kBmpBadFileType;
  }
  std::memcpy(pixels.data(), content.data() + kBmpHeaderBytes, kLogoBytes);
  // Painting programs write either colour first. Index 0 is taken as the
  // dark one, so a palette that puts the light colour first has its pixels
  // turned round; otherwise the logo would come out as its own negative.
  if (Brightness(content.data() + kPaletteAt + 4) < Brightness(content.data() + kPaletteAt)) {
    for (uint8_t& b : pixels) b = static_cast<uint8_t>(~b);
  }
  return kBmpOk;
}

int TBMPobj::ConvertToLogo(std::span<const uint8_t, kLogoBytes> pixels, std::span<uint8_t, kLogoBytes> logo) const {
  uint8_t copy[kLogoBytes];  // rows swap places, so work from a copy
  std::memcpy(copy, pixels.data(), kLogoBytes);
  for (size_t row = 0; row < kLogoHeight; ++row) {
    const uint8_t* source = &copy[(kLogoHeight - 1 - row) * kLogoRowBytes];
    uint8_t* target = &logo[row * kLogoRowBytes];
    for (size_t j = 0; j < kLogoRowBytes; ++j) {
      uint8_t b = static_cast<uint8_t>(~source[j]);
      target[j] = static_cast<uint8_t>((kReversedNibble[b & 0x0F] << 4) | kReversedNibble[b >> 4]);
    }
  }
  return kLogoHeight + 1;
}

}  // namespace formats
