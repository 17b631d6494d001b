// The memory file of an older radio imported into a new configuration.

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "formats/MemImport.h"
#include "image/DefaultConfig.h"
#include "image/EEPROM.h"
#include "image/ImageLayout.h"
#include "msm/MsmDatabase.h"

namespace {
constexpr const char* kTarget = "mem_import";

struct Base {
  std::vector<uint8_t> image;
  msm::TES_MSMDatabase database;
};

// A new configuration from the built-in defaults, made once: a UHF radio
// whose import also makes the UHF CB channels.
const Base& BaseConfiguration() {
  static const Base kBase = [] {
    Base made;
    image::EEPROM image(image::ImageSize);
    image::BuildDefaultImage(image, 0x3900, 0xE0, 0);
    made.image.resize(image::ImageSize);
    image.ReadBlock(0, made.image.data(), false, image::ImageSize);
    msm::LoadDefaultDatabase(made.database);
    return made;
  }();
  return kBase;
}

bool WorkingBankIs(const image::EEPROM& image, const std::vector<uint8_t>& expected) {
  static std::vector<uint8_t> bytes(image::ImageSize);
  image.ReadBlock(0, bytes.data(), false, image::ImageSize);
  return bytes == expected;
}

bool DatabaseBuilds(const msm::TES_MSMDatabase& database) {
  std::vector<uint8_t> bytes(database.ImageSizeOf(true));
  size_t length = 0;
  std::string error;
  return database.BuildImage(bytes, length, true, error) && length == bytes.size();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::ScratchFile input;
  fuzz::QuietDialogs::Install();

  const Base& base = BaseConfiguration();
  // Made once and reset per input: the import's own work is large enough.
  static image::EEPROM image(image::ImageSize);
  image.SetImage(base.image.data(), image::ImageSize, false);
  static msm::TES_MSMDatabase database;
  database = base.database;
  // Every band, chosen by the file so that one input keeps its band.
  const uint8_t band = static_cast<uint8_t>(1 + (size > 0 ? data[size - 1] % 3 : 0));

  std::string report;
  TcfgImport import(image, database, band);
  const bool imported = import.Import(input.Write(data, size), report);
  if (!imported) {
    fuzz::Require(!report.empty(), kTarget, "a refused import without a reason");
    fuzz::Require(WorkingBankIs(image, base.image), kTarget, "a refused import changed the image");
    fuzz::Require(database.Table0Items == base.database.Table0Items &&
                      database.Table0SchemaItems == base.database.Table0SchemaItems,
                  kTarget, "a refused import changed the MSM database");
    return 0;
  }
  fuzz::Require(size == 2048 || size == 8192, kTarget,
                "a file of " + std::to_string(size) + " bytes was imported as a memory file");
  // The database image must still build: an import that leaves it unwritable
  // would cost the user the next write to the radio.
  fuzz::Require(DatabaseBuilds(database), kTarget, "the MSM database no longer builds after an import");
  return 0;
}
