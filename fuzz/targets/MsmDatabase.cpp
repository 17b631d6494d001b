// The byte image of the MSM parameter database, as a radio sends it.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "msm/MsmDatabase.h"

namespace {
constexpr const char* kTarget = "msm_database";

bool Build(const msm::TES_MSMDatabase& database, std::vector<uint8_t>& image) {
  image.assign(database.ImageSizeOf(true), 0);
  size_t length = 0;
  std::string error;
  const bool built = database.BuildImage(image, length, true, error);
  return built && length == image.size();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  msm::TES_MSMDatabase database;
  uint32_t itemCount = 0;
  const int result = database.ParseImage(std::span<const uint8_t>(data, size), itemCount);
  fuzz::Require(itemCount == database.Table0Items.size(), kTarget, "the item count disagrees with the items");
  if (result != msm::kMsmParseOk || database.Table0Items.empty()) return 0;

  for (const auto& item : database.Table0Items) {
    size_t fields = 0;
    for (const auto& subItem : item.SubItems()) fields += subItem.FieldCount();
    fuzz::Require(fields == item.FieldTotal(), kTarget, "an item's field total disagrees with its fields");
  }

  // What was taken must be written back, and read again as the same items:
  // the program sends the database it received to the radio.
  std::vector<uint8_t> image;
  fuzz::Require(Build(database, image), kTarget, "an accepted database cannot be written");
  msm::TES_MSMDatabase reread;
  fuzz::Require(reread.ParseImage(image, itemCount) == msm::kMsmParseOk, kTarget, "the written image is refused");
  fuzz::Require(reread.Table0Items == database.Table0Items, kTarget, "the written image holds other items");
  std::vector<uint8_t> again;
  fuzz::Require(Build(reread, again) && again == image, kTarget, "writing the read-back database gives other bytes");
  return 0;
}
