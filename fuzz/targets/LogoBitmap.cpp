// The monochrome BMP taken as the radio's start-up logo.

#include <algorithm>
#include <array>
#include <cstdint>

#include "FuzzSupport.h"
#include "formats/LogoBitmap.h"

namespace {
constexpr const char* kTarget = "logo_bitmap";
// The palette: blue, green, red and a spare byte for each of the two colours.
constexpr size_t kPaletteAt = 54;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::ScratchFile input;

  formats::TBMPobj bmp;
  std::array<uint8_t, formats::kLogoBytes> pixels;
  pixels.fill(0xA5);  // the logo shown before
  const auto before = pixels;

  const int result = bmp.ReadFile(input.Write(data, size), pixels);
  if (result != formats::kBmpOk) {
    fuzz::Require(pixels == before, kTarget, "a refused file changed the logo");
    fuzz::Require(!bmp.GetErrorText().empty(), kTarget, "a refusal without a message");
    return 0;
  }

  fuzz::Require(size >= formats::kBmpFileBytes, kTarget, "a file too short to hold the picture was taken");
  fuzz::Require(
      bmp.IsSupportedHeader(std::span<const uint8_t, formats::kBmpHeaderBytes>(data, formats::kBmpHeaderBytes)),
      kTarget, "a file of another layout was taken");
  // The pixels are the file's: bit 0 is the dark colour. A palette that
  // puts the lighter colour first (by the eye's weights, 0.299 red, 0.587
  // green, 0.114 blue) has every pixel turned round.
  const uint8_t* stored = data + formats::kBmpHeaderBytes;
  const auto brightness = [](const uint8_t* bgr) { return 0.114 * bgr[0] + 0.587 * bgr[1] + 0.299 * bgr[2]; };
  const uint8_t* palette = data + kPaletteAt;
  const bool lightFirst = brightness(palette + 4) < brightness(palette) - 1e-9;
  const bool asStored = std::equal(pixels.begin(), pixels.end(), stored);
  const bool inverted = std::equal(pixels.begin(), pixels.end(), stored,
                                   [](uint8_t p, uint8_t s) { return p == static_cast<uint8_t>(~s); });
  fuzz::Require(lightFirst ? inverted : asStored, kTarget,
                lightFirst ? "a palette with the light colour first does not turn the pixels round"
                           : "the logo does not hold the file's pixels as stored");

  // The conversion for the radio must be its own inverse, or the logo shown
  // from the radio's image is not the one taken.
  std::array<uint8_t, formats::kLogoBytes> logo{}, back{};
  bmp.ConvertToLogo(pixels, logo);
  bmp.ConvertToLogo(logo, back);
  fuzz::Require(back == pixels, kTarget, "converting the logo back does not give the picture");
  return 0;
}
