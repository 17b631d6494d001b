/*
 * Reads the radio's calibration and identity blocks into a local copy, then writes that copy, or
 * only the calibration area inside it, into one bank of an EEbuffer image. A full Read must
 * succeed first: until then the copy and serial methods do nothing, or return empty or false.
 * CopyAreaTo, SerialText and IsSerialOf all find each address through ByteAt.
 */
#include "link/CalibrationArea.h"

#include "image/EEbuffer.h"
#include "image/ImageLayout.h"
#include "link/Radio.h"
#include "link/RadioSession.h"

namespace radiolink {

// ReadBlock16 fills one kBlockBytes array per call, so the two sizes must agree.
static_assert(CalibrationArea::kBlockBytes == TRadio::kBlock16Bytes);

bool CalibrationArea::Read(TRadio& radio) {
  read_ = false;
  // Blocks land in a local array first, so blocks_ changes only once all eight were answered.
  std::array<std::array<uint8_t, kBlockBytes>, kBlocks.size()> blocks{};
  for (size_t i = 0; i < kBlocks.size(); ++i) {
    if (!radio.ReadBlock16(kBlocks[i], blocks[i])) return false;
  }
  blocks_ = blocks;
  read_ = true;
  return true;
}

void CalibrationArea::CopyTo(image::EEbuffer& image, bool bank) const {
  if (!read_) return;
  for (size_t i = 0; i < kBlocks.size(); ++i) {
    image.WriteBlock(kBlocks[i], blocks_[i].data(), bank, static_cast<int32_t>(kBlockBytes));
  }
}

void CalibrationArea::CopyAreaTo(image::EEbuffer& image, bool bank) const {
  if (!read_) return;
  for (int32_t a = image::kCalibrationAreaLowStart; a <= image::kCalibrationAreaLowEnd; ++a) {
    image.WriteByte(a, ByteAt(a), bank);
  }
  for (int32_t a = image::kCalibrationAreaHighStart; a <= image::kCalibrationAreaHighEnd; ++a) {
    image.WriteByte(a, ByteAt(a), bank);
  }
}

uint8_t CalibrationArea::ByteAt(int32_t address) const {
  for (size_t i = 0; i < kBlocks.size(); ++i) {
    const int32_t offset = address - kBlocks[i];
    if (offset >= 0 && offset < static_cast<int32_t>(kBlockBytes)) return blocks_[i][static_cast<size_t>(offset)];
  }
  // Addresses outside every block read as 0xFF.
  return 0xFF;
}

std::string CalibrationArea::SerialText() const {
  if (!read_) return {};
  std::array<uint8_t, image::kRadioSerialNumberSize> serial{};
  for (size_t i = 0; i < serial.size(); ++i)
    serial[i] = ByteAt(image::kRadioSerialNumberAddr + static_cast<int32_t>(i));
  return SerialNumberText(serial.data(), serial.size());
}

bool CalibrationArea::IsSerialOf(const image::EEbuffer& image, bool bank) const {
  const std::string own = SerialText();
  if (own.empty()) return false;
  std::array<uint8_t, image::kRadioSerialNumberSize> serial{};
  image.ReadBlock(image::kRadioSerialNumberAddr, serial.data(), bank, static_cast<int32_t>(serial.size()));
  return SerialNumberText(serial.data(), serial.size()) == own;
}

}  // namespace radiolink
