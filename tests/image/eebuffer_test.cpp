/*
 * Exercises the two-bank image buffer. Each test builds an EEbuffer of a chosen size and works
 * through its typed, block, whole-bank or file accessors on either the working bank (false) or the
 * transfer bank (true). It reads results back through Bank, which copies a whole bank out with
 * GetImage. The expectations fix several behaviours: a fresh bank reads 0xFF, multibyte fields are
 * little-endian, a refused access returns -1 and changes nothing, and block copies are cut at the
 * image end. A load or save either succeeds whole or leaves its target as it was. The last test
 * swaps in failing file-system calls with SetFileSystemCallsForTesting and restores the defaults
 * with an empty set after each case.
 */
#include "image/EEbuffer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TestFiles.h"
#include "image/ImageLayout.h"
#include "image/SafeFileWrite.h"

namespace {

using testing_support::ReadByteVector;
using testing_support::TempDir;
using testing_support::WriteBytes;

// The bank selector passed to every accessor: false picks the working image, true the transfer
// image.
constexpr bool kWorking = false;
constexpr bool kTransfer = true;

// Copies a whole bank into a vector sized by Size(); the length that GetImage reports is not
// checked, so the helper relies on GetImage filling all Size() bytes.
std::vector<uint8_t> Bank(const image::EEbuffer& image, bool bank) {
  std::vector<uint8_t> bytes(static_cast<size_t>(image.Size()));
  int32_t length = 0;
  image.GetImage(bytes.data(), length, bank);
  return bytes;
}

// A new buffer reads 0xFF in every byte of both banks, and two such bytes read as the word 0xFFFF.
TEST(EEbuffer, NewImageHoldsFFInBothBanks) {
  image::EEbuffer image(image::ImageSize);
  EXPECT_EQ(image.Size(), image::ImageSize);
  EXPECT_EQ(Bank(image, kWorking), std::vector<uint8_t>(image::ImageSize, 0xFF));
  EXPECT_EQ(Bank(image, kTransfer), std::vector<uint8_t>(image::ImageSize, 0xFF));
  EXPECT_EQ(image.ReadWord(0, kWorking), 0xFFFF);
}

// Fields sit at 10, 20, 30 and 40 with 0xFF gaps between them, so a byte written past a field's
// width would show in the check on the byte just after it.
TEST(EEbuffer, TypedFieldsAreLittleEndianAndKeepToTheirBank) {
  image::EEbuffer image(64);
  EXPECT_EQ(image.WriteWord(10, 0x1234, kWorking), 0);
  EXPECT_EQ(image.ReadByte(10, kWorking), 0x34);
  EXPECT_EQ(image.ReadByte(11, kWorking), 0x12);
  EXPECT_EQ(image.ReadByte(12, kWorking), 0xFF);

  EXPECT_EQ(image.WriteTriple(20, 0xAB123456u, kWorking), 0);  // top byte dropped
  EXPECT_EQ(image.ReadByte(20, kWorking), 0x56);
  EXPECT_EQ(image.ReadByte(22, kWorking), 0x12);
  EXPECT_EQ(image.ReadByte(23, kWorking), 0xFF);
  // ReadTriple assembles bytes 20..22 as 0x56 + 0x34<<8 + 0x12<<16 = 0x123456; the dropped 0xAB
  // never reaches byte 23.
  EXPECT_EQ(image.ReadTriple(20, kWorking), 0x123456);

  EXPECT_EQ(image.WriteDword(30, 0x89ABCDEFu, kWorking), 0);
  EXPECT_EQ(image.ReadByte(30, kWorking), 0xEF);
  EXPECT_EQ(image.ReadByte(33, kWorking), 0x89);
  EXPECT_EQ(image.ReadDword(30, kWorking), 0x89ABCDEFu);
  // An unaligned word inside the dword: bytes 31 and 32 hold 0xCD and 0xAB, giving 0xABCD, so
  // reads need no alignment.
  EXPECT_EQ(image.ReadWord(31, kWorking), 0xABCD);

  EXPECT_EQ(image.WriteByte(40, 0x1A5, kWorking), 0);  // low 8 bits only
  EXPECT_EQ(image.ReadByte(40, kWorking), 0xA5);
  EXPECT_EQ(image.ReadByte(41, kWorking), 0xFF);

  // The transfer bank saw none of it.
  EXPECT_EQ(Bank(image, kTransfer), std::vector<uint8_t>(64, 0xFF));
  // Writing the same address in the transfer bank must leave the working bank's 0x1234 in place.
  EXPECT_EQ(image.WriteWord(10, 0x5678, kTransfer), 0);
  EXPECT_EQ(image.ReadWord(10, kTransfer), 0x5678);
  EXPECT_EQ(image.ReadWord(10, kWorking), 0x1234);
}

// Every typed field must lie wholly inside the image; a refused write
// changes nothing, not even the bytes that would have fitted.
TEST(EEbuffer, TypedFieldsOutsideTheImageAreRefused) {
  constexpr int32_t kSize = 32;
  struct Field {
    const char* name;
    int width;
  };
  const Field fields[] = {{"byte", 1}, {"word", 2}, {"triple", 3}, {"dword", 4}};
  for (const auto& field : fields) {
    // Addresses probed for each width: -1, the last fitting start (kSize - width), one past it,
    // the last byte, the image end and both int32 extremes; for width 1 the second and fourth
    // coincide at 31.
    for (int32_t address : {-1, kSize - field.width, kSize - field.width + 1, kSize - 1, kSize, INT32_MAX, INT32_MIN}) {
      SCOPED_TRACE(std::string(field.name) + " at " + std::to_string(address));
      image::EEbuffer image(kSize);
      // Filling with 0x5A rather than the 0xFF default makes any partial write of the zero value
      // visible in the bank check below.
      image.Fill(0x5A, kWorking);
      // Computed in 64 bits so INT32_MAX + width cannot overflow; for width 4, address 28 ends at
      // 32 and is inside, while 29 ends at 33 and is outside.
      const bool inside = address >= 0 && static_cast<int64_t>(address) + field.width <= kSize;
      int readResult = 0;
      int writeResult = 0;
      uint32_t dword = 0;
      switch (field.width) {
        case 1:
          readResult = image.ReadByte(address, kWorking);
          writeResult = image.WriteByte(address, 0, kWorking);
          break;
        case 2:
          readResult = image.ReadWord(address, kWorking);
          writeResult = image.WriteWord(address, 0, kWorking);
          break;
        case 3:
          readResult = image.ReadTriple(address, kWorking);
          writeResult = image.WriteTriple(address, 0, kWorking);
          break;
        case 4:
          // ReadDword returns an unsigned value, so a refused read cannot come back as -1; the
          // checks below expect 0xFFFFFFFF for it instead.
          dword = image.ReadDword(address, kWorking);
          writeResult = image.WriteDword(address, 0, kWorking);
          break;
      }
      if (inside) {
        EXPECT_EQ(writeResult, 0);
        if (field.width == 4) {
          EXPECT_EQ(dword, 0x5A5A5A5Au);
        } else {
          // The smaller readers return the value or -1, so any non-negative result counts as an
          // accepted read.
          EXPECT_GE(readResult, 0);
        }
      } else {
        EXPECT_EQ(writeResult, -1);
        if (field.width == 4) {
          EXPECT_EQ(dword, 0xFFFFFFFFu);
        } else {
          EXPECT_EQ(readResult, -1);
        }
        EXPECT_EQ(Bank(image, kWorking), std::vector<uint8_t>(kSize, 0x5A));
      }
    }
  }
}

// CheckAddress accepts 0..Size()-1. A zero-size buffer refuses every address, yet a block read
// from it returns 0 bytes copied rather than -1, and saving it returns 0 and leaves an empty file.
TEST(EEbuffer, CheckAddressAndAnEmptyImage) {
  image::EEbuffer image(16);
  EXPECT_EQ(image.CheckAddress(0), 0);
  EXPECT_EQ(image.CheckAddress(15), 0);
  EXPECT_EQ(image.CheckAddress(16), -1);
  EXPECT_EQ(image.CheckAddress(-1), -1);

  image::EEbuffer empty(0);
  EXPECT_EQ(empty.CheckAddress(0), -1);
  EXPECT_EQ(empty.ReadByte(0, kWorking), -1);
  EXPECT_EQ(empty.WriteByte(0, 1, kWorking), -1);
  uint8_t byte = 0;
  EXPECT_EQ(empty.ReadBlock(0, &byte, kWorking, 1), 0);
  TempDir dir;
  EXPECT_EQ(empty.SaveToFile(dir.File("empty.mem"), kWorking), 0);
  EXPECT_TRUE(ReadByteVector(dir.File("empty.mem")).empty());
}

// Each case gives a start, a requested length and the number of bytes that should move. Copies are
// cut at the image end; a negative address, a zero or negative length, or a start at the end moves
// nothing.
TEST(EEbuffer, BlockCopiesStopAtTheEndOfTheImage) {
  constexpr int32_t kSize = 64;
  struct Case {
    int32_t address;
    int32_t length;
    int32_t copied;
  };
  const Case cases[] = {
      {0, 16, 16}, {kSize - 4, 16, 4}, {kSize - 1, 1, 1}, {kSize, 1, 0},
      {-1, 16, 0}, {10, 0, 0},         {10, -5, 0},       {0, kSize + 100, kSize},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("address " + std::to_string(c.address) + " length " + std::to_string(c.length));
    image::EEbuffer image(kSize);
    // The source has one spare byte beyond the length, and std::max keeps the size valid for the
    // -5 case.
    std::vector<uint8_t> source(static_cast<size_t>(std::max(c.length, 0)) + 1, 0x11);
    EXPECT_EQ(image.WriteBlock(c.address, source.data(), kTransfer, c.length), c.copied);
    std::vector<uint8_t> expected(kSize, 0xFF);
    // Only the copied range of the transfer bank turns 0x11; for {kSize - 4, 16, 4} that is bytes
    // 60..63.
    for (int32_t i = 0; i < c.copied; ++i) expected[static_cast<size_t>(c.address + i)] = 0x11;
    EXPECT_EQ(Bank(image, kTransfer), expected);
    EXPECT_EQ(Bank(image, kWorking), std::vector<uint8_t>(kSize, 0xFF));

    // The destination starts at 0x00, so every byte beyond the reported count must stay 0x00,
    // which shows ReadBlock writes no further than it reports.
    std::vector<uint8_t> destination(source.size(), 0x00);
    EXPECT_EQ(image.ReadBlock(c.address, destination.data(), kTransfer, c.length), c.copied);
    for (size_t i = 0; i < destination.size(); ++i) {
      EXPECT_EQ(destination[i], i < static_cast<size_t>(c.copied) ? 0x11 : 0x00) << "byte " << i;
    }
  }
}

// ResetTransferImage(false) blanks the transfer bank to 0xFF, ResetTransferImage(true) copies the
// working bank into it, and AcceptTransferImage copies the transfer bank into the working one. A
// reset leaves the working bank as it was.
TEST(EEbuffer, TransferImageIsResetAndAccepted) {
  image::EEbuffer image(256);
  image.WriteWord(0, 0x1111, kWorking);
  image.WriteWord(0, 0x2222, kTransfer);

  image.ResetTransferImage(false);
  EXPECT_EQ(Bank(image, kTransfer), std::vector<uint8_t>(256, 0xFF));
  EXPECT_EQ(image.ReadWord(0, kWorking), 0x1111);

  image.ResetTransferImage(true);
  EXPECT_EQ(Bank(image, kTransfer), Bank(image, kWorking));

  image.WriteWord(2, 0x3333, kTransfer);
  image.AcceptTransferImage();
  EXPECT_EQ(image.ReadWord(2, kWorking), 0x3333);
  EXPECT_EQ(Bank(image, kTransfer), Bank(image, kWorking));
}

// SetImage copies min(length, Size()) bytes, returns that count and leaves the rest of the bank
// unchanged; a negative length copies nothing. GetImage reports the bank size through its length
// argument.
TEST(EEbuffer, SetImageCopiesAtMostTheBank) {
  image::EEbuffer image(8);
  const std::vector<uint8_t> shorter = {1, 2, 3};
  EXPECT_EQ(image.SetImage(shorter.data(), 3, kWorking), 3);
  EXPECT_EQ(Bank(image, kWorking), (std::vector<uint8_t>{1, 2, 3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));

  const std::vector<uint8_t> longer(20, 7);
  EXPECT_EQ(image.SetImage(longer.data(), 20, kTransfer), 8);
  EXPECT_EQ(Bank(image, kTransfer), std::vector<uint8_t>(8, 7));
  EXPECT_EQ(image.SetImage(longer.data(), -3, kTransfer), 0);

  std::vector<uint8_t> out(8);
  int32_t length = 0;
  EXPECT_EQ(image.GetImage(out.data(), length, kWorking), 8);
  EXPECT_EQ(length, 8);
  EXPECT_EQ(out[2], 3);
}

// The cases show LoadFromFile accepting only files of exactly 0x10000 or 0x20000 bytes. An
// accepted file is copied up to the image size over a bank reset to 0xFF; any other size returns
// -1 and leaves the bank's earlier content.
TEST(EEbuffer, LoadFromFileTakesOnlyA64KOr128KImage) {
  TempDir dir;
  struct Case {
    size_t fileSize;
    int32_t imageSize;
    int32_t expected;
  };
  const Case cases[] = {
      {0x10000, 0x20000, 0x10000},  // a 64 KB radio: the rest stays blank
      {0x20000, 0x20000, 0x20000},
      {0x20000, 0x10000, 0x10000},  // cut at the image
      {0, 0x20000, -1},
      {100, 0x20000, -1},
      {0x10001, 0x20000, -1},
      {0x20001, 0x20000, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("file of " + std::to_string(c.fileSize) + " bytes");
    std::vector<uint8_t> content(c.fileSize);
    // The byte pattern repeats only every 251 bytes, which is odd and prime, so a copy shifted by
    // any power of two would not match.
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<uint8_t>(i % 251);
    const std::string path = dir.File("image.mem");
    WriteBytes(path, content);

    image::EEbuffer image(c.imageSize);
    image.Fill(0x00, kTransfer);  // a load must clear what was there; a refusal keep it
    EXPECT_EQ(image.LoadFromFile(path, kTransfer), c.expected);
    // The expected bank is the 0x00 fill when the load is refused; otherwise it is 0xFF with the
    // first `expected` bytes taken from the file. A 64 KB file in a 128 KB image leaves
    // 0x10000..0x1FFFF at 0xFF.
    std::vector<uint8_t> expected(static_cast<size_t>(c.imageSize), c.expected < 0 ? 0x00 : 0xFF);
    if (c.expected > 0) std::copy_n(content.begin(), c.expected, expected.begin());
    EXPECT_TRUE(Bank(image, kTransfer) == expected);
    EXPECT_TRUE(Bank(image, kWorking) == std::vector<uint8_t>(static_cast<size_t>(c.imageSize), 0xFF));
  }
}

TEST(EEbuffer, LoadFromFileThatCannotBeReadAnswersMinusOne) {
  TempDir dir;
  image::EEbuffer image(64);
  image.Fill(0x42, kWorking);
  EXPECT_EQ(image.LoadFromFile(dir.File("missing.mem"), kWorking), -1);
  EXPECT_EQ(Bank(image, kWorking), std::vector<uint8_t>(64, 0x42));  // not opened: untouched
  EXPECT_EQ(image.LoadFromFile(dir.Path(), kWorking), -1);           // a folder
  EXPECT_EQ(Bank(image, kWorking), std::vector<uint8_t>(64, 0x42));
}

// The old file is longer than the image, so the exact comparison shows the save replaces it rather
// than overwriting only its first 64 KB; reloading the saved file returns the same bytes.
TEST(EEbuffer, SaveToFileWritesTheWholeBankAndReplacesAnOldFile) {
  TempDir dir;
  const std::string path = dir.File("image.mem");
  WriteBytes(path, std::vector<uint8_t>(0x18000, 0x33));  // longer than the image

  image::EEbuffer image(0x10000);
  image.WriteDword(0, 0x04030201u, kTransfer);
  EXPECT_EQ(image.SaveToFile(path, kTransfer), 0x10000);
  std::vector<uint8_t> expected(0x10000, 0xFF);
  // WriteDword stored 0x04030201 little-endian, so the file starts 01 02 03 04 and the rest stays
  // 0xFF.
  expected[0] = 1, expected[1] = 2, expected[2] = 3, expected[3] = 4;
  EXPECT_TRUE(ReadByteVector(path) == expected);

  image::EEbuffer reloaded(0x10000);
  EXPECT_EQ(reloaded.LoadFromFile(path, kWorking), 0x10000);
  EXPECT_TRUE(Bank(reloaded, kWorking) == expected);
}

TEST(EEbuffer, FailedSaveAnswersMinusOneAndKeepsTheOldFile) {
  TempDir dir;
  image::EEbuffer image(128);
  // The folder does not exist: nothing can be created.
  EXPECT_EQ(image.SaveToFile(dir.File("no-such-folder/image.mem"), kWorking), -1);
  // A folder stands where the file should go: the final replace fails and
  // the folder with its content survives.
  const std::string folder = dir.File("taken");
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  WriteBytes(folder + "/inside", {1, 2, 3});
  EXPECT_EQ(image.SaveToFile(folder, kWorking), -1);
  EXPECT_EQ(ReadByteVector(folder + "/inside"), (std::vector<uint8_t>{1, 2, 3}));

  // The folder refuses the new file, or the disk fills up part-way: the
  // old file stays as it was and the short write is no success.
  struct Fault {
    // Has the signature of open(2) and fails every call with EACCES, so no file can be created.
    static int ReadOnlyFolder(const char*, int, mode_t) {
      errno = EACCES;
      return -1;
    }
    // Writes at most 50 bytes of any larger request and fails with ENOSPC otherwise. For the
    // 128-byte image, a caller that retries the remainder gets 50, then 50, then -1 on the last 28
    // bytes.
    static ssize_t DiskFull(int fd, const void* buffer, size_t count) {
      if (count > 50) return ::write(fd, buffer, 50);
      errno = ENOSPC;
      return -1;
    }
  };
  const std::string path = dir.File("image.mem");
  const std::vector<uint8_t> old(300, 0x5C);
  WriteBytes(path, old);
  // Each FileSystemCalls entry sets one failing call, first the open-like one and then the write.
  for (const image::FileSystemCalls& calls : {image::FileSystemCalls{&Fault::ReadOnlyFolder, nullptr, nullptr},
                                              image::FileSystemCalls{nullptr, &Fault::DiskFull, nullptr}}) {
    image::SetFileSystemCallsForTesting(calls);
    EXPECT_EQ(image.SaveToFile(path, kWorking), -1);
    // Restores the default calls before the old file is read back, so the check and later tests
    // run without the fault.
    image::SetFileSystemCallsForTesting({});
    EXPECT_EQ(ReadByteVector(path), old);
  }
}

}  // namespace
