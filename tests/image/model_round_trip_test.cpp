// Image -> models -> image: a configuration read into the zone and channel
// models and written back unchanged gives the same bytes, and the same P25
// entries in the MSM parameter database.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "ChannelTestImage.h"
#include "image/ChData.h"
#include "image/EEbuffer.h"
#include "image/ImageLayout.h"
#include "image/P25ChannelFields.h"
#include "image/ZoneData.h"
#include "msm/MsmDatabase.h"

namespace {

// Copies length bytes starting at address from the image the reads in this file select with false.
std::vector<uint8_t> Area(const image::EEbuffer& image, int32_t address, int32_t length) {
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  image.ReadBlock(address, bytes.data(), false, length);
  return bytes;
}

// The parts of the image the zone and channel models own.
struct ModelAreas {
  // One byte vector per area: the zone table, the first channel run, the zone channel maps and the
  // second channel run, sized as the layout test sizes them.
  std::vector<uint8_t> zones, lowRun, maps, highRun;
  explicit ModelAreas(const image::EEbuffer& image)
      : zones(Area(image, image::ZoneTableAddr, image::kZoneRecordSize * image::kZoneCount)),
        lowRun(Area(image, image::ChannelTableAddr, image::kChannelRecordSize * image::kChannelRecordsInFirstRun)),
        maps(Area(image, image::ZoneChannelMapAddr, image::kZoneChannelMapSize * image::kZoneCount)),
        highRun(Area(image, image::kChannelTableHighAddr,
                     image::kChannelRecordSize * (image::kChannelRecordCount - image::kChannelRecordsInFirstRun))) {}
  // The defaulted comparison compares all four vectors, so a single changed byte in any area
  // fails.
  bool operator==(const ModelAreas&) const = default;
};

// Looks up the ids of P25ChannelItems in order, so two results compare item for item; FindItem's
// return value is not checked.
std::vector<msm::TDbRecordItem> P25Items(const msm::TES_MSMDatabase& database) {
  std::vector<msm::TDbRecordItem> items;
  for (uint16_t id : image::P25ChannelItems) {
    msm::TDbRecordItem item;
    database.FindItem(id, item);
    items.push_back(item);
  }
  return items;
}

// A configuration with every kind of record, as this program writes it.
void BuildConfiguration(image::EEbuffer& image, msm::TES_MSMDatabase& database) {
  image::ZoneData zones;
  // Zones 0, 3, ..., 48 are enabled; odd ones are named "Zone<z>" and even ones "Full length", and
  // zone z's priority channel is z * 40, so zone 48 gets 1920.
  for (int z = 0; z < 50; z += 3) {
    zones.Enable(z);
    zones.SetName(z, z % 2 ? "Zone" + std::to_string(z) : "Full length");
    zones.SetPriorityChannel(z, static_cast<uint16_t>(z * 40));
  }
  // Zones 1, 4, ..., 49 stay disabled but still carry priority 0xFFFF.
  for (int z = 1; z < 50; z += 3) zones.SetPriorityChannel(z, 0xFFFF);
  zones.WriteToImage(image);

  image::ChData table;
  image::ch_analog_struct analog;
  // Analog channels fill the even slots 0 to 1988, and slot i gets id i + 1; at i = 2 the
  // frequencies are 136025000 transmit and 450012500 receive.
  for (int i = 0; i < 1990; i += 2) {
    image::ResetAnalogChannel(analog);
    analog.id = static_cast<uint16_t>(i + 1);
    analog.zone = static_cast<uint16_t>(i % 50);
    analog.flags = static_cast<uint8_t>(i);
    // The modulo keeps both subtone indexes in 0 to 154.
    analog.txSubtone = i % 155;
    analog.rxSubtone = (i * 7) % 155;
    analog.optionsA = static_cast<uint8_t>(i * 3);
    analog.optionsB = static_cast<uint8_t>(i * 5);
    // Slots divisible by 3 get the 12-character "TwelveChars!" and the rest get 'A' plus the slot
    // number, such as "A4".
    analog.name = i % 3 ? 'A' + std::to_string(i) : "TwelveChars!";
    analog.txFrequency = 136000000 + 12500u * static_cast<uint32_t>(i);
    analog.rxFrequency = 450000000 + 6250u * static_cast<uint32_t>(i);
    analog.channelGroupId = static_cast<uint16_t>(i);
    table.SetAnalog(i, analog);
  }
  for (int g = 0; g < 4; ++g) {
    image::ch_group_struct group;
    image::ResetGroupChannel(group);
    group.id = static_cast<uint16_t>(1100 + g);
    group.zone = static_cast<uint16_t>(g);
    group.flags = 0xA0;
    group.options = 0x0190;
    group.name = "Scan" + std::to_string(g);
    group.members.fill(image::kNoChannel);
    // Groups hold 5, 9, 40 and 128 members; member k of group g is 2 * (k + 13g) mod 1990, always
    // an even slot and so an analog channel, for example 78 for g = 3, k = 0.
    const int count = g == 0 ? 5 : g == 1 ? 9 : g == 2 ? 40 : 128;
    for (int k = 0; k < count; ++k) group.members[k] = static_cast<uint16_t>((2 * (k + 13 * g)) % 1990);
    // Groups go into the odd slots 1101, 1103, 1105 and 1107, which the analog loop leaves free.
    table.SetGroup(1101 + 2 * g, group);
  }
  for (int p = 0; p < 6; ++p) {
    image::ch_record_struct record;
    // Slots 1991 to 1996 alternate: even p is conventional and odd p trunked.
    record.type = p % 2 ? image::ChTypeP25Trunked : image::ChTypeP25Conventional;
    record.id = static_cast<uint16_t>(1991 + p);
    record.data.fill(0);
    record.data[0] = static_cast<uint8_t>(p);
    record.data[6] = 'P';
    // Values that differ from channel to channel and fit their fields.
    auto fit = [](const image::P25FieldRow& field, uint32_t value) {
      if (field.type == msm::kDbFieldType8Bit) return value & 0xFF;
      return field.type == msm::kDbFieldType16Bit ? value & 0xFFFF : value;
    };
    for (size_t k = 0; k < image::kP25GroupWordCount; ++k)
      record.p25Group[k] = fit(image::kP25ChannelGroupFields[k], image::kP25ChannelGroupFields[k].defaultValue + p);
    for (size_t k = 0; k < image::kP25ConvWordCount; ++k)
      record.p25Conventional[k] =
          fit(image::kP25ConventionalChannelFields[k], image::kP25ConventionalChannelFields[k].defaultValue + 2 * p);
    for (size_t k = 0; k < image::kP25TrunkWordCount; ++k)
      record.p25Trunked[k] =
          fit(image::kP25TrunkedChannelFields[k], image::kP25TrunkedChannelFields[k].defaultValue + 3 * p);
    record.p25Group[0] = 0xFFFF;  // new: ids are handed out by the write
    record.p25Conventional[0] = 0xFFFF;
    record.p25Trunked[0] = 0xFFFF;
    table.SetRaw(1991 + p, record);
  }
  ASSERT_EQ(table.WriteToImage(image, database), 1);
  table.WriteZoneChannelMaps(image);
  // The write must have produced at least one group extension record.
  ASSERT_GT(table.CountOfType(image::ChTypeGroupExtension), 0);
}

TEST(ModelRoundTrip, ZonesChannelsAndMapsComeBackByteForByte) {
  image::EEbuffer original(image::ImageSize);
  msm::TES_MSMDatabase originalDb;
  // Each database is loaded with defaults before any write, the same for the original and the
  // copy.
  msm::LoadDefaultDatabase(originalDb);
  BuildConfiguration(original, originalDb);

  // Read the models from the configuration ...
  image::ZoneData zones;
  zones.ReadFromImage(original);
  image::ChData table;
  table.ReadFromImage(original, originalDb);
  // The model read back holds no extension records even though the image has them; writing the
  // model makes them again.
  EXPECT_EQ(table.CountOfType(image::ChTypeGroupExtension), 0);

  // ... and write them into a blank image and a fresh database.
  image::EEbuffer copy(image::ImageSize);
  msm::TES_MSMDatabase copyDb;
  msm::LoadDefaultDatabase(copyDb);
  zones.WriteToImage(copy);
  ASSERT_EQ(table.WriteToImage(copy, copyDb), 1);
  // The map write must return 12600 for this configuration.
  EXPECT_EQ(table.WriteZoneChannelMaps(copy), 12600);

  const ModelAreas expected(original);
  const ModelAreas actual(copy);
  EXPECT_TRUE(actual.zones == expected.zones);
  EXPECT_TRUE(actual.lowRun == expected.lowRun);
  EXPECT_TRUE(actual.maps == expected.maps);
  EXPECT_TRUE(actual.highRun == expected.highRun);
  // The copy's freshly loaded database must end up with the same P25 entries the original write
  // made.
  EXPECT_TRUE(P25Items(copyDb) == P25Items(originalDb));

  // A second pass over the same database changes nothing either.
  image::ChData again;
  // This read uses a database that already holds the P25 entries, so writing again must neither
  // add to them nor change them.
  again.ReadFromImage(copy, copyDb);
  ASSERT_EQ(again.WriteToImage(copy, copyDb), 1);
  again.WriteZoneChannelMaps(copy);
  EXPECT_TRUE(ModelAreas(copy) == expected);
  EXPECT_TRUE(P25Items(copyDb) == P25Items(originalDb));
}

// The P25 entries a write makes travel in the database image (a
// configuration file's MSM section) and read back as the same channels: the
// image reader checks every item's field total against its sub-items.
TEST(ModelRoundTrip, P25ChannelsSurviveTheDatabaseImage) {
  image::EEbuffer image(image::ImageSize);
  msm::TES_MSMDatabase written;
  msm::LoadDefaultDatabase(written);
  BuildConfiguration(image, written);

  // The buffer is sized by ImageSizeOf(false), BuildImage reports in length the bytes it used, and
  // only those bytes are parsed.
  std::vector<uint8_t> bytes(written.ImageSizeOf(false));
  size_t length = 0;
  std::string error;
  ASSERT_TRUE(written.BuildImage(bytes, length, false, error)) << error;
  msm::TES_MSMDatabase parsed;
  uint32_t itemCount = 0;
  ASSERT_EQ(parsed.ParseImage(std::span<const uint8_t>(bytes.data(), length), itemCount), msm::kMsmParseOk);
  EXPECT_TRUE(P25Items(parsed) == P25Items(written));

  image::ChData direct;
  direct.ReadFromImage(image, written);
  image::ChData viaImage;
  // Reading the same image with the parsed database must give the six P25 channels and every
  // record identical to a read with the database that wrote them.
  viaImage.ReadFromImage(image, parsed);
  EXPECT_EQ(viaImage.CountP25Channels(), 6);
  for (int i = 0; i < image::kChannelRecordCount; ++i) {
    image::ch_record_struct a;
    image::ch_record_struct b;
    direct.GetRaw(i, a);
    viaImage.GetRaw(i, b);
    ASSERT_TRUE(a == b) << "record " << i;
  }
}

}  // namespace
