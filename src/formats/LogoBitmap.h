#pragma once
// The radio's custom start-up logo from a monochrome BMP file. The radio
// shows 128 x 64 pixels, stored as 64 rows of 16 bytes, top row first, the
// leftmost pixel of each byte in its least significant bit, a lit pixel 1.
// A 1-bit BMP stores its rows bottom-up, the leftmost pixel in the most
// significant bit; the reader hands its pixels on with 0 for the dark colour,
// whichever colour the file's palette puts first.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace formats {

inline constexpr uint16_t kLogoWidth = 128;
inline constexpr uint16_t kLogoHeight = 64;
inline constexpr size_t kLogoRowBytes = kLogoWidth / 8;
inline constexpr size_t kLogoBytes = kLogoRowBytes * kLogoHeight;  // 1024

// File header, 40-byte information header and a two-entry palette.
inline constexpr size_t kBmpHeaderBytes = 62;
inline constexpr size_t kBmpFileBytes = kBmpHeaderBytes + kLogoBytes;  // 1086

enum BmpResult : int {
  kBmpOk = 0,
  kBmpCantOpen = 3,
  kBmpFileEmpty = 4,
  kBmpBadFileType = 6,
};

class TBMPobj {
 public:
  TBMPobj() = default;

  // True for a 128 x 64, bottom-up, uncompressed 1-bit BMP whose pixels
  // follow the two palette entries.
  bool IsSupportedHeader(std::span<const uint8_t, kBmpHeaderBytes> header) const;

  // Fills `pixels` with the file's 1024 pixel bytes (kBmpOk), inverted when
  // the palette's first colour is the lighter one, so that a 0 bit is always
  // dark; on failure sets the error text and leaves `pixels` untouched.
  int ReadFile(const std::string& path, std::span<uint8_t, kLogoBytes> pixels);
  const std::string& GetErrorText() const { return errorText_; }

  // BMP pixel rows to logo rows: the rows in reverse order, every byte
  // inverted and its bit order reversed. The conversion is its own inverse,
  // so it also turns the stored logo back into BMP rows for display. The two
  // buffers may be the same. Returns 65, which callers ignore.
  int ConvertToLogo(std::span<const uint8_t, kLogoBytes> pixels, std::span<uint8_t, kLogoBytes> logo) const;

 private:
  std::string errorText_;
};

}  // namespace formats
