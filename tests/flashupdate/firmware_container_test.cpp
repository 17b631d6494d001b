/*
 * Tests LoadFirmwareFile by writing container files with TZYCFile into a temporary directory,
 * loading them, and comparing the log lines and FirmwareImages fields with expectations. A release
 * is a list of (section id, bytes) pairs. Id 0 carries the header text, 7 and 8 the dsPIC and MSM
 * version texts, 3 the dsPIC section and 4 the MSM section; Without and With derive broken
 * variants from FullRelease. The fixture's FlashMem gets the KT70 map first, because the dsPIC
 * image is loaded into it and a FlashMem without a map accepts nothing. Loads go through a
 * command-line path, except the last test, which scripts the file dialog.
 */
#include "flashupdate/FirmwareContainer.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FlashTestSupport.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "TestFiles.h"

namespace {

using flash_test::Bytes;
using flash_test::RecordingLog;

// Text sections are stored without a terminating zero.
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A dsPIC section is the CRC in two bytes, low byte first, followed by the image. For example
// 0x1234 gives 0x34 0x12, which is why the two-byte case below is {0x34, 0x12}.
Bytes DsPicSection(uint16_t crc, const Bytes& image) {
  Bytes s = image;
  s.insert(s.begin(), {static_cast<uint8_t>(crc), static_cast<uint8_t>(crc >> 8)});
  return s;
}

// An MSM section has a 13-byte head: the key byte, then the word in 4 bytes and the parameter in 8
// bytes, both low byte first, then the image. With the 20-byte test image that makes 33 bytes, the
// msmSectionLength checked below.
Bytes MsmSection(uint8_t key, uint32_t word, uint64_t parameter, const Bytes& image) {
  Bytes s = {key};
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<uint8_t>(word >> (8 * i)));
  for (int i = 0; i < 8; ++i) s.push_back(static_cast<uint8_t>(parameter >> (8 * i)));
  s.insert(s.end(), image.begin(), image.end());
  return s;
}

using Sections = std::vector<std::pair<uint32_t, Bytes>>;

// 1200 bytes, which fits the 0xAB000 bytes of the KT70 program region many times over.
const Bytes kDsPicImage = flash_test::Pattern(1200, 3);
const Bytes kMsmImage = flash_test::Pattern(20, 9);

// Sections are written in this order, header text first. The ids, not the order, tell the loader
// what each one is.
Sections FullRelease() {
  return {{0, Text("KT70 release")},
          {7, Text("v2.05")},
          {3, DsPicSection(0x1234, kDsPicImage)},
          {8, Text("v1.2.3")},
          {4, MsmSection(0, 0xCAFEF00D, 0x1122334455667788ull, kMsmImage)}};
}

// Removes every section with each listed id. erase returns the next iterator, so the loop advances
// only when nothing was removed. Ids that are absent are ignored.
Sections Without(Sections sections, std::initializer_list<uint32_t> ids) {
  for (uint32_t id : ids) {
    for (auto it = sections.begin(); it != sections.end();) it = it->first == id ? sections.erase(it) : it + 1;
  }
  return sections;
}

// Replaces the data of each section with that id. An id that is not already present is not added,
// so With can only change existing sections.
Sections With(Sections sections, uint32_t id, const Bytes& data) {
  for (auto& s : sections) {
    if (s.first == id) s.second = data;
  }
  return sections;
}

class FirmwareContainerTest : public ::testing::Test {
 protected:
  // Without the map the dsPIC load into memory would fail for every case.
  FirmwareContainerTest() { memory.SetMemoryMap(flashupdate::kKt70DspicMemoryMap); }

  // Each section is stored with its own length, so an empty vector gives a zero-length section.
  // Every case in a table reuses "release.zeb" unless another name is given, so each write
  // replaces the last file.
  std::string Write(const Sections& sections, const std::string& name = "release.zeb") {
    image::TZYCFile file;
    for (const auto& [id, data] : sections) file.SetSection(id, data.size(), data.data());
    const std::string path = dir.File(name);
    uint64_t written = 0;
    EXPECT_EQ(file.WriteFile(path, written), image::kZycSuccess);
    return path;
  }

