/*
 * Checks TZYCFile, a container of numbered sections saved with a checksum. The file is a 4-byte
 * magic, a little-endian CRC-32 over everything from byte 8, then for each section a 32-bit id, a
 * 64-bit length and the data. The tests build containers by hand, write and read real files in a
 * temporary folder, feed damaged and mutated bytes to the parser and swap in failing file-system
 * calls; a failed read must leave the sections held before untouched, and a failed write must
 * leave the old file in place.
 */
#include "image/ZycFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TestFiles.h"
#include "image/Crc32.h"
#include "image/SafeFileWrite.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testing_support::ReadByteVector;
using testing_support::TempDir;
using testing_support::WriteBytes;

// Appends the low width bytes of value, least significant first.
void AppendLe(Bytes& bytes, uint64_t value, int width) {
  for (int i = 0; i < width; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A container built by hand, independent of the writer.
Bytes Container(const std::vector<std::pair<uint32_t, Bytes>>& sections) {
  // The CRC slot at bytes 4..7 stays zero until the body is complete, then gets the CRC of bytes 8
  // onward, low byte first.
  Bytes bytes = {0xFE, 0xED, 0xBE, 0xCE, 0, 0, 0, 0};
  for (const auto& [id, data] : sections) {
    AppendLe(bytes, id, 4);
    AppendLe(bytes, data.size(), 8);
    bytes.insert(bytes.end(), data.begin(), data.end());
  }
  uint32_t crc = image::Crc32Update(bytes.data() + 8, bytes.size() - 8, 0xFFFFFFFFu);
  for (int i = 0; i < 4; ++i) bytes[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (8 * i));
  return bytes;
}

// Sets a file's sections for the "previous read" in failure tests.
image::TZYCFile FileWithPreviousSections() {
  image::TZYCFile file;
  const Bytes data = {9, 8, 7};
  // Section 42 holding 9, 8, 7 is a marker: a read that fails must still leave exactly this one
  // section.
  file.SetSection(42, data.size(), data.data());
  return file;
}

void ExpectPreviousSections(const image::TZYCFile& file) {
  ASSERT_EQ(file.SectionCount(), 1u);
  EXPECT_EQ(file.Sections()[0].id, 42u);
  EXPECT_EQ(file.Sections()[0].data, (Bytes{9, 8, 7}));
}

TEST(ZycFile, WritesTheExactContainerBytes) {
  image::TZYCFile file;
  const Bytes header = {'h', 'i'};
  const Bytes eeprom = {0x01, 0x02, 0x03};
  file.SetSection(0, header.size(), header.data());
  file.SetSection(1, eeprom.size(), eeprom.data());
  // A section may be empty: id 2 with length 0 and no data pointer is still written as its 12 id
  // and length bytes.
  file.SetSection(2, 0, nullptr);

  const Bytes body = {
      0x00, 0x00, 0x00, 0x00, 0x02, 0, 0, 0, 0, 0, 0, 0, 'h',  'i',         // id 0, length 2
      0x01, 0x00, 0x00, 0x00, 0x03, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x02, 0x03,  // id 1, length 3
      0x02, 0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0,                    // id 2, empty
  };
  const uint32_t crc = image::Crc32Update(body.data(), body.size(), 0xFFFFFFFFu);
  Bytes expected = {0xFE,
                    0xED,
                    0xBE,
                    0xCE,
                    static_cast<uint8_t>(crc),
                    static_cast<uint8_t>(crc >> 8),
                    static_cast<uint8_t>(crc >> 16),
                    static_cast<uint8_t>(crc >> 24)};
  expected.insert(expected.end(), body.begin(), body.end());

  TempDir dir;
  uint64_t written = 0;
  // written reports the bytes put on disk: 8 header bytes plus 14, 15 and 12 for the three
  // sections, 49 in all.
  ASSERT_EQ(file.WriteFile(dir.File("a.zyc"), written), image::kZycSuccess);
  EXPECT_EQ(written, expected.size());
  EXPECT_EQ(ReadByteVector(dir.File("a.zyc")), expected);
}

// With no sections the body is empty, and these checks require the stored CRC to be 0; the "header
// only, CRC not 0" case is the failing counterpart.
TEST(ZycFile, AContainerWithoutSectionsIsTheHeaderWithCrcZero) {
  TempDir dir;
  uint64_t written = 0;
  ASSERT_EQ(image::TZYCFile().WriteFile(dir.File("empty.zyc"), written), image::kZycSuccess);
  EXPECT_EQ(written, 8u);
  EXPECT_EQ(ReadByteVector(dir.File("empty.zyc")), (Bytes{0xFE, 0xED, 0xBE, 0xCE, 0, 0, 0, 0}));

  image::TZYCFile file = FileWithPreviousSections();
  uint64_t length = 99, offset = 99;
  uint32_t date = 0;
  // Reading an empty container succeeds and replaces the previous sections with none; length is
  // the file size and offset comes back 0.
  EXPECT_EQ(file.ReadFile(dir.File("empty.zyc"), length, offset, date), image::kZycSuccess);
  EXPECT_EQ(length, 8u);
  EXPECT_EQ(offset, 0u);
  EXPECT_EQ(file.SectionCount(), 0u);
}

TEST(ZycFile, WrittenAndReadBackKeepsSectionsAndOrder) {
  image::TZYCFile original;
  // A 128 KiB section with a varied byte pattern checks that large data survives the round trip
  // byte for byte.
  Bytes image(0x20000);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 13 + 5);
  const Bytes msm = {0xDE, 0xAD};
  const Bytes note = {'n'};
  original.SetSection(7, note.size(), note.data());
  original.SetSection(1, image.size(), image.data());
  // Ids keep insertion order rather than being sorted: 7, 1 and 0xFFFFFFFF come back in that
  // order.
  original.SetSection(0xFFFFFFFFu, msm.size(), msm.data());

  TempDir dir;
  uint64_t written = 0;
  ASSERT_EQ(original.WriteFile(dir.File("c.zyc"), written), image::kZycSuccess);

  image::TZYCFile copy;
  uint64_t length = 0, offset = 0;
  uint32_t date = 0;
  ASSERT_EQ(copy.ReadFile(dir.File("c.zyc"), length, offset, date), image::kZycSuccess);
  EXPECT_EQ(length, written);
  ASSERT_EQ(copy.SectionCount(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(copy.Sections()[i].id, original.Sections()[i].id);
    EXPECT_EQ(copy.Sections()[i].length, original.Sections()[i].length);
    EXPECT_EQ(copy.Sections()[i].data, original.Sections()[i].data);
  }
  Bytes out(image.size());
  uint64_t sectionLength = 0;
  ASSERT_EQ(copy.GetSection(1, sectionLength, out.data()), image::kZycSuccess);
  EXPECT_EQ(sectionLength, image.size());
  EXPECT_EQ(out, image);
}

TEST(ZycFile, ReadReportsTheModificationStampAsDosDateAndTime) {
  TempDir dir;
  const std::string path = dir.File("d.zyc");
  WriteBytes(path, Container({}));
  struct tm local {};
  local.tm_year = 2024 - 1900, local.tm_mon = 2, local.tm_mday = 15;
  local.tm_hour = 13, local.tm_min = 45, local.tm_sec = 31, local.tm_isdst = -1;
  const time_t stamp = mktime(&local);
  std::filesystem::last_write_time(path,
                                   std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(stamp)));

  image::TZYCFile file;
  uint64_t length = 0, offset = 0;
  uint32_t date = 0;
  ASSERT_EQ(file.ReadFile(path, length, offset, date), image::kZycSuccess);
  // DOS packing: date = (year - 1980) << 9 | month << 5 | day, where tm_mon 2 is March, so 44 << 9
  // | 3 << 5 | 15 = 22639; time = hour << 11 | minute << 5 | second / 2 = 26624 + 1440 + 15 =
  // 28079. The date goes in the high 16 bits.
  const uint32_t expectedDate = (2024 - 1980) << 9 | 3 << 5 | 15;
  const uint32_t expectedTime = 13 << 11 | 45 << 5 | 31 / 2;
  EXPECT_EQ(date, expectedDate << 16 | expectedTime);
}

struct BadFileCase {
  const char* name;
  Bytes bytes;
  image::TZYCError code;
  uint64_t offset;
};

// offset is where the parser stopped: the start of the field or data it could not complete, 4 when
// the CRC slot is short, or the file length when only the CRC check fails.
std::vector<BadFileCase> BadFileCases() {
  const Bytes valid = Container({{1, {0xAA, 0xBB, 0xCC, 0xDD}}, {2, {0x11}}});
  // valid: header 0..7, id 8..11, length 12..19, data 20..23, id 24..27,
  // length 28..35, data 36; 37 bytes.
  auto cut = [&](size_t n) { return Bytes(valid.begin(), valid.begin() + static_cast<ptrdiff_t>(n)); };
  Bytes flipped = valid;
  // Flips one bit inside the first section's data, leaving the structure whole so only the CRC
  // check can catch it.
  flipped[22] ^= 0x01;
  Bytes badCrc = valid;
  badCrc[4] ^= 0x80;
  Bytes badMagic = valid;
  badMagic[3] = 0xCF;
  Bytes hugeLength = Container({{1, {0xAA}}});
  for (int i = 12; i < 20; ++i) hugeLength[static_cast<size_t>(i)] = 0xFF;  // p + n would wrap
  Bytes longerThanLeft = Container({{1, {0xAA}}});
  // Claims 2 data bytes while only 1 is left in the file.
  longerThanLeft[12] = 2;
  // Cut inside the second length field and given a wrong CRC: the structural failure at 28 is
  // reported rather than the CRC.
  Bytes structureAndCrcBroken = cut(30);
  structureAndCrcBroken[4] ^= 0xFF;

  return {
      {"empty file", {}, image::kZycBadMagicNumber, 0},
      {"3 bytes", {0xFE, 0xED, 0xBE}, image::kZycBadMagicNumber, 0},
      {"wrong magic", badMagic, image::kZycBadMagicNumber, 0},
      {"big-endian magic", {0xCE, 0xBE, 0xED, 0xFE, 0, 0, 0, 0}, image::kZycBadMagicNumber, 0},
      {"magic and 2 bytes", {0xFE, 0xED, 0xBE, 0xCE, 0, 0}, image::kZycBadCrc, 4},
      {"magic alone", {0xFE, 0xED, 0xBE, 0xCE}, image::kZycBadCrc, 4},
      {"ends inside first id", cut(10), image::kZycUnexpectedEndOfFile, 8},
      {"ends after first id", cut(12), image::kZycUnexpectedEndOfFile, 12},
      {"ends inside first length", cut(19), image::kZycUnexpectedEndOfFile, 12},
      {"ends inside first data", cut(22), image::kZycUnexpectedEndOfFile, 20},
      {"ends inside second id", cut(26), image::kZycUnexpectedEndOfFile, 24},
      {"ends inside second length", cut(30), image::kZycUnexpectedEndOfFile, 28},
      {"ends before second data", cut(36), image::kZycUnexpectedEndOfFile, 36},
      {"length beyond the file", longerThanLeft, image::kZycUnexpectedEndOfFile, 20},
      {"length near 2^64", hugeLength, image::kZycUnexpectedEndOfFile, 20},
      {"damaged structure wins over CRC", structureAndCrcBroken, image::kZycUnexpectedEndOfFile, 28},
      {"one data byte changed", flipped, image::kZycCrcFail, 37},
      {"stored CRC changed", badCrc, image::kZycCrcFail, 37},
      {"header only, CRC not 0", {0xFE, 0xED, 0xBE, 0xCE, 1, 0, 0, 0}, image::kZycCrcFail, 8},
  };
}

TEST(ZycFile, BadFilesGiveTheirCodeAndOffsetAndKeepThePreviousSections) {
  TempDir dir;
  for (const auto& c : BadFileCases()) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File("bad.zyc");
    WriteBytes(path, c.bytes);
    image::TZYCFile file = FileWithPreviousSections();
    uint64_t length = 0, offset = 12345;
    uint32_t date = 0;
    EXPECT_EQ(file.ReadFile(path, length, offset, date), c.code);
    EXPECT_EQ(offset, c.offset);
    // Whatever the failure, length is the full file size.
    EXPECT_EQ(length, c.bytes.size());
    ExpectPreviousSections(file);
  }
}

