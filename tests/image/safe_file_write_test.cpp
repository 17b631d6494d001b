#include "image/SafeFileWrite.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempDir.h"

namespace {

using image::SafeWriteResult;
using image::WriteFileSafely;
using testing_support::TempDir;

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (dirent* entry = ::readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
  }
  return names;
}

// Write stand-ins: a disk that fills up after a few bytes, one that takes
// a byte at a time, and one that is interrupted before every write.
size_t g_bytesAccepted = 0;
ssize_t DiskFullAfter10(int fd, const void* buffer, size_t count) {
  if (g_bytesAccepted >= 10) {
    errno = ENOSPC;
    return -1;
  }
  size_t n = std::min<size_t>(count, 10 - g_bytesAccepted);
  g_bytesAccepted += n;
  return ::write(fd, buffer, n);
}
ssize_t OneByteAtATime(int fd, const void* buffer, size_t count) { return ::write(fd, buffer, count ? 1 : 0); }
bool g_interrupted = false;
ssize_t InterruptedEveryOtherCall(int fd, const void* buffer, size_t count) {
  g_interrupted = !g_interrupted;
  if (g_interrupted) {
    errno = EINTR;
    return -1;
  }
  return ::write(fd, buffer, count);
}
ssize_t TakesNothing(int, const void*, size_t) { return 0; }
// What a read-only folder answers to anyone but an administrator.
int FolderRefusesNewFiles(const char*, int, mode_t) {
  errno = EACCES;
  return -1;
}
// A disk that fills up only when the data is flushed (delayed allocation)
// or fails while writing it out.
int FlushFails(int) {
  errno = EIO;
  return -1;
}

struct FileSystemCallsScope {
  explicit FileSystemCallsScope(const image::FileSystemCalls& calls) {
    g_bytesAccepted = 0;
    image::SetFileSystemCallsForTesting(calls);
  }
  ~FileSystemCallsScope() { image::SetFileSystemCallsForTesting({}); }
};

struct WriteHookScope : FileSystemCallsScope {
  explicit WriteHookScope(image::WriteSyscall hook) : FileSystemCallsScope({nullptr, hook, nullptr}) {}
};

class SafeFileWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.File("config.zyc");
    std::ofstream(path_, std::ios::binary) << "previous content";
    data_.resize(1000);
    for (size_t i = 0; i < data_.size(); ++i) data_[i] = static_cast<uint8_t>(i * 7);
  }
  std::vector<uint8_t> Previous() const {
    const std::string text = "previous content";
    return {text.begin(), text.end()};
  }

  TempDir dir_;
  std::string path_;
  std::vector<uint8_t> data_;
};

TEST_F(SafeFileWriteTest, PartialWritesAndInterruptionsStillWriteEverything) {
  for (image::WriteSyscall hook : {image::WriteSyscall(nullptr), &OneByteAtATime, &InterruptedEveryOtherCall}) {
    WriteHookScope scope(hook);
    EXPECT_EQ(WriteFileSafely(path_, data_.data(), data_.size()), SafeWriteResult::Ok);
    EXPECT_EQ(ReadFileBytes(path_), data_);
    EXPECT_EQ(FolderEntries(dir_.Path()), std::vector<std::string>{"config.zyc"});
  }
}

