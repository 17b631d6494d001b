#include "image/SafeFileWrite.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"

namespace {

using image::SafeWriteResult;
using image::WriteFileSafely;
using testing_support::TempDir;

// In one read: a byte at a time is slow in a sanitized build, and the
// kill test reads a large file many times.
std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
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

// ---- Saves that never finished --------------------------------------------

std::vector<std::string> TempFilesIn(const std::string& folder) {
  std::vector<std::string> temps;
  for (const std::string& name : FolderEntries(folder)) {
    if (name.rfind(".ktsave", 0) == 0) temps.push_back(name);
  }
  return temps;
}

int NoFlush(int) { return 0; }  // a kill, unlike a power cut, loses nothing the kernel holds
int DieBeforeRename(int) {
  ::raise(SIGKILL);
  return 0;
}

// Runs `save` in a child process and returns once the child has ended, by
// itself or by a SIGKILL after `killAfter` (never, when negative).
void RunSavingChild(const std::function<void()>& save, std::chrono::microseconds killAfter) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    save();
    ::_exit(0);
  }
  if (killAfter.count() >= 0) {
    std::this_thread::sleep_for(killAfter);
    ::kill(child, SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
}

TEST_F(SafeFileWriteTest, ASaveEndedBeforeItsRenameLeavesATempFileTheNextSaveRemoves) {
  FileSystemCallsScope scope({nullptr, nullptr, &DieBeforeRename});
  RunSavingChild([&] { WriteFileSafely(path_, data_.data(), data_.size()); }, std::chrono::microseconds(-1));
  ASSERT_EQ(TempFilesIn(dir_.Path()).size(), 1u) << "the killed save's whole new file is left";
  EXPECT_EQ(ReadFileBytes(path_), Previous());

  image::SetFileSystemCallsForTesting({});
  const std::string other = dir_.File("other.csv");
  ASSERT_EQ(WriteFileSafely(other, data_.data(), data_.size()), SafeWriteResult::Ok);
  EXPECT_EQ(TempFilesIn(dir_.Path()), std::vector<std::string>{}) << "any save into the folder clears it";
}

TEST_F(SafeFileWriteTest, OnlyTheWritersOwnUnusedTempFilesAreRemoved) {
  const std::vector<std::string> foreign = {
      ".ktsave12_3_4.tmp.bak", ".ktsave12_3.tmp",     ".ktsaveX_3_4.tmp",
      "ktsave12_3_4.tmp",      ".ktsave12_3_4_5.tmp", ".ktsave_3_4.tmp",
  };
  for (const std::string& name : foreign) std::ofstream(dir_.File(name)) << "someone else's";
  std::ofstream(dir_.File(".ktsave99_1_2.tmp")) << "left by a crash";
  // A save still running elsewhere holds the lock on its file.
  const std::string running = dir_.File(".ktsave98_1_2.tmp");
  std::ofstream(running) << "being written";
  const int held = ::open(running.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  ASSERT_EQ(WriteFileSafely(path_, data_.data(), data_.size()), SafeWriteResult::Ok);
  std::vector<std::string> left = FolderEntries(dir_.Path());
  std::sort(left.begin(), left.end());
  std::vector<std::string> expected = foreign;
  expected.push_back(".ktsave98_1_2.tmp");
  expected.push_back("config.zyc");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
  ::close(held);
}

// Saves killed at random moments, many times over: the file is always one
// whole generation, never a mix or a cut, and what a killed save leaves
// behind is gone after the next one.
TEST_F(SafeFileWriteTest, SavesKilledAtRandomMomentsLeaveOneWholeGeneration) {
  constexpr size_t kWords = 16 * 1024;  // 64 KB, a configuration file's size
  const auto generation = [](uint32_t g) { return std::vector<uint32_t>(kWords, g); };
  const auto save = [&](uint32_t g) {
    const std::vector<uint32_t> words = generation(g);
    return WriteFileSafely(path_, reinterpret_cast<const uint8_t*>(words.data()), words.size() * sizeof(uint32_t));
  };
  FileSystemCallsScope scope({nullptr, nullptr, &NoFlush});
  ASSERT_EQ(save(0), SafeWriteResult::Ok);

  std::mt19937 random(20261212);
  std::uniform_int_distribution<int> pause(0, 2000);
  int tempsLeft = 0;
  for (uint32_t round = 1; round <= 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    RunSavingChild(
        [&] {
          for (uint32_t g = round * 100000;; ++g) save(g);
        },
        std::chrono::microseconds(pause(random)));
    const std::vector<uint8_t> bytes = ReadFileBytes(path_);
    ASSERT_EQ(bytes.size(), kWords * sizeof(uint32_t));
    std::vector<uint32_t> words(kWords);
    std::memcpy(words.data(), bytes.data(), bytes.size());
    ASSERT_EQ(words, generation(words[0])) << "a file mixed from two saves";
    tempsLeft += static_cast<int>(TempFilesIn(dir_.Path()).size());

    ASSERT_EQ(save(round), SafeWriteResult::Ok);
    ASSERT_EQ(TempFilesIn(dir_.Path()), std::vector<std::string>{});
  }
  RecordProperty("temp files left by killed saves", tempsLeft);
}

}  // namespace