TEST(ZycFile, AFileThatCannotBeReadGivesCode1) {
  TempDir dir;
  image::TZYCFile file = FileWithPreviousSections();
  uint64_t length = 7, offset = 7;
  uint32_t date = 0;
  EXPECT_EQ(file.ReadFile(dir.File("missing.zyc"), length, offset, date), image::kZycCouldNotOpenFile);
  EXPECT_EQ(offset, 0u);
  // A folder path fails like a missing file.
  EXPECT_EQ(file.ReadFile(dir.Path(), length, offset, date), image::kZycCouldNotOpenFile);  // a folder
  ExpectPreviousSections(file);
}

// A sparse file one byte over kZycMaxFileSize is refused with the open-failure code and offset 0,
// before any content is parsed.
TEST(ZycFile, AFileAbove256MiBIsRefusedUnread) {
  TempDir dir;
  const std::string path = dir.File("huge.zyc");
  WriteBytes(path, Container({}));
  ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(image::kZycMaxFileSize + 1)), 0);  // sparse, no disk use
  image::TZYCFile file = FileWithPreviousSections();
  uint64_t length = 0, offset = 0;
  uint32_t date = 0;
  EXPECT_EQ(file.ReadFile(path, length, offset, date), image::kZycCouldNotOpenFile);
  EXPECT_EQ(offset, 0u);
  ExpectPreviousSections(file);
}

