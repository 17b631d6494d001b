// A firmware release (*.zeb) loaded as KT70Flash loads it.

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "flashupdate/FirmwareContainer.h"
#include "flashupdate/FlashMem.h"
#include "image/ZycFile.h"

namespace {
constexpr const char* kTarget = "firmware_container";
using namespace flashupdate;

// Drops every message and error, so a load writes nothing out while fuzzing.
class QuietLog : public UpdateLog {
 public:
  void Log(const std::string&) override {}
  void ReportError(const std::string&) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One file, kept across runs, is rewritten with each input so the loader reads it from disk as
  // KT70Flash would.
  static fuzz::ScratchFile input;
  fuzz::QuietDialogs::Install();

  // What an earlier release left behind.
  FirmwareImages images;
  images.msmImage = {0x11, 0x22, 0x33};
  images.fileDsPicVersion = "dsPIC 1.0";
  images.fileMsmVersion = "MSM 1.0";
  // A copy taken before the load, to show later what an unreadable file must leave untouched.
  const FirmwareImages before = images;

  FirmwareLoadOptions options;
  // The input reaches the loader as the file named on the command line.
  options.cmdLineFile = input.Write(data, size);
  image::TZYCFile file;
  // Made once: the memory is large, and a load erases all of it first.
  static FlashMem& memory = []() -> FlashMem& {
    static FlashMem made;
    made.SetMemoryMap(kKt70DspicMemoryMap);
    return made;
  }();
  QuietLog log;
  // Its result is not checked; the checks below judge the load against a second, separate parse of
  // the same bytes.
  LoadFirmwareFile(file, memory, options, log, images);

  image::TZYCFile parsed;
  uint64_t errorOffset = 0;
  const bool readable =
      parsed.ParseFileImage(std::vector<uint8_t>(data, data + size), errorOffset) == image::kZycSuccess;
  if (!readable) {
    // An unreadable file must leave both images not valid and keep the earlier MSM image and both
    // version texts.
    fuzz::Require(!images.dsPicImageValid && !images.msmImageValid, kTarget, "an unreadable file gave an image");
    fuzz::Require(images.msmImage == before.msmImage && images.fileDsPicVersion == before.fileDsPicVersion &&
                      images.fileMsmVersion == before.fileMsmVersion,
                  kTarget, "an unreadable file changed what the earlier release left");
    return 0;
  }

  if (!images.msmImageValid) {
    fuzz::Require(images.msmImage == before.msmImage, kTarget,
                  "an MSM image that was not taken replaced the earlier one");
  } else {
    // The image is the section after its header, and an image holds bytes.
    uint64_t length = 0;
    // If the section is missing, length stays 0, the section is empty and the size check below
    // fails.
    parsed.GetSectionLength(kZebSectionMsmImage, length);
    std::vector<uint8_t> section(static_cast<size_t>(length));
    parsed.GetSection(kZebSectionMsmImage, length, section.data());
    fuzz::Require(section.size() > kMsmImageHeaderBytes, kTarget, "an MSM section without image bytes was taken");
    // The image is the section minus its header: a section of kMsmImageHeaderBytes + 3 bytes gives
    // a 3-byte image, with msmImageLength 3.
    fuzz::Require(images.msmImage == std::vector<uint8_t>(section.begin() + kMsmImageHeaderBytes, section.end()) &&
                      images.msmImageLength == images.msmImage.size(),
                  kTarget, "the MSM image is not the section's");
  }

  if (images.dsPicImageValid) {
    uint64_t length = 0;
    parsed.GetSectionLength(kZebSectionDsPicImage, length);
    std::vector<uint8_t> section(static_cast<size_t>(length));
    parsed.GetSection(kZebSectionDsPicImage, length, section.data());
    // The section's CRC and a single byte are no controller image.
    fuzz::Require(section.size() > 3, kTarget,
                  "a dsPIC section of " + std::to_string(section.size()) + " bytes was taken");
    // The CRC is the first two bytes, low byte first: a section starting 0x34 0x12 gives 0x1234.
    fuzz::Require(images.dsPicImageCrc == static_cast<uint16_t>(section[0] | section[1] << 8), kTarget,
                  "the image CRC is not the section's");
    // The rest of the section must sit in memory from address 0, so section byte i is memory byte
    // i - 2.
    for (size_t i = 2; i < section.size(); ++i) {
      uint8_t value = 0;
      fuzz::Require(memory.ReadByte(static_cast<uint32_t>(i - 2), value) && value == section[i], kTarget,
                    "the memory image does not hold byte " + std::to_string(i - 2) + " of the section");
    }
  }
  return 0;
}