  // Loads a file named on the command line (no dialog).
  void Load(const std::string& path, bool verbose = false, bool debug = false) {
    // Both lists are cleared so that Body and reports see only this load.
    log.lines.clear();
    log.reports.clear();
    flashupdate::FirmwareLoadOptions options;
    options.verbose = verbose;
    options.debug = debug;
    // A named path skips the file dialog. Even an unreadable or broken file is expected to end as
    // Finished, not Cancelled.
    options.cmdLineFile = path;
    EXPECT_EQ(flashupdate::LoadFirmwareFile(zeb, memory, options, log, images),
              flashupdate::FirmwareLoadOutcome::Finished);
  }

  // The log lines after the fixed opening ("----", "Read ZEB file requested...").
  std::vector<std::string> Body() const {
    // On a short log, the test records a failure and returns an empty body rather than reading
    // past the end.
    EXPECT_GE(log.lines.size(), 2u);
    if (log.lines.size() < 2) return {};
    EXPECT_EQ(log.lines[0], "------------------------");
    EXPECT_EQ(log.lines[1], "Read ZEB file requested...");
    return {log.lines.begin() + 2, log.lines.end()};
  }

  testing_support::TempDir dir;
  image::TZYCFile zeb;
  FlashMem memory;
  RecordingLog log;
  flashupdate::FirmwareImages images;
};