// Both sections with id 1 are kept; GetSection and GetSectionLength find the first with that id.
TEST(ZycFile, RepeatedIdsAreReadAndLookupsFindTheFirst) {
  TempDir dir;
  WriteBytes(dir.File("dup.zyc"), Container({{1, {0x10}}, {1, {0x20, 0x21}}}));
  image::TZYCFile file;
  uint64_t length = 0, offset = 0;
  uint32_t date = 0;
  ASSERT_EQ(file.ReadFile(dir.File("dup.zyc"), length, offset, date), image::kZycSuccess);
  EXPECT_EQ(file.SectionCount(), 2u);
  uint64_t sectionLength = 0;
  uint8_t out[2] = {0, 0};
  ASSERT_EQ(file.GetSection(1, sectionLength, out), image::kZycSuccess);
  EXPECT_EQ(sectionLength, 1u);
  EXPECT_EQ(out[0], 0x10);

  // Removing the first lets the second move up.
  ASSERT_EQ(file.RemoveSection(1), image::kZycSuccess);
  ASSERT_EQ(file.GetSectionLength(1, sectionLength), image::kZycSuccess);
  EXPECT_EQ(sectionLength, 2u);
}

TEST(ZycFile, SetSectionReplacesInPlaceAndAppendsNewIds) {
  image::TZYCFile file;
  const Bytes first = {1}, second = {2, 2}, third = {3, 3, 3};
  EXPECT_EQ(file.SetSection(0, first.size(), first.data()), image::kZycSuccess);
  EXPECT_EQ(file.SetSection(1, second.size(), second.data()), image::kZycSuccess);
  // Setting id 0 again replaces its data and length where it stands, so id 0 stays ahead of id 1.
  EXPECT_EQ(file.SetSection(0, third.size(), third.data()), image::kZycSuccess);
  ASSERT_EQ(file.SectionCount(), 2u);
  EXPECT_EQ(file.Sections()[0].id, 0u);
  EXPECT_EQ(file.Sections()[0].length, 3u);
  EXPECT_EQ(file.Sections()[0].data, third);
  EXPECT_EQ(file.Sections()[1].id, 1u);

  const Bytes expected = Container({{0, third}, {1, second}});
  // BuildFileImage yields the same bytes as the hand-built container, so the in-memory image
  // follows the file format.
  EXPECT_EQ(file.BuildFileImage(), expected);
}

