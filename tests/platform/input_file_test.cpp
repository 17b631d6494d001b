/*
 * Tests the input-file reader in three ways: a whole-file read bounded by a byte limit, a prefix
 * read on an opened file, and the refusal of paths that are not regular files. Each failing case
 * checks both the error kind and the exact message text. Files come from WriteFile with a known
 * byte pattern, so read contents can be compared byte for byte.
 */
#include "platform/InputFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "TestFiles.h"

namespace {

using platform::InputFile;
using platform::InputFileError;
using testing_support::TempDir;

// Byte i holds i truncated to 8 bits, so a 5000-byte file repeats 0..255. The full path is
// returned so callers can open the file directly.
std::string WriteFile(const TempDir& dir, const std::string& name, size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i);
  testing_support::WriteBytes(dir.File(name), bytes);
  return dir.File(name);
}

TEST(InputFile, ReadsAWholeFileUpToItsLimitAndNoFurther) {
  TempDir dir;
  const std::string path = WriteFile(dir, "ten.bin", 10);
  // The limit is inclusive: the 10-byte file is read at limit 10 or 1000 and refused at 9 or 0.
  struct Case {
    uint64_t limit;
    bool read;
  } cases[] = {{10, true}, {1000, true}, {9, false}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    // The vector starts with a sentinel 42, so a successful read must replace the contents rather
    // than append to them.
    std::vector<uint8_t> bytes = {42};
    InputFileError error = InputFileError::None;
    std::string text;
    EXPECT_EQ(platform::ReadInputFile(path, c.limit, bytes, error, &text), c.read);
    if (c.read) {
      EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
      EXPECT_EQ(error, InputFileError::None);
      EXPECT_EQ(text, "");
    } else {
      EXPECT_EQ(error, InputFileError::TooLarge);
      // The message gives the file's real size and the limit that was passed.
      EXPECT_EQ(text, "'" + path + "' is too large: 10 bytes, at most " + std::to_string(c.limit) + " expected.");
    }
  }
}

TEST(InputFile, ReadStartTakesThePrefixAndTellsTheWholeSize) {
  TempDir dir;
  InputFile file;
  ASSERT_TRUE(file.Open(WriteFile(dir, "long.bin", 5000)));
  EXPECT_EQ(file.Size(), 5000u);
  std::vector<uint8_t> bytes;
  // Only bytes 0, 1, 2 are taken, while Size() above still reports all 5000.
  ASSERT_TRUE(file.ReadStart(3, bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 1, 2}));

  // The same InputFile can be reopened on another path. A prefix longer than the file yields just
  // the 2 bytes that exist.
  ASSERT_TRUE(file.Open(WriteFile(dir, "short.bin", 2)));
  ASSERT_TRUE(file.ReadStart(3, bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 1}));
}

TEST(InputFile, WhatIsNoRegularFileIsRefusedByKind) {
  TempDir dir;
  // A FIFO and a directory are made so Open meets each non-regular kind; /dev/null supplies the
  // device case.
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir(dir.File("folder").c_str(), 0700), 0);
  struct Case {
    std::string path;
    InputFileError error;
    std::string text;
  } cases[] = {
      {dir.File("missing"), InputFileError::NotFound, "does not exist."},
      {dir.File("missing/below"), InputFileError::NotFound, "does not exist."},
      {dir.File("pipe"), InputFileError::NotRegularFile, "is a named pipe, not a file."},
      {dir.File("folder"), InputFileError::NotRegularFile, "is a folder, not a file."},
      {"/dev/null", InputFileError::NotRegularFile, "is a device, not a file."},
      {"", InputFileError::NotFound, "does not exist."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    InputFile file;
    EXPECT_FALSE(file.Open(c.path));
    EXPECT_EQ(file.Error(), c.error);
    // Every message is the quoted path followed by the kind. An empty path and a path below a
    // missing entry both count as not found.
    EXPECT_EQ(file.ErrorText(), "'" + c.path + "' " + c.text);
    std::vector<uint8_t> bytes;
    // A refused Open leaves nothing readable, so ReadAll fails as well.
    EXPECT_FALSE(file.ReadAll(100, bytes)) << "nothing is read from a refused file";
  }
}

}  // namespace