// A table of containers: what the log says and which images come out valid.
TEST_F(FirmwareContainerTest, ContainersGoodAndBad) {
  // msm13 is exactly the 13-byte head with no image, and msm14 adds one image byte. These mark the
  // point where an MSM section starts to count as an image.
  const Bytes msm13 = MsmSection(0, 1, 2, {});
  const Bytes msm14 = MsmSection(0, 1, 2, {0x5A});
  // 0xAB001 image bytes is one more than the 0xAB000-byte program region, so the load into
  // FlashMem fails. The dsPIC step then reports, and the MSM part is never read.
  const Bytes tooLongDsPic = DsPicSection(1, Bytes(0xAB001, 0x11));
  // The expected bodies show the loader's rules. The header text stops at its first zero byte, and
  // the verbose "[headerLen=12]" is the 12 characters of "KT70 release". A dsPIC section needs 6
  // bytes, the 2-byte CRC plus one 4-byte instruction cell, so 6 bytes give a 4-byte image.
  // Sections of 2, 3 and 5 bytes are "too short". A missing header section raises the "Error
  // verifying the ZEB file" report only in verbose runs.
  struct Case {
    const char* what;
    Sections sections;
    bool verbose;
    bool debug;
    std::vector<std::string> body;  // "%f" stands for "File: <path>"
    bool dsPicValid;
    bool msmValid;
  } cases[] = {
      {"whole release",
       FullRelease(),
       false,
       false,
       {"%f", "File info: 'KT70 release'", "dsPIC image info: v2.05", "MSM image info: v1.2.3"},
       true,
       true},
      {"whole release, verbose and debug",
       FullRelease(),
       true,
       true,
       {"%f", "File info: [headerLen=12] 'KT70 release'", "dsPIC image info: v2.05",
        "dsPIC image encrypted binary data: 1200 bytes, CRC=0x1234", "MSM image info: v1.2.3",
        "MSM Flash image length=20"},
       true,
       true},
      {"dsPIC only, verbose",
       Without(FullRelease(), {8, 4}),
       true,
       false,
       {"%f", "File info: [headerLen=12] 'KT70 release'", "dsPIC image info: v2.05",
        "dsPIC image encrypted binary data: 1200 bytes", "No MSM image info section in input file: Section not found",
        "No MSM image info section", "No MSM flash image section in input file"},
       true,
       false},
      {"dsPIC only, quiet",
       Without(FullRelease(), {8, 4}),
       false,
       false,
       {"%f", "File info: 'KT70 release'", "dsPIC image info: v2.05"},
       true,
       false},
      {"MSM only, verbose",
       Without(FullRelease(), {0, 7, 3}),
       true,
       false,
       {"%f", "[report] Error verifying the ZEB file.", "(Section not found)",
        "No dsPIC image info section in input file: Section not found", "No dsPIC image info section",
        "WARNING: No dsPIC hex section in input file: Section not found", "MSM image info: v1.2.3",
        "MSM Flash image length=20"},
       false,
       true},
      {"MSM only, quiet",
       Without(FullRelease(), {0, 7, 3}),
       false,
       false,
       {"%f", "WARNING: No dsPIC hex section in input file: Section not found", "MSM image info: v1.2.3"},
       false,
       true},
      {"empty header and info sections",
       With(With(FullRelease(), 0, {}), 7, {}),
       true,
       false,
       {"%f", "[report] Error verifying the ZEB file.", "(Zero-length file-header section in input file)",
        "No dsPIC image info section", "dsPIC image encrypted binary data: 1200 bytes", "MSM image info: v1.2.3",
        "MSM Flash image length=20"},
       true,
       true},
      {"header text ends at its first zero",
       With(Without(FullRelease(), {7, 8}), 0, {'a', 'b', 0, 'c'}),
       false,
       false,
       {"%f", "File info: 'ab'"},
       true,
       true},
      {"dsPIC section of 2 bytes",
       With(FullRelease(), 3, {0x34, 0x12}),
       false,
       false,
       {"%f", "File info: 'KT70 release'", "dsPIC image info: v2.05",
        "WARNING: dsPIC hex section is too short, 2 bytes", "MSM image info: v1.2.3"},
       false,
       true},
      // One byte, or anything short of one instruction cell, is no image.
      {"dsPIC section of 3 bytes",
       With(Without(FullRelease(), {0, 7, 8}), 3, {0x34, 0x12, 0x99}),
       true,
       false,
       {"%f", "[report] Error verifying the ZEB file.", "(Section not found)",
        "No dsPIC image info section in input file: Section not found", "No dsPIC image info section",
        "WARNING: dsPIC hex section is too short, 3 bytes",
        "No MSM image info section in input file: Section not found", "No MSM image info section",
        "MSM Flash image length=20"},
       false,
       true},
      {"dsPIC section of 5 bytes",
       With(Without(FullRelease(), {0, 7, 8}), 3, {0x34, 0x12, 0x99, 0x98, 0x97}),
       false,
       false,
       {"%f", "WARNING: dsPIC hex section is too short, 5 bytes"},
       false,
       true},
      {"dsPIC section holding one instruction cell",
       With(Without(FullRelease(), {0, 7, 8}), 3, {0x34, 0x12, 0x99, 0x98, 0x97, 0x00}),
       true,
       false,
       {"%f", "[report] Error verifying the ZEB file.", "(Section not found)",
        "No dsPIC image info section in input file: Section not found", "No dsPIC image info section",
        "dsPIC image encrypted binary data: 4 bytes", "No MSM image info section in input file: Section not found",
        "No MSM image info section", "MSM Flash image length=20"},
       true,
       true},
      {"dsPIC image too long for the flash: the MSM part is not read",
       With(FullRelease(), 3, tooLongDsPic),
       false,
       false,
       {"%f", "File info: 'KT70 release'", "dsPIC image info: v2.05",
        "[report] Error verifying the radio firmware section."},
       false,
       false},
      // A header without image bytes is no image either.
      {"MSM section of exactly 13 bytes",
       With(Without(FullRelease(), {0, 7, 8}), 4, msm13),
       false,
       false,
       {"%f", "WARNING: MSM Flash binary section is invalid, too short, 13 bytes",
        "[report] Error verifying the MSM firmware section."},
       true,
       false},
      {"MSM section with a one-byte image",
       With(Without(FullRelease(), {0, 7, 8}), 4, msm14),
       false,
       false,
       {"%f"},
       true,
       true},
      {"MSM section of 12 bytes",
       With(Without(FullRelease(), {0, 7, 8}), 4, Bytes(msm13.begin(), msm13.end() - 1)),
       false,
       false,
       {"%f", "WARNING: MSM Flash binary section is invalid, too short, 12 bytes",
        "[report] Error verifying the MSM firmware section."},
       true,
       false},
      {"MSM key byte not 0",
       With(Without(FullRelease(), {0, 7, 8}), 4, MsmSection(1, 0, 0, kMsmImage)),
       false,
       false,
       {"%f", "[report] Error verifying the encryption key."},
       true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fields survive from one load to the next, as a later test shows, so each case starts from
    // empty images to make its validity flags its own.
    images = flashupdate::FirmwareImages{};
    const std::string path = Write(c.sections);
    Load(path, c.verbose, c.debug);
    std::vector<std::string> expected = c.body;
    for (auto& line : expected) {
      // The path is only known after Write, so the placeholder is filled in here.
      if (line == "%f") line = "File: " + path;
    }
    EXPECT_EQ(Body(), expected);
    EXPECT_EQ(images.dsPicImageValid, c.dsPicValid);
    EXPECT_EQ(images.msmImageValid, c.msmValid);
    // filePath is set even when neither image comes out valid.
    EXPECT_EQ(images.filePath, path);
  }
}

TEST_F(FirmwareContainerTest, AGoodReleaseFillsEveryField) {
  // Loaded quietly with neither flag set, so any report would show in log.reports.
  Load(Write(FullRelease()));
  EXPECT_TRUE(images.dsPicImageValid);
  EXPECT_EQ(images.dsPicImageCrc, 0x1234);
  // The caption is the CRC as four uppercase hex digits.
  EXPECT_EQ(images.dsPicCrcCaption, "1234");
  EXPECT_EQ(images.fileDsPicVersion, "v2.05");
  EXPECT_EQ(images.fileMsmVersion, "v1.2.3");
  EXPECT_EQ(memory.ImageStart(), 0u);
  // The image range in FlashMem is exactly the 1200 dsPIC bytes, starting at byte 0.
  EXPECT_EQ(memory.ImageEnd(), 1200u);
  for (uint32_t i = 0; i < 1200; ++i) {
    uint8_t b = 0;
    ASSERT_TRUE(memory.ReadByte(i, b));
    ASSERT_EQ(b, kDsPicImage[i]) << i;
  }
  EXPECT_TRUE(images.msmImageValid);
  EXPECT_EQ(images.msmImageWord, 0xCAFEF00Du);
  EXPECT_EQ(images.msmImageParameter, 0x1122334455667788ull);
  // 33 is the 13-byte head plus the 20 image bytes, while msmImageLength counts the image alone.
  EXPECT_EQ(images.msmSectionLength, 33u);
  EXPECT_EQ(images.msmImageLength, 20u);
  EXPECT_EQ(images.msmImage, kMsmImage);
  EXPECT_TRUE(log.reports.empty());

  // A CRC with a one-digit high byte keeps its leading zero in both places.
  Load(Write(With(FullRelease(), 3, DsPicSection(0x0A05, kDsPicImage))), true, true);
  // Zero-padded: 0x0A05 shows as "0A05".
  EXPECT_EQ(images.dsPicCrcCaption, "0A05");
  // The debug log line prints the same CRC without padding, as 0xA05.
  EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "dsPIC image encrypted binary data: 1200 bytes, CRC=0xA05"),
            log.lines.end());
}

