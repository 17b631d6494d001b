#pragma once
// A configuration document over its own image and MSM databases, with the
// hooks recorded, a scripted dialog layer and a temporary folder; helpers
// that write configuration files section by section.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ConfigBuilder.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "image/EEPROM.h"
#include "image/ImageLayout.h"
#include "image/ZycFile.h"
#include "msm/MsmDatabase.h"
#include "shell/ConfigDocument.h"
#include "shell/ConfigMigration.h"

namespace config_test {

using Section = std::pair<uint32_t, std::vector<uint8_t>>;
using testing_support::ReadByteVector;
using testing_support::WriteBytes;

inline std::vector<uint8_t> Bank(const image::EEbuffer& image, bool bank) {
  std::vector<uint8_t> bytes(static_cast<size_t>(image.Size()));
  image.ReadBlock(0, bytes.data(), bank, image.Size());
  return bytes;
}

inline std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A 128 KB image of a KT30 in the current format, with a recognisable
// pattern in the user storage and beyond the channel table.
inline testing_support::ConfigBuilder Kt30Config(uint8_t pattern = 0x5A) {
  testing_support::ConfigBuilder config;
  config.Radio(0x3900, 0xE0, 0x00).FormatVersion().UserStoragePattern(pattern).Byte(0x1F000, pattern);
  return config;
}
inline std::vector<uint8_t> Kt30Image(uint8_t pattern = 0x5A) { return Kt30Config(pattern).Bytes(); }

// What a file's image becomes in the working image once read: brought to the
// current versions.
inline std::vector<uint8_t> Upgraded(const std::vector<uint8_t>& bytes) {
  image::EEbuffer image(image::ImageSize);
  image.SetImage(bytes.data(), static_cast<int32_t>(bytes.size()), false);
  std::string log;
  shell::UpgradeConfigVersions(image, log, bytes[image::kConfigFormatVersionAddr]);
  return Bank(image, false);
}

inline std::vector<uint8_t> DatabaseImage(const msm::TES_MSMDatabase& database) {
  std::vector<uint8_t> bytes(database.ImageSizeOf(false), 0);
  size_t length = 0;
  std::string error;
  database.BuildImage(bytes, length, false, error);
  bytes.resize(length);
  return bytes;
}

inline std::vector<uint8_t> DefaultDatabaseImage() {
  msm::TES_MSMDatabase database;
  msm::LoadDefaultDatabase(database);
  return DatabaseImage(database);
}

inline void WriteContainer(const std::string& path, const std::vector<Section>& sections) {
  image::TZYCFile file;
  for (const auto& [id, data] : sections) file.SetSection(id, data.size(), data.data());
  uint64_t written = 0;
  ASSERT_EQ(file.WriteFile(path, written), image::kZycSuccess);
}

inline std::vector<Section> ReadSections(const std::string& path) {
  image::TZYCFile file;
  uint64_t length = 0, offset = 0;
  uint32_t date = 0;
  EXPECT_EQ(file.ReadFile(path, length, offset, date), image::kZycSuccess) << path;
  std::vector<Section> sections;
  for (const image::TZYCSectStruct& s : file.Sections()) sections.emplace_back(s.id, s.data);
  return sections;
}

inline std::vector<uint32_t> SectionIds(const std::vector<Section>& sections) {
  std::vector<uint32_t> ids;
  for (const auto& s : sections) ids.push_back(s.first);
  return ids;
}

class ConfigDocumentTest : public testing::Test {
 protected:
  ConfigDocumentTest() : image_(image::ImageSize), document_(image_, working_, received_) {
    msm::LoadDefaultDatabase(working_);
    document_.hooks.setDataState = [this](shell::DataEvent event) {
      events_.push_back("state " + std::to_string(static_cast<int>(event)));
    };
    document_.hooks.updateModelCaption = [this] { events_.push_back("caption"); };
  }

  // Everything a refused read or a failed save must leave as it was.
  struct Snapshot {
    std::vector<uint8_t> working;
    std::vector<uint8_t> database;
    std::string fileName;
    std::string header;
    bool lastReadOk;
    std::vector<uint32_t> sectionIds;
    size_t events;
  };
  Snapshot Take() const {
    std::vector<uint32_t> ids;
    for (const auto& s : document_.ConfigFile().Sections()) ids.push_back(s.id);
    return {Bank(image_, false),    DatabaseImage(working_),    document_.CurrentFileName(),
            document_.FileHeader(), document_.LastFileReadOk(), ids,
            events_.size()};
  }
  void ExpectUnchanged(const Snapshot& before) const { ExpectUnchangedBut(before, before.lastReadOk); }
  // A refused read keeps the configuration but says the last read failed.
  void ExpectUnchangedAfterFailedRead(const Snapshot& before) const { ExpectUnchangedBut(before, false); }
  void ExpectUnchangedBut(const Snapshot& before, bool lastReadOk) const {
    const Snapshot now = Take();
    EXPECT_TRUE(now.working == before.working) << "working image changed";
    EXPECT_TRUE(now.database == before.database) << "MSM database changed";
    EXPECT_EQ(now.fileName, before.fileName);
    EXPECT_EQ(now.header, before.header);
    EXPECT_EQ(now.lastReadOk, lastReadOk);
    EXPECT_EQ(now.sectionIds, before.sectionIds);
    EXPECT_EQ(now.events, before.events) << "data state or caption raised";
  }

  // Loads a KT30 configuration with a file header and an extra section, so
  // that there is something to lose.
  void LoadStartingConfig() {
    const std::string path = dir_.File("start.zyc");
    WriteContainer(path,
                   {{0, Bytes("Start header")}, {1, Kt30Image(0x11)}, {9, {1, 2, 3}}, {2, DefaultDatabaseImage()}});
    std::string report;
    ASSERT_TRUE(document_.ReadConfigFile(path, report)) << report;
    events_.clear();
  }

  testing_support::TempDir dir_;
  image::EEPROM image_;
  msm::TES_MSMDatabase working_;
  msm::TES_MSMDatabase received_;
  shell::ConfigDocument document_;
  std::vector<std::string> events_;
};

}  // namespace config_test
