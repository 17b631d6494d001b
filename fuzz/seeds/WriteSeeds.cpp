// Writes the seed corpus of every fuzz target with the project's own writers
// (the container, image, CSV, database, frame and S-record writers), so that
// each target starts from inputs its parser takes:
//
//   fuzz_seed_writer <corpus folder>
//
// It writes <corpus folder>/<target>/seed-<name> and touches no other file;
// inputs that once found a fault sit beside the seeds under other names.
// Formats that have no writer here (the BMP logo, the older radios' memory
// files, the application layer's confirms) are laid out byte by byte.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "flashupdate/DspicFrame.h"
#include "flashupdate/FirmwareContainer.h"
#include "formats/CsvTable.h"
#include "formats/LogoBitmap.h"
#include "image/Crc32.h"
#include "image/DefaultConfig.h"
#include "image/EEbuffer.h"
#include "image/ImageLayout.h"
#include "image/ZycFile.h"
#include "link/ZylIFraming.h"
#include "link/ZylIIFraming.h"
#include "morflash/DeviceTable.h"
#include "morflash/SRecord.h"
#include "morflash/Slip.h"
#include "msm/MsmDatabase.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The corpus folder from the command line. main sets it before any writer runs, and every seed
// path starts from it.
std::filesystem::path root;

// Creates <root>/<target> on every call, so writers that open a path themselves find the folder
// ready. Target "slip" and name "several" give <root>/slip/seed-several. A failure to create the
// folder throws, and main reports it.
std::string SeedPath(const std::string& target, const std::string& name) {
  const std::filesystem::path folder = root / target;
  std::filesystem::create_directories(folder);
  return (folder / ("seed-" + name)).string();
}

