#pragma once
// The radio's calibration area and identity as the radio holds them: its
// factory alignment, radio type and options and serial number, read in the
// 16-byte blocks the radio answers (two at 0, six at 900). Align reads them
// into the configuration before it opens its window; Write Radio reads them
// before a write, so that a configuration that is not this radio's own sends
// the radio's bytes back instead of changing them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "image/ImageFwd.h"

class TRadio;

namespace radiolink {

class CalibrationArea {
 public:
  static constexpr size_t kBlockBytes = 16;
  // 0..31 and 900..995: the last block reaches one byte past the area.
  static constexpr std::array<uint16_t, 8> kBlocks = {0, 16, 900, 916, 932, 948, 964, 980};

  // Reads every block; false at the first the radio does not answer, and
  // then nothing read is kept.
  bool Read(TRadio& radio);

  // Every byte read, at its address, into `bank` of `image`.
  void CopyTo(image::EEbuffer& image, bool bank) const;
  // Only the bytes of the calibration area proper (0..31 and 900..994).
  void CopyAreaTo(image::EEbuffer& image, bool bank) const;

  // The radio's serial number, empty when it has none.
  std::string SerialText() const;
  // True when `bank` of `image` holds this radio's serial number; a blank
  // serial number (all 0xFF or all zero) matches nothing.
  bool IsSerialOf(const image::EEbuffer& image, bool bank) const;

 private:
  // The byte at `address`, which lies in one of the blocks.
  uint8_t ByteAt(int32_t address) const;

  std::array<std::array<uint8_t, kBlockBytes>, kBlocks.size()> blocks_{};
  bool read_ = false;
};

}  // namespace radiolink
