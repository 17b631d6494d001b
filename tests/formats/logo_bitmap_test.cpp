/*
 * Tests the reader for 128 x 64 one-bit BMP files and the conversion of their pixels into the logo
 * layout. MakeBmp builds a file from BmpFields, so a test can spoil one header field at a time.
 * The tests show that ReadFile accepts only that exact picture and leaves the output array
 * untouched when it refuses. They also show that ConvertToLogo turns the rows upside down, mirrors
 * the bit order in each byte and inverts every pixel. The ImageMagick fixture repeats the checks
 * on files written by another program.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TempDir.h"
#include "TestFiles.h"
#include "formats/LogoBitmap.h"

namespace formats {
namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;
using Pixels = std::array<uint8_t, kLogoBytes>;

// A 1-bit BMP as a paint program writes it, with fields a test may spoil.
struct BmpFields {
  std::string signature = "BM";
  // 62 is the 14-byte file header plus the 40-byte info header plus two 4-byte palette entries.
  uint32_t pixelOffset = 62;
  uint32_t infoSize = 40;
  int32_t width = 128;
  int32_t height = 64;
  uint16_t planes = 1;
  uint16_t bitsPerPixel = 1;
  uint32_t compression = 0;
  std::optional<uint32_t> imageSize;  // default: the pixel bytes
  std::optional<uint32_t> fileSize;   // default: the real size
  // 1024 is 64 rows of 16 bytes, at one bit per pixel for 128 pixels. Because 16 is a multiple of
  // 4, the rows need no padding.
  size_t pixelBytes = 1024;
  // Bytes written after the pixel data, used to show that extra data at the end of the file is
  // allowed.
  size_t trailingBytes = 0;
  uint32_t palette0 = 0x000000;  // black
  uint32_t palette1 = 0xFFFFFF;  // white
};

// Appends the value little-endian, low byte first, in the given number of bytes. For example, 62
// written in 4 bytes gives 3E 00 00 00.
void Put(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string MakeBmp(const BmpFields& fields, const Pixels* pixels = nullptr) {
  std::string body;
  // Without given pixels, byte i is the low 8 bits of i * 7, so a read that starts at the wrong
  // offset gives different bytes. Bytes past kLogoBytes also use this pattern.
  for (size_t i = 0; i < fields.pixelBytes; ++i)
    body += static_cast<char>(pixels && i < kLogoBytes ? (*pixels)[i] : i * 7);
  body += std::string(fields.trailingBytes, '\x55');
  // Always counts a 62-byte header, whatever pixelOffset says, so spoiling the offset field does
  // not move the pixel data. The default file is 1086 bytes.
  uint32_t total = static_cast<uint32_t>(62 + body.size());
  std::string out = fields.signature;
  Put(out, fields.fileSize.value_or(total), 4);
  Put(out, 0, 4);
  Put(out, fields.pixelOffset, 4);
  Put(out, fields.infoSize, 4);
  Put(out, static_cast<uint32_t>(fields.width), 4);
  Put(out, static_cast<uint32_t>(fields.height), 4);
  Put(out, fields.planes, 2);
  Put(out, fields.bitsPerPixel, 2);
  Put(out, fields.compression, 4);
  Put(out, fields.imageSize.value_or(static_cast<uint32_t>(fields.pixelBytes)), 4);
  // The horizontal and vertical resolution in pixels per metre, followed by the colours-used and
  // important-colours counts, both 2.
  Put(out, 2835, 4);
  Put(out, 2835, 4);
  Put(out, 2, 4);
  Put(out, 2, 4);
  Put(out, fields.palette0, 4);
  Put(out, fields.palette1, 4);
  return out + body;
}

// Independent readings of the two layouts: BMP rows bottom-up with the
// leftmost pixel in bit 7; logo rows top-down with the leftmost pixel in bit 0.
int BmpIndex(const Pixels& bmp, int x, int y) { return (bmp[(63 - y) * 16 + x / 8] >> (7 - x % 8)) & 1; }
// For the bottom-left pixel (0,63), BmpIndex reads bit 7 of bmp[0], while LogoBit reads bit 0 of
// logo[63 * 16].
int LogoBit(const Pixels& logo, int x, int y) { return (logo[y * 16 + x / 8] >> (x % 8)) & 1; }

TEST(LogoBitmapRead, SupportedFileGivesItsPixelBytes) {
  Pixels pixels;
  for (size_t i = 0; i < kLogoBytes; ++i) pixels[i] = static_cast<uint8_t>(i * 13 + 1);
  // With 500 trailing bytes, ReadFile must still return only the 1024 bytes that start at offset
  // 62.
  for (size_t trailing : {size_t{0}, size_t{500}}) {
    SCOPED_TRACE(trailing);
    TempDir dir;
    BmpFields fields;
    fields.trailingBytes = trailing;
    WriteBytes(dir.File("logo.bmp"), MakeBmp(fields, &pixels));
    TBMPobj bmp;
    Pixels read{};
    EXPECT_EQ(bmp.ReadFile(dir.File("logo.bmp"), read), kBmpOk);
    EXPECT_EQ(bmp.GetErrorText(), "");
    EXPECT_EQ(read, pixels);
  }
}

// Every spoiled header must give kBmpBadFileType with the same text, and must leave all 1024
// output bytes at their 0xAA fill.
TEST(LogoBitmapRead, EveryRefusalHasItsCodeAndText) {
  const char kBadType[] = "Internal error: bad file type";
  struct Case {
    const char* what;
    std::function<void(BmpFields&)> spoil;
  } badTypes[] = {
      {"24 bits per pixel", [](BmpFields& s) { s.bitsPerPixel = 24; }},
      {"RLE compressed", [](BmpFields& s) { s.compression = 1; }},
      {"shorter than 1086 bytes", [](BmpFields& s) { s.pixelBytes = 1023; }},
      {"64 x 64",
       [](BmpFields& s) {
         s.width = 64;
         // At 64 pixels wide, a row is 8 bytes, which is already a multiple of 4, so 64 rows take
         // 512 bytes.
         s.pixelBytes = 512;
       }},
      {"64 wide, 128 high",
       [](BmpFields& s) {
         // The pixel data stays at 1024 bytes, so the file size is right and only the width and
         // height fields are wrong.
         s.width = 64;
         s.height = 128;
       }},
      // Larger pictures would pass a minimum-size check and come out wrong.
      {"256 x 64 (sheared)",
       [](BmpFields& s) {
         s.width = 256;
         s.pixelBytes = 2048;
       }},
      {"130 x 64 (sheared)",
       [](BmpFields& s) {
         s.width = 130;
         // 130 pixels need 17 bytes per row, padded to 20 bytes.
         s.pixelBytes = 20 * 64;
       }},
      {"128 x 128",
       [](BmpFields& s) {
         s.height = 128;
         s.pixelBytes = 2048;
       }},
      {"top-down rows", [](BmpFields& s) { s.height = -64; }},
      {"signature BA", [](BmpFields& s) { s.signature = "BA"; }},
      {"pixel offset 66", [](BmpFields& s) { s.pixelOffset = 66; }},
      {"version 4 header", [](BmpFields& s) { s.infoSize = 108; }},
      {"two planes", [](BmpFields& s) { s.planes = 2; }},
      {"image size 0", [](BmpFields& s) { s.imageSize = 0; }},
      {"file size field 1085", [](BmpFields& s) { s.fileSize = 1085; }},
  };
  TempDir dir;
  for (const Case& c : badTypes) {
    SCOPED_TRACE(c.what);
    BmpFields fields;
    c.spoil(fields);
    WriteBytes(dir.File("bad.bmp"), MakeBmp(fields));
    TBMPobj bmp;
    Pixels untouched;
    // Any byte that a refused read wrote would change this count.
    untouched.fill(0xAA);
    EXPECT_EQ(bmp.ReadFile(dir.File("bad.bmp"), untouched), kBmpBadFileType);
    EXPECT_EQ(bmp.GetErrorText(), kBadType);
    EXPECT_EQ(std::count(untouched.begin(), untouched.end(), 0xAA), static_cast<long>(kLogoBytes));
  }

  WriteBytes(dir.File("empty.bmp"), "");
  // A directory named like a BMP must give kBmpCantOpen, with a second line that names the path.
  std::filesystem::create_directory(dir.File("folder.bmp"));
  struct OtherCase {
    const char* what;
    std::string path;
    int result;
    std::string text;
  } others[] = {
      {"empty", dir.File("empty.bmp"), kBmpFileEmpty, "File is empty"},
      {"missing", dir.File("missing.bmp"), kBmpCantOpen, "Can't open, file may be open in another program"},
      {"a folder", dir.File("folder.bmp"), kBmpCantOpen,
       "Can't open, file may be open in another program\n'" + dir.File("folder.bmp") + "' is a folder, not a file."},
  };
  for (const OtherCase& c : others) {
    SCOPED_TRACE(c.what);
    TBMPobj bmp;
    Pixels pixels{};
    EXPECT_EQ(bmp.ReadFile(c.path, pixels), c.result);
    EXPECT_EQ(bmp.GetErrorText(), c.text);
  }
}

// Index 0 is read as the dark colour; a file whose palette puts the light
// colour first stores every pixel the other way round, and must still give
// the same picture rather than its negative.
TEST(LogoBitmapRead, APaletteWithTheLightColourFirstGivesTheSamePicture) {
  Pixels darkFirst;
  for (size_t i = 0; i < kLogoBytes; ++i) darkFirst[i] = static_cast<uint8_t>(i * 29 + 3);
  Pixels lightFirst;
  // The bitwise complement is what a file with its palette swapped stores for the same picture.
  for (size_t i = 0; i < kLogoBytes; ++i) lightFirst[i] = static_cast<uint8_t>(~darkFirst[i]);
  struct Case {
    const char* what;
    uint32_t palette0, palette1;
    const Pixels* stored;
  } cases[] = {
      {"black, white", 0x000000, 0xFFFFFF, &darkFirst},
      {"white, black", 0xFFFFFF, 0x000000, &lightFirst},
      {"dark blue, yellow", 0x000080, 0xFFFF00, &darkFirst},
      {"light grey, dark green", 0xC0C0C0, 0x004000, &lightFirst},
  };
  TempDir dir;
  // Both orders must read as darkFirst. The coloured cases show that the reader decides which
  // entry is the lighter one, rather than matching exact black and white.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BmpFields fields;
    fields.palette0 = c.palette0;
    fields.palette1 = c.palette1;
    WriteBytes(dir.File("logo.bmp"), MakeBmp(fields, c.stored));
    TBMPobj bmp;
    Pixels read{};
    ASSERT_EQ(bmp.ReadFile(dir.File("logo.bmp"), read), kBmpOk);
    EXPECT_EQ(read, darkFirst);
  }
}

// A failed read followed by a good one must leave empty text, so each read replaces the text of
// the read before it.
TEST(LogoBitmapRead, ErrorTextBelongsToTheLastRead) {
  TempDir dir;
  WriteBytes(dir.File("logo.bmp"), MakeBmp(BmpFields{}));
  TBMPobj bmp;
  Pixels pixels{};
  ASSERT_EQ(bmp.ReadFile(dir.File("missing.bmp"), pixels), kBmpCantOpen);
  EXPECT_EQ(bmp.ReadFile(dir.File("logo.bmp"), pixels), kBmpOk);
  EXPECT_EQ(bmp.GetErrorText(), "");
}

TEST(LogoConvert, TopLeftPixelLandsInBitZeroOfTheFirstByte) {
  Pixels bmp;
  bmp.fill(0xFF);       // all white (palette 1)
  // Byte 63 * 16 is the first byte of the last stored row, which is the top of the picture. 0x7F
  // clears bit 7, making the leftmost pixel index 0, the dark one.
  bmp[63 * 16] = 0x7F;  // top row, leftmost pixel black
  Pixels logo;
  TBMPobj().ConvertToLogo(bmp, logo);
  Pixels expected{};
  expected[0] = 0x01;
  EXPECT_EQ(logo, expected);
}

TEST(LogoConvert, FirstBottomRowByteBecomesTheLastRowsFirstByte) {
  Pixels bmp{};
  // Bits 7 to 1 are index 0, meaning dark, and bit 0 is light. The converted byte therefore sets
  // bits 0 to 6, giving 0x7F. Logo byte 0 comes from bmp[63 * 16], which is all zero, so every
  // pixel there is dark and gives 0xFF.
  bmp[0] = 0x01;  // file offset 62
  Pixels logo;
  TBMPobj().ConvertToLogo(bmp, logo);
  EXPECT_EQ(logo[63 * 16], 0x7F);
  EXPECT_EQ(logo[0], 0xFF);
}

TEST(LogoConvert, EveryDarkPixelIsLitAtItsPlace) {
  // A fixed seed makes any failing pixel repeat from run to run.
  std::mt19937 random(42);
  Pixels bmp;
  for (auto& b : bmp) b = static_cast<uint8_t>(random());
  Pixels logo;
  TBMPobj().ConvertToLogo(bmp, logo);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 128; ++x) {
      ASSERT_EQ(LogoBit(logo, x, y), BmpIndex(bmp, x, y) == 0 ? 1 : 0) << "pixel " << x << "," << y;
    }
  }
}

// Reversing the row order, mirroring the bits and inverting are each undone by doing them again,
// so two conversions give back the source. Passing the same array as source and target must give
// the same result as separate arrays.
TEST(LogoConvert, ConvertingTwiceGivesTheSourceBackAlsoInPlace) {
  std::mt19937 random(7);
  Pixels bmp;
  for (auto& b : bmp) b = static_cast<uint8_t>(random());
  Pixels logo, back;
  TBMPobj converter;
  converter.ConvertToLogo(bmp, logo);
  converter.ConvertToLogo(logo, back);
  EXPECT_EQ(back, bmp);

  Pixels inPlace = bmp;
  converter.ConvertToLogo(inPlace, inPlace);
  EXPECT_EQ(inPlace, logo);
}

// ImageMagick's own 1-bit BMPs.
class LogoImageMagick : public testing::Test {
 protected:
  // The fixture needs the ImageMagick convert program on the path.
  void SetUp() override { CROSS_CHECK_NEEDS(testing_support::HasProgram("convert"), "ImageMagick is not installed"); }
  struct Picture {
    int width;
    int height;
    std::set<std::pair<int, int>> black;
  };
  // White pictures with black pixels, handed to ImageMagick as plain bitmaps
  // (1 = black) and written as monochrome BMP3 files, all in one run.
  std::vector<std::string> Draw(const std::vector<Picture>& pictures) {
    std::vector<std::string> paths;
    std::string command = "convert";
    for (const Picture& picture : pictures) {
      // File names are built only from the size, so two pictures of the same size would share one
      // file.
      std::string name = dir_.File("im-" + std::to_string(picture.width) + "x" + std::to_string(picture.height));
      // The plain PBM format: P1, then the width and height, then one 0 or 1 per pixel, where 1 is
      // black.
      std::string pbm = "P1\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n";
      for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) pbm += picture.black.count({x, y}) ? "1 " : "0 ";
        pbm += "\n";
      }
      WriteBytes(name + ".pbm", pbm);
      // +delete drops the previous picture from the image list before the next one is read, so
      // that each -write writes only its own picture.
      if (!paths.empty()) command += " +delete";
      command += " " + testing_support::ShellQuote(name + ".pbm") +
                 " -monochrome -write BMP3:" + testing_support::ShellQuote(name + ".bmp");
      paths.push_back(name + ".bmp");
    }
    // The null: output ends the command without writing another file.
    command += " null:";
    EXPECT_EQ(testing_support::RunCommand(command), 0) << command;
    return paths;
  }
  TempDir dir_;
};

TEST_F(LogoImageMagick, LogoSizedPictureReadsAndConvertsPixelForPixel) {
  std::set<std::pair<int, int>> black = {{0, 0}, {127, 0}, {0, 63}, {127, 63}, {5, 3}, {8, 8}, {9, 8}, {64, 31}};
  for (int x = 20; x < 60; ++x) black.insert({x, 40});  // a line across byte borders
  std::string path = Draw({{128, 64, black}}).at(0);
  std::string file = ReadBytes(path);
  ASSERT_EQ(file.size(), kBmpFileBytes);
  // Offset 54 is palette entry 0, right after the two headers. All three of its colour bytes are
  // zero.
  ASSERT_EQ(file.substr(54, 3), std::string(3, '\0')) << "palette entry 0 should be black";

  TBMPobj bmp;
  Pixels pixels{};
  ASSERT_EQ(bmp.ReadFile(path, pixels), kBmpOk) << bmp.GetErrorText();
  Pixels logo;
  bmp.ConvertToLogo(pixels, logo);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 128; ++x) {
      ASSERT_EQ(LogoBit(logo, x, y), black.count({x, y}) ? 1 : 0) << "pixel " << x << "," << y;
    }
  }
}

TEST_F(LogoImageMagick, OtherSizesAreRefused) {
  const std::pair<int, int> sizes[] = {{64, 64}, {256, 64}, {129, 64}, {128, 128}};
  std::vector<Picture> pictures;
  for (auto [width, height] : sizes) pictures.push_back({width, height, {{0, 0}, {width - 1, height - 1}}});
  std::vector<std::string> paths = Draw(pictures);
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    // Offset 28 is the bits-per-pixel field. Checking it shows that the refusal comes from the
    // size and not from the colour depth.
    ASSERT_EQ(ReadBytes(path).substr(28, 2), std::string("\x01\0", 2)) << "not a 1-bit BMP";
    TBMPobj bmp;
    Pixels pixels{};
    EXPECT_EQ(bmp.ReadFile(path, pixels), kBmpBadFileType);
    EXPECT_EQ(bmp.GetErrorText(), "Internal error: bad file type");
  }
}

}  // namespace
}  // namespace formats
