// A raw memory dump of the radio (64 KB or 128 KB) loaded into the image
// buffer, as File/Open takes a file that is no container.

#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "image/EEbuffer.h"
#include "image/ImageLayout.h"

namespace {
constexpr const char* kTarget = "raw_image";
constexpr bool kTransfer = true;
constexpr bool kWorking = false;

// The large buffers are made once: a fresh 128 KB block per run costs more
// in page faults than everything the run checks.
const std::vector<uint8_t>& BankOf(const image::EEbuffer& image, bool bank, std::vector<uint8_t>& bytes) {
  bytes.resize(static_cast<size_t>(image.Size()));
  int32_t length = 0;
  image.GetImage(bytes.data(), length, bank);
  return bytes;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::ScratchFile input;
  static fuzz::ScratchFile output;
  static image::EEbuffer image(image::ImageSize);
  static std::vector<uint8_t> transferBefore, workingBefore, bank, expected;

  // The transfer bank holds an earlier load, the working bank an edited image.
  image.Fill(0x5A, kTransfer);
  image.Fill(0xFF, kWorking);
  image.WriteDword(0x100, 0x12345678u, kWorking);
  BankOf(image, kTransfer, transferBefore);
  BankOf(image, kWorking, workingBefore);

  const int32_t loaded = image.LoadFromFile(input.Write(data, size), kTransfer);
  fuzz::Require(BankOf(image, kWorking, bank) == workingBefore, kTarget, "a load changed the other bank");
  if (loaded < 0) {
    fuzz::Require(BankOf(image, kTransfer, bank) == transferBefore, kTarget, "a refused file changed the image");
    return 0;
  }

  fuzz::Require(size == static_cast<size_t>(image::kSmallImageSize) || size == static_cast<size_t>(image::ImageSize),
                kTarget, "a file of " + std::to_string(size) + " bytes was taken for a radio image");
  fuzz::Require(static_cast<size_t>(loaded) == size, kTarget, "an image was taken only in part");
  // The image of a 64 KB radio fills the first half; the rest stays erased.
  expected.assign(data, data + size);
  expected.resize(static_cast<size_t>(image::ImageSize), 0xFF);
  fuzz::Require(BankOf(image, kTransfer, bank) == expected, kTarget, "the image does not hold the file's bytes");

  fuzz::Require(image.SaveToFile(output.Path(), kTransfer) == image::ImageSize, kTarget,
                "the image could not be saved");
  fuzz::Require(fuzz::ReadBytes(output.Path()) == expected, kTarget, "the saved image differs from the loaded one");
  return 0;
}