TEST_F(SafeFileWriteTest, AFailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile) {
  struct Case {
    const char* name;
    image::FileSystemCalls calls;
    SafeWriteResult result;
  };
  const Case cases[] = {
      {"read-only folder", {&FolderRefusesNewFiles, nullptr, nullptr}, SafeWriteResult::CreateFailed},
      {"disk full while writing", {nullptr, &DiskFullAfter10, nullptr}, SafeWriteResult::WriteFailed},
      {"write takes nothing", {nullptr, &TakesNothing, nullptr}, SafeWriteResult::WriteFailed},
      {"flush to disk fails", {nullptr, nullptr, &FlushFails}, SafeWriteResult::WriteFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FileSystemCallsScope scope(c.calls);
    EXPECT_EQ(WriteFileSafely(path_, data_.data(), data_.size()), c.result);
    EXPECT_EQ(ReadFileBytes(path_), Previous());
    EXPECT_EQ(FolderEntries(dir_.Path()), std::vector<std::string>{"config.zyc"});
  }
}

TEST_F(SafeFileWriteTest, AMissingFolderOrAFolderInTheFilesPlaceFails) {
  EXPECT_EQ(WriteFileSafely(dir_.File("missing/config.zyc"), data_.data(), data_.size()),
            SafeWriteResult::CreateFailed);
  EXPECT_EQ(WriteFileSafely("", data_.data(), data_.size()), SafeWriteResult::CreateFailed);
  // A file where the folder should be: the new file cannot be made there,
  // and the file in the way is left alone.
  EXPECT_EQ(WriteFileSafely(path_ + "/inner.zyc", data_.data(), data_.size()), SafeWriteResult::CreateFailed);
  EXPECT_EQ(ReadFileBytes(path_), Previous());

  const std::string folder = dir_.File("folder");
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  EXPECT_EQ(WriteFileSafely(folder, data_.data(), data_.size()), SafeWriteResult::WriteFailed);
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(FolderEntries(dir_.Path()).size(), 2u);  // config.zyc and folder, no leftovers
}

// Whoever runs it, administrator included: a file nobody may write is not
// replaced behind the user's back.
TEST_F(SafeFileWriteTest, AReadOnlyFileIsNotReplaced) {
  for (mode_t mode : {0444, 0400, 0000}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(::chmod(path_.c_str(), mode), 0);
    EXPECT_EQ(WriteFileSafely(path_, data_.data(), data_.size()), SafeWriteResult::CreateFailed);
    ASSERT_EQ(::chmod(path_.c_str(), 0644), 0);
    EXPECT_EQ(ReadFileBytes(path_), Previous());
    EXPECT_EQ(FolderEntries(dir_.Path()), std::vector<std::string>{"config.zyc"});
  }
}

// The new file's name must not be longer than the file's own, or a file
// with a name of the longest length allowed could never be saved.
TEST_F(SafeFileWriteTest, AFileWithTheLongestNameAllowedIsReplaced) {
  const std::string name = std::string(251, 'n') + ".zyc";
  const std::string path = dir_.File(name);
  std::ofstream(path, std::ios::binary) << "old";
  ASSERT_EQ(ReadFileBytes(path).size(), 3u);
  EXPECT_EQ(WriteFileSafely(path, data_.data(), data_.size()), SafeWriteResult::Ok);
  EXPECT_EQ(ReadFileBytes(path), data_);
}

// The replaced file keeps its owner and permissions, as writing in place
// would: a file an administrator saves for a user stays the user's, or the
// user could no longer save it. Only an administrator can hand a file to
// another owner, so an ordinary run checks that its own file stays its own.
TEST_F(SafeFileWriteTest, TheReplacedFileKeepsItsOwnerAndPermissions) {
  const uid_t owner = ::geteuid() == 0 ? 4321 : ::geteuid();
  const gid_t group = ::geteuid() == 0 ? 4322 : ::getegid();
  ASSERT_EQ(::chown(path_.c_str(), owner, group), 0);
  ASSERT_EQ(::chmod(path_.c_str(), 0640), 0);
  ASSERT_EQ(WriteFileSafely(path_, data_.data(), data_.size()), SafeWriteResult::Ok);
  struct stat st {};
  ASSERT_EQ(::stat(path_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_uid, owner);
  EXPECT_EQ(st.st_gid, group);
  EXPECT_EQ(ReadFileBytes(path_), data_);
}

TEST_F(SafeFileWriteTest, ASymbolicLinkStaysALinkAndItsTargetIsReplaced) {
  const std::string link = dir_.File("link.zyc");
  ASSERT_EQ(::symlink(path_.c_str(), link.c_str()), 0);
  ASSERT_EQ(WriteFileSafely(link, data_.data(), data_.size()), SafeWriteResult::Ok);
  struct stat st {};
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadFileBytes(path_), data_);
}

TEST_F(SafeFileWriteTest, AnEmptyFileCanBeWritten) {
  EXPECT_EQ(WriteFileSafely(path_, nullptr, 0), SafeWriteResult::Ok);
  EXPECT_TRUE(ReadFileBytes(path_).empty());
}

}  // namespace