TEST(ZycFile, LookupsOfAnAbsentIdGiveCode5AndWriteNothing) {
  image::TZYCFile file = FileWithPreviousSections();
  // For an absent id, GetSectionLength sets length to 0, while GetSection leaves both length and
  // destination as they were.
  uint64_t length = 77;
  EXPECT_EQ(file.GetSectionLength(5, length), image::kZycSectionNotFound);
  EXPECT_EQ(length, 0u);
  length = 77;
  uint8_t destination = 0x5A;
  EXPECT_EQ(file.GetSection(5, length, &destination), image::kZycSectionNotFound);
  EXPECT_EQ(length, 77u);
  EXPECT_EQ(destination, 0x5A);
  EXPECT_EQ(file.RemoveSection(5), image::kZycSectionNotFound);
  ExpectPreviousSections(file);
}

TEST(ZycFile, LittleEndianHelpers) {
  Bytes bytes;
  image::TZYCFile::AppendByte(bytes, 0xAB);
  image::TZYCFile::AppendU32(bytes, 0x01020304u);
  image::TZYCFile::AppendU64(bytes, 0x1122334455667788ull);
  // PutU32 overwrites the 4 bytes at offset 1, replacing the appended 0x01020304 with D4 C3 B2 A1.
  image::TZYCFile::PutU32(bytes, 1, 0xA1B2C3D4u);
  EXPECT_EQ(bytes, (Bytes{0xAB, 0xD4, 0xC3, 0xB2, 0xA1, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11}));
}