TEST_F(FirmwareContainerTest, UnreadableFilesYieldNoImage) {
  const std::string good = Write(FullRelease());
  const Bytes bytes = testing_support::ReadByteVector(good);
  auto writeRaw = [this](const std::string& name, const Bytes& content) {
    const std::string path = dir.File(name);
    testing_support::WriteBytes(path, content);
    return path;
  };
  Bytes badCrc = bytes;
  // Flipping the low bit of the last byte is caught by the container's CRC check. Flipping every
  // bit of the first byte is caught as a bad magic number before that.
  badCrc.back() ^= 0x01;
  Bytes badMagic = bytes;
  badMagic[0] ^= 0xFF;

  struct Case {
    std::string path;
    std::string text;
  } cases[] = {
      {writeRaw("crc.zeb", badCrc), "(CRC fail)"},
      {writeRaw("magic.zeb", badMagic), "(Bad magic number)"},
      {dir.File("missing.zeb"), "(Could not open file)"},
  };
  for (const Case& c : cases) {
    // Start from a valid load so that "no image" shows.
    Load(good);
    ASSERT_TRUE(images.dsPicImageValid && images.msmImageValid);
    // A second load in the same fixture must clear what the good load set, so every failure is
    // checked against images that were valid just before.
    Load(c.path);
    EXPECT_EQ(Body(), (std::vector<std::string>{"[report] Unable to read data from the file.", c.text})) << c.path;
    EXPECT_FALSE(images.dsPicImageValid);
    EXPECT_FALSE(images.msmImageValid);
    // A failed read resets the caption to four question marks, the same width as a real CRC.
    EXPECT_EQ(images.dsPicCrcCaption, "????");
  }
}