// trunc means a second run replaces a seed instead of adding to it. A failed open or a short write
// leaves the stream failed, which throws with the target and name.
void Write(const std::string& target, const std::string& name, const Bytes& bytes) {
  std::ofstream out(SeedPath(target, name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write the seed " + target + "/" + name);
}

// The string's characters only, with no terminating zero.
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

void Append(Bytes& to, const Bytes& bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }

// Each byte is start plus 7 times its index, wrapping at 256. Start 0x30 gives 0x30, 0x37, 0x3E.
// Because 7 and 256 share no factor, any 256 bytes in a row hold every value exactly once.
Bytes Counting(size_t count, uint8_t start = 0) {
  Bytes bytes(count);
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(start + i * 7);
  return bytes;
}

// ---- configuration and firmware containers ---------------------------------

void Containers() {
  // A container with no sections, as the writer builds it.
  image::TZYCFile empty;
  Write("zyc_container", "empty", empty.BuildFileImage());

  image::TZYCFile config;
  const Bytes header = Text("KT20_KT30 configuration");
  config.SetSection(image::kZycSectionFileHeader, header.size(), header.data());
  const Bytes eeprom = Counting(96);
  config.SetSection(image::kZycSectionEeprom, eeprom.size(), eeprom.data());
  const Bytes database = Counting(40, 0x30);
  config.SetSection(image::kZycSectionMsmDatabase, database.size(), database.data());
  // Asks for a zero-length section at an id seven past the database section, next to the filled
  // ones.
  config.SetSection(image::kZycSectionMsmDatabase + 7, 0, database.data());
  Write("zyc_container", "config", config.BuildFileImage());
}

// The header section is always set. The two info texts are set only with withInfo, and each image
// section only when its byte count is not zero. main's three calls give a full release, a dsPIC
// image without info, and an MSM image with info.
void FirmwareRelease(const std::string& name, size_t dsPicBytes, size_t msmBytes, bool withInfo) {
  image::TZYCFile release;
  const Bytes header = Text("KT70 release");
  release.SetSection(flashupdate::kZebSectionFileHeader, header.size(), header.data());
  if (withInfo) {
    const Bytes dsPicInfo = Text("dsPIC 2.10");
    release.SetSection(flashupdate::kZebSectionDsPicInfo, dsPicInfo.size(), dsPicInfo.data());
    const Bytes msmInfo = Text("MSM 3.4");
    release.SetSection(flashupdate::kZebSectionMsmInfo, msmInfo.size(), msmInfo.data());
  }
  if (dsPicBytes > 0) {
    // Two fixed leading bytes, then the counting data. main's 256 makes a 258-byte section.
    Bytes dsPic = {0x34, 0x12};
    Append(dsPic, Counting(dsPicBytes, 0x40));
    release.SetSection(flashupdate::kZebSectionDsPicImage, dsPic.size(), dsPic.data());
  }
  if (msmBytes > 0) {
    // Thirteen fixed leading bytes come before the counting data. With msmBytes 16 the section is
    // 29 bytes.
    Bytes msm = {0, 1, 2, 3, 4, 0x00, 0x10, 0, 0, 0, 0, 0, 0};
    Append(msm, Counting(msmBytes, 0x80));
    release.SetSection(flashupdate::kZebSectionMsmImage, msm.size(), msm.data());
  }
  Write("firmware_container", name, release.BuildFileImage());
}

// ---- raw images ---------------------------------------------------------------

void RawImages() {
  // The path is taken first because SeedPath creates the folder, and SaveToFile opens the file on
  // its own. A byte count other than the image size counts as a failure.
  const std::string path = SeedPath("raw_image", "kt30-128k");
  image::EEbuffer large(image::ImageSize);
  image::BuildDefaultImage(large, 0x3900, 0xE0, 0);
  if (large.SaveToFile(path, false) != image::ImageSize) throw std::runtime_error("cannot write " + path);

  image::EEbuffer small(image::kSmallImageSize);
  // The temporary Counting vector lives until the end of this statement, so its data pointer stays
  // valid during WriteBlock. Only the first 256 bytes are set.
  small.WriteBlock(0, Counting(256).data(), false, 256);
  const std::string smallPath = SeedPath("raw_image", "blank-64k");
  if (small.SaveToFile(smallPath, false) != image::kSmallImageSize)
    throw std::runtime_error("cannot write " + smallPath);
}

// ---- CSV ------------------------------------------------------------------------

void CsvTables() {
  // The same four column types that the csv_table target declares.
  formats::TCSVobj table;
  table.SetColumnCount(4);
  table.SetColumn(0, "Name", formats::kCsvString);
  table.SetColumn(1, "Ident", formats::kCsvInteger);
  table.SetColumn(2, "Frequency", formats::kCsvDouble);
  table.SetColumn(3, "Text", formats::kCsvString);
  table.SetRowCount(4);
  // A plain name, one with a comma, one with quotes and an empty one, so the writer's quoting
  // cases appear in the seed.
  const char* names[] = {"BASE", "Smith, J", "say \"hi\"", ""};
  for (uint16_t row = 0; row < 4; ++row) {
    table.SetString(row, 0, names[row]);
    // Row 3 takes -2147483647; rows 0 to 2 take 1000 to 1002.
    table.SetInt(row, 1, row == 3 ? -2147483647 : 1000 + row);
    // This gives 476.425, 476.4375, 476.45 and 476.4625.
    table.SetDouble(row, 2, 476.425 + row * 0.0125);
    // Only the odd rows, 1 and 3, get "CH 1"; the even rows stay empty.
    table.SetString(row, 3, row % 2 ? "CH 1" : "");
  }
  if (table.WriteFile(SeedPath("csv_table", "contacts")) != formats::kCsvOk)
    throw std::runtime_error("cannot write the CSV seed");
  // With no rows left, the seed holds only what the writer puts out for the columns.
  table.SetRowCount(0);
  if (table.WriteFile(SeedPath("csv_table", "header-only")) != formats::kCsvOk)
    throw std::runtime_error("cannot write the CSV seed");
}

// ---- BMP logo -------------------------------------------------------------------

void LogoBitmaps() {
  // Stores value little-endian in width bytes, as BMP fields are stored. put(b, 2, 0x1234, 4)
  // writes 34 12 00 00.
  auto put = [](Bytes& b, size_t at, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
  };
  for (int whiteFirst = 0; whiteFirst < 2; ++whiteFirst) {
    // Zero-filled, so every header field not set below stays zero, and so does the other palette
    // entry.
    Bytes bmp(formats::kBmpFileBytes, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    // BMP file header: the total size at 2 and the pixel data offset at 10. Then the 40-byte info
    // header from 14: width, height, one plane, one bit per pixel, and the pixel byte count at 34.
    put(bmp, 2, formats::kBmpFileBytes, 4);
    put(bmp, 10, formats::kBmpHeaderBytes, 4);
    put(bmp, 14, 40, 4);
    put(bmp, 18, formats::kLogoWidth, 4);
    put(bmp, 22, formats::kLogoHeight, 4);
    put(bmp, 26, 1, 2);
    put(bmp, 28, 1, 2);
    put(bmp, 34, formats::kLogoBytes, 4);
    // Palette: dark then light, or the other way round.
    put(bmp, whiteFirst ? 54 : 58, 0x00FFFFFF, 4);
    // Pixel bytes repeat every 16: eight of 0xF0, then eight of 0x0F.
    for (size_t i = 0; i < formats::kLogoBytes; ++i)
      bmp[formats::kBmpHeaderBytes + i] = static_cast<uint8_t>(i % 16 < 8 ? 0xF0 : 0x0F);
    Write("logo_bitmap", whiteFirst ? "white-first" : "dark-first", bmp);
  }
}

// ---- older radios' memory files ----------------------------------------------------

void MemoryFiles() {
  // Channel records: T and R words, subtones, flags; blocks at 545 and 1247
  // (and 4096 in the large layout); the band byte ends each file so that the
  // target imports into each band.
  auto channel = [](Bytes& b, size_t at, uint16_t t, uint16_t r, uint8_t subtone) {
    // Eight bytes: T and R, each low byte first; the subtone twice; then 0x01 and 0x00.
    const uint8_t record[8] = {static_cast<uint8_t>(t),
                               static_cast<uint8_t>(t >> 8),
                               static_cast<uint8_t>(r),
                               static_cast<uint8_t>(r >> 8),
                               subtone,
                               subtone,
                               0x01,
                               0x00};
    // The caller keeps at + 8 inside the file. The highest record ends at 1279 in the 2048-byte
    // file and at 4104 in the 8192-byte one.
    std::copy(record, record + 8, b.begin() + static_cast<ptrdiff_t>(at));
  };
  for (size_t size : {size_t{2048}, size_t{8192}}) {
    Bytes file(size, 0);
    for (int j = 0; j < 4; ++j) {
      // Four live records at 1247 with words 0x3600 to 0x3603 and subtones 0 to 3. The block at
      // 545 is filled with 0xFF records.
      channel(file, 1247 + 8 * static_cast<size_t>(j), static_cast<uint16_t>(0x3600 + j),
              static_cast<uint16_t>(0x3600 + j), static_cast<uint8_t>(j));
      channel(file, 545 + 8 * static_cast<size_t>(j), 0xFFFF, 0xFFFF, 0xFF);
    }
    if (size == 8192) channel(file, 4096, 0x3610, 0x3610, 3);
    // The twelve characters of the text, without its zero, go to offsets 100 to 111.
    for (size_t k = 0; k < 12; ++k) file[100 + k] = static_cast<uint8_t>("OLD RADIO 1 "[k]);
    file[71] = 0x08;  // UHF CB enabled
    Write("mem_import", size == 2048 ? "small" : "large", file);
    // The last byte becomes 1 and the file is written again. Each size gives two seeds that differ
    // only in the final byte, 0 or 1.
    file.back() = 1;
    Write("mem_import", size == 2048 ? "small-uhf" : "large-uhf", file);
  }
}

// ---- MSM database image ----------------------------------------------------------------

Bytes DatabaseImage(const msm::TES_MSMDatabase& database) {
  // The buffer is sized by ImageSizeOf, then cut to the length BuildImage reports. A refusal
  // throws with the builder's error text.
  Bytes image(database.ImageSizeOf(true));
  size_t length = 0;
  std::string error;
  if (!database.BuildImage(image, length, true, error)) throw std::runtime_error("database image: " + error);
  image.resize(length);
  return image;
}

void MsmDatabases() {
  msm::TES_MSMDatabase small;
  small.SetItemValue(3, 15000, msm::kDbFieldType32Bit);
  small.SetItemValue(4, 60000, msm::kDbFieldType16Bit);
  small.SetSubItemValue(20001, 2, 7, msm::kDbFieldType8Bit);
  msm::TDbRecordSubItem entry;
  entry.Fields.push_back(msm::TDbRecordContentRecord::Numeric(1, msm::kDbFieldType16Bit, 5));
  msm::TDbRecordContentRecord name;
  name.Id = 2;
  name.Type = msm::kDbFieldTypeVarData;
  // The second field of the entry is variable data holding the nine bytes of "TALKGROUP".
  name.Data.Assign(Text("TALKGROUP"));
  entry.Fields.push_back(name);
  small.AddSubItem(140, entry, 2, true);
  // The identical entry is added a second time with the same arguments, so the builder meets a
  // repeat.
  small.AddSubItem(140, entry, 2, true);
  Write("msm_database", "small", DatabaseImage(small));

  msm::TES_MSMDatabase defaults;
  // The second seed is the image of the database that LoadDefaultDatabase fills.
  msm::LoadDefaultDatabase(defaults);
  Write("msm_database", "defaults", DatabaseImage(defaults));
}

// ---- frames on the radio link ----------------------------------------------------------

void Zyl2Frames() {
  using namespace radiolink::zyl2;
  // The buffer starts at kMaxFrameBytes and shrinks to the length BuildFrame returns.
  auto frame = [](const Bytes& payload) {
    Bytes out(kMaxFrameBytes);
    out.resize(BuildFrame(out, payload.data(), payload.size()));
    return out;
  };
  Bytes line;
  Append(line, frame({0x81}));
  // The payload carries the bytes 0x7E, 0x7D and 0x7F among ordinary ones.
  Append(line, frame({0x12, 0x00, 0x03, 0x7E, 0x7D, 0x7F}));
  Append(line, {0x00, 0x7E});  // noise between frames
  // A 255-byte payload in which no byte value repeats.
  Append(line, frame(Counting(255)));
  Write("zyl2_receiver", "frames", line);
  Write("zyl2_receiver", "one", frame({0x35, 0x01}));
}

void Zyl1Frames() {
  using namespace radiolink::zyl1;
  struct Kind {
    uint8_t type, command;
    size_t length;
  };
  // Each kind names the frame type, the command and the payload length.
  const Kind kinds[] = {
      {kTypeAA, 0x02, 10}, {kTypeAA, 0x09, 4}, {kTypeAA, 0x24, 6}, {kTypeCC, 0x04, 18}, {kTypeCC, 0x02, 6}};
  Bytes line;
  for (const Kind& kind : kinds) {
    Bytes payload = Counting(kind.length, 0x21);
    // Only the type-CC command-0x02 frame gets its last payload byte set to its length minus one:
    // 6 gives 5.
    if (kind.command == 0x02 && kind.type == kTypeCC) payload.back() = static_cast<uint8_t>(kind.length - 1);
    Bytes out(kMaxFrameBytes);
    out.resize(BuildFrame(out, payload.data(), payload.size(), kind.command, kind.type));
    Append(line, out);
    // A zero byte separates each frame from the next.
    Append(line, {0x00});
  }
  Write("zyl1_receiver", "frames", line);
}

// ---- application layer ---------------------------------------------------------------------

Bytes Packet(const Bytes& message) {
  // Puts the message's length in front, two bytes big-endian. A 5-byte message gets 00 05, which
  // is the packet layout the dispatch target splits its input by.
  Bytes packet = message;
  packet.insert(packet.begin(), {static_cast<uint8_t>(message.size() >> 8), static_cast<uint8_t>(message.size())});
  return packet;
}

void AppLayerPackets() {
  // Both helpers write big-endian, high byte first.
  auto u16 = [](uint16_t v) { return Bytes{static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)}; };
  auto u32 = [](uint32_t v) {
    return Bytes{static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                 static_cast<uint8_t>(v)};
  };
  // Link confirm: versions, the schema text, software and build data.
  Bytes link = {1};
  for (uint16_t v : {0x0102, 0x0101, 0x0105, 0x0100, 0x0001}) Append(link, u16(v));
  const Bytes schema = Text("P25 schema");
  // The schema text goes in with its length in front. "P25 schema" is 10 bytes, so the prefix is
  // 00 0A.
  Append(link, u16(static_cast<uint16_t>(schema.size())));
  Append(link, schema);
  Append(link, {0, 1, 2, 3, 0x12, 0x34, 0x56, 0x78, 12, 6, 0x07, 0xE8, 0, 10, 20, 30});

  // A database read: the read-request reply, then one block of data whose
  // check covers the block number onwards.
  Bytes readReply = {255, 40};
  Append(readReply, u16(151));
  Append(readReply, {0});
  Append(readReply, u32(40));
  Append(readReply, u16(100));
  // The block is its number 1, its length 40, then 40 counting bytes: 44 bytes in all.
  Bytes block = u16(1);
  Append(block, u16(40));
  Append(block, Counting(40));
  Bytes blockData = {255, 40};
  Append(blockData, u16(153));
  Append(blockData, {0});
  // Crc32Update runs over all 44 block bytes starting from 0xFFFFFFFF. Its result is stored
  // big-endian, and a byte 1 and the block itself follow it.
  Append(blockData, u32(image::Crc32Update(block.data(), block.size(), 0xFFFFFFFFu)));
  Append(blockData, {1});
  Append(blockData, block);

  Bytes notify = {255, 217};
  Append(notify, u16(3));
  Append(notify, {1, 2, 0, 0, 0, 9, 0xAA, 0xBB});
  Bytes stats = {255, 250};
  Append(stats, u16(5));
  for (uint16_t v : {1, 2, 3, 4, 5}) Append(stats, u16(v));

  Bytes all;
  // The session seed is five packets in a row: link confirm, read reply, block data, notify and
  // statistics.
  for (const Bytes& message : {link, readReply, blockData, notify, stats}) Append(all, Packet(message));
  Write("applayer_dispatch", "session", all);
  // The read seed is only the read reply and its block, built by a lambda that is called on the
  // spot.
  Write("applayer_dispatch", "read", [&] {
    Bytes b = Packet(readReply);
    Append(b, Packet(blockData));
    return b;
  }());
}

// ---- Morflash -----------------------------------------------------------------------------------

void SRecordFiles() {
  // The target reads even-sized files for the M16C and odd-sized ones for
  // the R8C; a CR before the last line end (CR LF ends a line as LF does)
  // makes the size right.
  auto write = [](const std::string& name, const morflash::Device& device, uint32_t first, const Bytes& data,
                  bool wantEven) {
    std::ostringstream out;
    // The last address is inclusive: first plus the size minus one.
    morflash::WriteSRecordFile(out, data.data(), first, first + static_cast<uint32_t>(data.size()) - 1);
    std::string text = out.str();
    // The inserted CR goes just before the final character, the closing LF, which changes the size
    // by one. A 101-byte text that must be even becomes 102 bytes.
    if ((text.size() % 2 == 0) != wantEven) text.insert(text.end() - 1, '\r');
    Write("srecord", name, Text(text));
    (void)device;
  };
  const auto& m16c = morflash::DeviceAt(morflash::kDeviceM16C);
  const auto& r8c = morflash::DeviceAt(morflash::kDeviceR8C);
  write("m16c", m16c, m16c.flashBase + 0x100, Counting(100), true);
  // Forty bytes starting at flashTop - 39 end exactly at flashTop, so the file reaches the top of
  // flash.
  write("m16c-top", m16c, m16c.flashTop - 39, Counting(40, 3), true);
  // This one starts at the R8C's flash base and asks for an odd size.
  write("r8c", r8c, r8c.flashBase, Counting(70, 9), false);
}

void SlipPackets() {
  Bytes line;
  // The second payload holds 0xC0 and 0xDB, SLIP's END and ESC bytes, so that seed contains escape
  // sequences. Each encoded packet is stored alone under its payload size (1, 4 and 200), and all
  // three are also joined together.
  for (const Bytes& payload : {Bytes{0x42}, Bytes{0xC0, 0xDB, 0x00, 0x11}, Counting(200)}) {
    const Bytes framed = morflash::SlipEncodeWithCrc(payload.data(), payload.size());
    Write("slip", "packet-" + std::to_string(payload.size()), framed);
    Append(line, framed);
  }
  Write("slip", "several", line);
}

void DspicFrames() {
  namespace frame = flashupdate::dspic_frame;
  Bytes line;
  // Three payloads, each encoded and followed by a zero byte.
  for (const Bytes& payload : {Bytes{0x00}, Bytes{0x02, 0x55, 0x04, 0x05, 0x00, 0x10}, Counting(96, 1)}) {
    Append(line, frame::Encode(payload));
    Append(line, {0x00});
  }
  Write("dspic_frame", "frames", line);
}

}  // namespace

// Takes exactly one argument; without it, main prints the usage and returns 2. The writers run in
// order, and the first exception stops the rest, so the seeds already written stay. Its message is
// printed and main returns 1.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  // This has to be set before any writer builds a path.
  root = argv[1];
  try {
    Containers();
    FirmwareRelease("release", 64, 48, true);
    FirmwareRelease("dspic-only", 256, 0, false);
    FirmwareRelease("msm-only", 0, 16, true);
    RawImages();
    CsvTables();
    LogoBitmaps();
    MemoryFiles();
    MsmDatabases();
    Zyl2Frames();
    Zyl1Frames();
    AppLayerPackets();
    SRecordFiles();
    SlipPackets();
    DspicFrames();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