TEST(ZycFile, FailedWritesGiveTheirCodeAndKeepTheOldFile) {
  TempDir dir;
  const std::string path = dir.File("keep.zyc");
  const Bytes old = Container({{1, {1, 2, 3}}});
  WriteBytes(path, old);
  image::TZYCFile file;
  const Bytes data(5000, 0x77);
  file.SetSection(1, data.size(), data.data());
  uint64_t written = 99;

  // A path inside a folder that does not exist cannot be created; written is set to 0 on failure.
  EXPECT_EQ(file.WriteFile(dir.File("missing/keep.zyc"), written), image::kZycCouldNotCreateNewFile);
  EXPECT_EQ(written, 0u);

  struct Hook {
    // A request over 100 bytes gets a short write of 100; one of 100 bytes or fewer fails with
    // ENOSPC.
    static ssize_t DiskFull(int fd, const void* buffer, size_t count) {
      if (count > 100) return ::write(fd, buffer, 100);
      errno = ENOSPC;
      return -1;
    }
    // Fails every call with EACCES, the error a read-only folder gives when a file is created in
    // it.
    static int ReadOnlyFolder(const char*, int, mode_t) {
      errno = EACCES;
      return -1;
    }
  };
  struct Case {
    const char* name;
    image::FileSystemCalls calls;
    image::TZYCError code;
  };
  const Case cases[] = {
      {"disk full", {nullptr, &Hook::DiskFull, nullptr}, image::kZycErrorWritingToFile},
      {"read-only folder", {&Hook::ReadOnlyFolder, nullptr, nullptr}, image::kZycCouldNotCreateNewFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    image::SetFileSystemCallsForTesting(c.calls);
    written = 99;
    EXPECT_EQ(file.WriteFile(path, written), c.code);
    // Reset with an empty set right after the call, so the hook reaches neither the check of the
    // old file nor the next case.
    image::SetFileSystemCallsForTesting({});
    EXPECT_EQ(written, 0u);
    // The failed save leaves the old file whole.
    EXPECT_EQ(ReadByteVector(path), old);
  }

  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);  // a read-only file, whoever saves
  written = 99;
  EXPECT_EQ(file.WriteFile(path, written), image::kZycCouldNotCreateNewFile);
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(ReadByteVector(path), old);
}

