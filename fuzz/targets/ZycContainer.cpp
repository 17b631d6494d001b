// The container of configuration files and firmware releases, parsed from
// memory as the file reader parses what it read.

#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "image/ZycFile.h"

namespace {
constexpr const char* kTarget = "zyc_container";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);

  // A container that already holds sections, as a document does before the
  // user opens another file.
  image::TZYCFile file;
  const uint8_t earlier[] = {1, 2, 3};
  file.SetSection(image::kZycSectionEeprom, sizeof earlier, earlier);
  file.SetSection(image::kZycSectionMsmDatabase, 0, earlier);
  const std::vector<uint8_t> before = file.BuildFileImage();

  uint64_t errorOffset = 0;
  const image::TZYCError code = file.ParseFileImage(bytes, errorOffset);
  if (code != image::kZycSuccess) {
    fuzz::Require(file.BuildFileImage() == before, kTarget, "a refused file changed the sections");
    fuzz::Require(errorOffset <= size, kTarget, "the error offset lies beyond the file");
    return 0;
  }

  // Nothing in the format is optional, so the writer must give the very bytes back.
  fuzz::Require(file.BuildFileImage() == bytes, kTarget, "the writer does not reproduce an accepted file");
  for (const image::TZYCSectStruct& section : file.Sections()) {
    fuzz::Require(section.data.size() == section.length, kTarget, "a section's length disagrees with its data");
    uint64_t length = 0;
    fuzz::Require(file.GetSectionLength(section.id, length) == image::kZycSuccess, kTarget,
                  "a parsed section is not found");
  }
  return 0;
}