TEST_F(FirmwareContainerTest, VersionsAndTheMsmImageOutliveAPoorerFile) {
  Load(Write(FullRelease(), "first.zeb"));
  ASSERT_TRUE(images.msmImageValid);
  // The second file has no version texts and an MSM section with key byte 1 and no image, so the
  // MSM section is rejected.
  Load(Write(With(Without(FullRelease(), {7, 8}), 4, MsmSection(1, 0, 0, {})), "second.zeb"));
  EXPECT_EQ(images.fileDsPicVersion, "v2.05") << "kept when a later file lacks the text";
  EXPECT_EQ(images.fileMsmVersion, "v1.2.3");
  EXPECT_FALSE(images.msmImageValid);
  // The loader does not clear msmImage when it rejects a section, so the first file's 20 bytes
  // remain alongside an invalid flag.
  EXPECT_EQ(images.msmImage, kMsmImage) << "the buffer is replaced only by a good MSM section";
}

TEST_F(FirmwareContainerTest, AsksForTheFileUnlessOneWasNamed) {
  const std::string path = Write(FullRelease());
  testing_support::ScriptedDialogs dialogs;
  // The first prompt picks the file, and the second is cancelled by returning no path.
  dialogs.ExpectOpenFile(path).ExpectOpenFile(std::nullopt);

  // Default options have no cmdLineFile, which is what makes the loader open the dialog.
  flashupdate::FirmwareLoadOptions options;
  EXPECT_EQ(flashupdate::LoadFirmwareFile(zeb, memory, options, log, images),
            flashupdate::FirmwareLoadOutcome::Finished);
  EXPECT_TRUE(images.dsPicImageValid);
  EXPECT_EQ(images.filePath, path);
  // Only the first load has prompted at this point. The second scripted answer is still waiting.
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  const platform::FileRequest& request = dialogs.Prompts()[0].file;
  EXPECT_EQ(request.filter, "ZYL encrypted binary files (*.zeb)|*.zeb");
  EXPECT_EQ(request.title, "Load data from ZYL encrypted binary file");
  EXPECT_EQ(request.defaultExt, "zeb");

  // Only the lines are cleared here, because Body checks just the lines and a cancel is expected
  // to raise no report.
  log.lines.clear();
  EXPECT_EQ(flashupdate::LoadFirmwareFile(zeb, memory, options, log, images),
            flashupdate::FirmwareLoadOutcome::Cancelled);
  // A cancel still logs the fixed two opening lines, then "*** cancelled ***" and nothing more.
  EXPECT_EQ(Body(), std::vector<std::string>{"*** cancelled ***"});
  // Cancelling drops both images, even though the earlier load had made them valid.
  EXPECT_FALSE(images.dsPicImageValid);
  EXPECT_FALSE(images.msmImageValid);
}

}  // namespace