TEST(ZycFile, ErrorMessagesNameEveryCode) {
  EXPECT_EQ(image::ZycErrorMessage(0), "SUCCESS");
  EXPECT_EQ(image::ZycErrorMessage(8), "Unexpected end of file");
  EXPECT_EQ(image::ZycErrorMessage(11), "CRC fail");
  // Codes outside the known range are formatted with their number.
  EXPECT_EQ(image::ZycErrorMessage(12), "unknown error (12)");
  EXPECT_EQ(image::ZycErrorMessage(-1), "unknown error (-1)");
  EXPECT_EQ(image::ZycSectionNames[0], "File Header");
  EXPECT_EQ(image::ZycSectionNames[8], "MSM Image Image Information");
  EXPECT_EQ(image::ZycSectionNames[16], "QEN firmware version");
}

// Mutated valid files: any outcome is allowed except a crash, a partly
// replaced section list, or an accepted file that does not write back to
// the same bytes.
TEST(ZycFile, MutatedFilesNeverCrashOrHalfReplaceTheSections) {
  const Bytes seed = Container({{0, {'h', 'e', 'a', 'd'}}, {1, Bytes(64, 0x5A)}, {2, {1, 2, 3}}});
  // The fixed seed makes every run draw the same mutations, so a failing iteration number can be
  // replayed.
  std::mt19937 rng(20240517);
  int accepted = 0;
  for (int iteration = 0; iteration < 3000; ++iteration) {
    Bytes bytes = seed;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      switch (rng() % 4) {
        case 0:  // change a byte
          bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
          break;
        case 1:  // cut the file
          bytes.resize(rng() % (bytes.size() + 1));
          break;
        case 2:  // insert a byte
          bytes.insert(bytes.begin() + static_cast<ptrdiff_t>(rng() % (bytes.size() + 1)), static_cast<uint8_t>(rng()));
          break;
        case 3:  // change a length field's high byte
          // Bytes 12..19 are the first section's length field, so this makes lengths that reach
          // past the file or wrap.
          if (bytes.size() > 19) bytes[12 + rng() % 8] = static_cast<uint8_t>(rng());
          break;
      }
      // Once the file is empty no byte is left to pick, and case 0 would take a remainder by zero,
      // so mutation stops.
      if (bytes.empty()) break;
    }
    // Mutations often break only the CRC; fix it up half the time so the
    // structural checks see the damage too.
    if (bytes.size() >= 8 && rng() % 2) {
      uint32_t crc = image::Crc32Update(bytes.data() + 8, bytes.size() - 8, 0xFFFFFFFFu);
      for (int i = 0; i < 4; ++i) bytes[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (8 * i));
    }

    image::TZYCFile file = FileWithPreviousSections();
    uint64_t offset = 0;
    // ParseFileImage works on the bytes in memory and reports the stop offset as ReadFile does.
    image::TZYCError code = file.ParseFileImage(bytes, offset);
    ASSERT_TRUE(code == image::kZycSuccess || code == image::kZycBadMagicNumber || code == image::kZycBadCrc ||
                code == image::kZycUnexpectedEndOfFile || code == image::kZycCrcFail)
        << "iteration " << iteration;
    ASSERT_LE(offset, bytes.size()) << "iteration " << iteration;
    if (code == image::kZycSuccess) {
      ++accepted;
      // An accepted file must rebuild to exactly its input bytes, so the parser accepts nothing it
      // cannot write back.
      ASSERT_EQ(file.BuildFileImage(), bytes) << "iteration " << iteration;
    } else {
      ExpectPreviousSections(file);
    }
  }
  // Some mutants, such as a changed data byte with its CRC fixed, must pass, or the round-trip
  // branch would never run.
  EXPECT_GT(accepted, 0);  // the fix-up lets some mutants through
}

}  // namespace
