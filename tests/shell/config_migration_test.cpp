/*
 * Tests the shell's configuration migration on a two-bank EEbuffer. UpgradeConfigVersions rewrites
 * the working bank in place. DowngradeConfigForTarget, AdjustImageForTarget and DowngradeEeLists
 * build what is sent to a radio in the transfer bank. Each test lays a configuration into the
 * working bank and copies it into the transfer bank with ResetTransferImage, so both start equal.
 * It then runs one migration and compares banks, list regions or single addresses. Logs are
 * captured either as a string the upgrade appends to, or by RecordingLog, which keeps lines and
 * events apart.
 */
#include "shell/ConfigMigration.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "image/EELists.h"
#include "image/ImageFields.h"
#include "image/ImageLayout.h"
#include "image/UserInterfaceLayout.h"

namespace {

using image::ImageField;

// Bank selectors for EEbuffer reads and writes: false picks the working image, true the transfer
// image.
constexpr bool kWorking = false;
constexpr bool kTransfer = true;

// Keeps every log line and event in call order, so a test can compare the whole sequence at once.
struct RecordingLog : shell::MigrationLog {
  std::vector<std::string> lines;
  std::vector<std::string> events;
  void AddLogLine(const std::string& line) override { lines.push_back(line); }
  void AddEvent(const std::string& text) override { events.push_back(text); }
};

// Copies `length` bytes starting at `from` out of one bank; with the defaults it copies the whole
// image.
std::vector<uint8_t> Bank(const image::EEbuffer& image, bool bank, int32_t from = 0,
                          int32_t length = image::ImageSize) {
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  image.ReadBlock(from, bytes.data(), bank, length);
  return bytes;
}

// Addresses where the two banks differ.
std::vector<int32_t> Differences(const image::EEbuffer& image) {
  // Both whole banks are read once and compared index by index, so the result comes out in
  // ascending address order.
  std::vector<uint8_t> w = Bank(image, kWorking), t = Bank(image, kTransfer);
  std::vector<int32_t> at;
  for (int32_t i = 0; i < image::ImageSize; ++i) {
    if (w[i] != t[i]) at.push_back(i);
  }
  return at;
}

// A model with a few contacts and both recent lists at the given lengths.
void SizeLists(image::T_EELists& lists, uint16_t recentCalls, uint16_t recentMessages, uint16_t selcalls = 3) {
  // The selcall list defaults to 3 entries and DTMF always gets 2. Only record 0 of the selcalls
  // is filled and marked used.
  lists.SetListLen(image::ListSelcall, selcalls);
  lists.SetListLen(image::ListDtmf, 2);
  lists.SetListLen(image::ListRecentCall, recentCalls);
  lists.SetListLen(image::ListRecentMessage, recentMessages);
  // With no selcall entries there is no record to name or mark.
  if (selcalls > 0) {
    image::rcm_eerom_selcall s = image::kDefaultSelcall;
    s.SetAlpha("Depot");
    lists.SetSelcall(s, 0);
    lists.SetUsageBit(image::ListSelcall, 0, true);
  }
}

// Lays the model out the way Write does, but without its size limit: what a
// radio's or another program's region larger than this program writes looks like.
void LayUnlimited(const image::T_EELists& lists, image::EEbuffer& image, uint16_t version) {
  // This order fixes both the order of definition entries and the addresses of the records that
  // follow the header.
  const int order[] = {image::ListMessage, image::ListStatus,     image::ListDtmf,
                       image::ListSelcall, image::ListRecentCall, image::ListRecentMessage};
  image::ListsLayout layout = lists.ComputeLayout();
  // The version is written raw, so any number can be laid, including version 1 for a layout Write
  // would refuse.
  image.WriteWord(image::kListsVersionAddr, version, kWorking);
  image.WriteWord(image::kListsDefinitionCountAddr, layout.definitionCount, kWorking);
  // `p` walks the definition table and `q` walks the record data, which starts right after the
  // header size that ComputeLayout reports.
  int32_t p = image::kListsFirstDefinitionAddr;
  int32_t q = image::ListsArea + static_cast<int32_t>(layout.headerBytes);
  for (int type : order) {
    size_t n = lists.RecordCount(type);
    // An empty list gets neither a definition entry nor records.
    if (n == 0) continue;
    // Each definition is a type byte, a 16-bit start address and a 16-bit count: 5 bytes. A usage
    // bitmap of one bit per record follows, rounded up to whole bytes and skipped without being
    // written. For example, n = 20 gives 5 + 3 = 8 bytes.
    image.WriteByte(p, static_cast<uint32_t>(type), kWorking);
    image.WriteWord(p + 1, static_cast<uint16_t>(q), kWorking);
    image.WriteWord(p + 3, static_cast<uint16_t>(n), kWorking);
    p += 5 + static_cast<int32_t>((n + 7) / 8);
    // The two recent lists keep 2 bytes ahead of their records, left unwritten here.
    if (type == image::ListRecentCall || type == image::ListRecentMessage) q += 2;
    // Every record byte is 0x33, so laid records differ from zeroed ones.
    std::vector<uint8_t> record(image::kListRecordSize[type], 0x33);
    for (size_t i = 0; i < n; ++i) {
      image.WriteBlock(q, record.data(), kWorking, static_cast<int32_t>(record.size()));
      q += static_cast<int32_t>(record.size());
    }
  }
}

// Lists 9 and 10 at 20 entries, and lists 5 and 8 sized so that the whole
// layout takes exactly `total` bytes.
void SizeToLayout(image::T_EELists& lists, uint32_t total) {
  // The outer loop tries each selcall count and measures the layout without messages. Whatever
  // remains of `total` must be filled exactly by the message list.
  lists.SetListLen(image::ListRecentCall, 20);
  lists.SetListLen(image::ListRecentMessage, 20);
  for (uint16_t selcalls = 1; selcalls < 1400; ++selcalls) {
    lists.SetListLen(image::ListSelcall, selcalls);
    lists.SetListLen(image::ListMessage, 0);
    // `rest` is unsigned: when the layout already exceeds `total`, the subtraction wraps to a huge
    // value above `total`. For example, total 22000 and layout 22010 wrap to about 4 billion, and
    // that selcall count is skipped.
    uint32_t rest = total - lists.ComputeLayout().Total();
    if (rest > total) continue;
    for (uint16_t m = 1; m < 1500; ++m) {
      // A message list of m entries costs 5 definition bytes, (m+7)/8 bitmap bytes and 15 bytes
      // per record. For example, m = 10 gives 5 + 2 + 150 = 157.
      if (5 + (m + 7) / 8 + 15u * m == rest) {
        lists.SetListLen(image::ListMessage, m);
        return;
      }
    }
  }
  // FAIL in a void helper only returns from this function, so callers must check the layout size
  // themselves, as the limit test does.
  FAIL() << "no layout of " << total << " bytes";
}

// A current configuration in the working image; the transfer image holds the same.
void LayCurrentConfig(image::EEbuffer& image) {
  // Both priority intervals lie inside 1..60, so the target adjustment leaves them alone unless a
  // test overwrites them.
  image::WriteField(image, ImageField::ConfigFormatVersion, 6, kWorking);
  image::WriteField(image, ImageField::RadioOptionsByte, 0x07, kWorking);
  image::WriteField(image, ImageField::VotingOptions, 0x1235, kWorking);
  image::WriteField(image, ImageField::PriorityCheckIntervalSeconds, 10, kWorking);
  image::WriteField(image, ImageField::PriorityCheckIntervalP25CSeconds, 30, kWorking);
  image::MenuEnableBitmap menu;
  menu.SetFlag(image::kBluetoothMenuFlag, false);
  menu.Write(image, kWorking);
  image::T_EELists lists;
  SizeLists(lists, 20, 20);
  // Lists version 2 with 3 selcalls, 2 DTMF entries and 20 recent calls and messages.
  ASSERT_TRUE(lists.Write(image, 2, kWorking));
  // Copying into the transfer bank makes the banks equal, so any later difference comes from the
  // code under test.
  image.ResetTransferImage(true);
}

std::vector<uint8_t> ListsRegion(const image::EEbuffer& image, bool bank) {
  return Bank(image, bank, image::ListsArea, image::kListsAreaSize);
}

// ---- Upgrade -----------------------------------------------------------------

enum class Lists { Blank, V0, V1, V2, V255, V1TooLarge };

void LayLists(image::EEbuffer& image, Lists kind) {
  // Blank writes nothing. The blank case expects the version word to read 0xFFFF afterwards and no
  // upgrade to be tried.
  if (kind == Lists::Blank) return;
  image::T_EELists lists;
  if (kind == Lists::V1TooLarge) {
    // 22000 bytes is one past the 21999-byte limit Write accepts, so the region can only be laid
    // with LayUnlimited.
    SizeToLayout(lists, 22000);
    LayUnlimited(lists, image, 1);
    return;
  }
  SizeLists(lists, 20, 20);
  ASSERT_TRUE(lists.Write(image, kind == Lists::V2 ? 2 : 1, kWorking));
  // V0 and V255 are valid version 1 lists with only the version word overwritten, so the upgrade
  // fails on reading, not on layout.
  if (kind == Lists::V0) image.WriteWord(image::kListsVersionAddr, 0, kWorking);
  if (kind == Lists::V255) image.WriteWord(image::kListsVersionAddr, 255, kWorking);
}

TEST(UpgradeConfigVersions, EachVersionWithItsLog) {
  struct Case {
    const char* name;
    int format;  // byte 44
    int source;
    Lists lists;
    int menuVersion;
    bool bluetoothOn;
    std::string log;
    int listsVersionAfter;
  };
  const Case cases[] = {
      {"an old configuration", 3, 3, Lists::V1, 2, false,
       "Upgrading config from v3 to v6: OK\r\n"
       "Upgrading options storage\r\n"
       "Upgrading EE lists from v1 to v2: OK\r\n"
       "Upgrading menu enable version from v2 to v5\r\n"
       "Correcting flags to suit v2 -> v3+ change\r\n"
       "(BT Menu was OFF)\r\n"
       "Menu enable version was v2: setting Bluetooth menu to enabled\r\n",
       2},
      {"a current configuration", 6, 6, Lists::V2, 5, false,
       "No config upgrade needed\r\n"
       "No EE lists upgrade needed\r\n"
       "Menu enable version is v5 (latest)\r\n",
       2},
      {"a blank file", 0xFF, 0xFF, Lists::Blank, 0xFFFF, false,
       "Upgrading config from v255 to v6: OK\r\n"
       "No EE lists upgrade needed\r\n"
       "ERROR: Menu enable version is v65535: downgrading to v5 and setting to default menu enable flags\r\n",
       0xFFFF},
      {"format 5 already stores options", 5, 5, Lists::V2, 4, false,
       "Upgrading config from v5 to v6: OK\r\n"
       "No EE lists upgrade needed\r\n"
       "Upgrading menu enable version from v4 to v5\r\n",
       2},
      {"menu version 3 with Bluetooth on", 6, 6, Lists::V2, 3, true,
       "No config upgrade needed\r\n"
       "No EE lists upgrade needed\r\n"
       "Upgrading menu enable version from v3 to v5\r\n"
       "(BT Menu was ON)\r\n"
       "Menu enable version was v3: setting Bluetooth menu to enabled\r\n",
       2},
      {"menu version 9", 7, 4, Lists::V2, 9, false,
       "No config upgrade needed\r\n"
       "Upgrading options storage\r\n"
       "No EE lists upgrade needed\r\n"
       "ERROR: Menu enable version is v9: downgrading to v5 and setting to default menu enable flags\r\n",
       2},
      // An unreadable region leaves its line open: the next line follows on.
      {"lists version 0", 6, 6, Lists::V0, 5, false,
       "No config upgrade needed\r\n"
       "Upgrading EE lists from v0 to v2: Failed, error reading (-1)"
       "Menu enable version is v5 (latest)\r\n",
       0},
      {"lists version 255", 6, 6, Lists::V255, 5, false,
       "No config upgrade needed\r\n"
       "Upgrading EE lists from v255 to v2: Failed, error reading (-1)"
       "Menu enable version is v5 (latest)\r\n",
       255},
      {"lists too large to write back", 6, 6, Lists::V1TooLarge, 5, false,
       "No config upgrade needed\r\n"
       "Upgrading EE lists from v1 to v2: Failed, error writing (0)\r\n"
       "Menu enable version is v5 (latest)\r\n",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    image::EEbuffer image(image::ImageSize);
    image::WriteField(image, ImageField::ConfigFormatVersion, static_cast<uint32_t>(c.format), kWorking);
    // Every case starts with options byte 0x07. A source below 5 must come out as 0xFF, with an
    // "Upgrading options storage" line.
    image::WriteField(image, ImageField::RadioOptionsByte, 0x07, kWorking);
    LayLists(image, c.lists);
    image::MenuEnableBitmap menu;
    menu.version = static_cast<uint16_t>(c.menuVersion);
    menu.SetFlag(image::kBluetoothMenuFlag, c.bluetoothOn);
    menu.Write(image, kWorking);
    image.ResetTransferImage(true);
    // Snapshot before the upgrade, used both for the rewritten working region and for the
    // untouched transfer region.
    std::vector<uint8_t> listsBefore = ListsRegion(image, kWorking);

    // Starting text in the log shows the upgrade appends to it rather than replacing it.
    std::string log = "earlier\r\n";
    shell::UpgradeConfigVersions(image, log, c.source);

    EXPECT_EQ(log, "earlier\r\n" + c.log);
    // A blank format of 0xFF is expected as 6. Otherwise formats below 6 rise to 6 and higher ones
    // stay, so format 7 remains 7.
    EXPECT_EQ(image.ReadByte(image::kConfigFormatVersionAddr, kWorking), std::max(c.format == 0xFF ? 6 : c.format, 6));
    EXPECT_EQ(image.ReadByte(image::kRadioOptionsByteAddr, kWorking), c.source < 5 ? 0xFF : 0x07);
    EXPECT_EQ(image.ReadWord(image::kListsVersionAddr, kWorking), c.listsVersionAfter);
    // Only the successful v1-to-v2 rewrite changes the region. Setting byte 0 back to 1 makes the
    // rest of the comparison exact, so every other byte must be unchanged.
    if (c.listsVersionAfter == 2 && c.lists == Lists::V1) {
      // Rewritten as version 2, every other byte as it was.
      std::vector<uint8_t> after = ListsRegion(image, kWorking);
      after[0] = 1;
      EXPECT_EQ(after, listsBefore);
    } else if (c.log.find("EE lists from") == std::string::npos || c.log.find("Failed") != std::string::npos) {
      EXPECT_EQ(ListsRegion(image, kWorking), listsBefore) << "lists left alone";
    }
    image::MenuEnableBitmap after = image::MenuEnableBitmap::Read(image, kWorking);
    EXPECT_EQ(after.version, 5);
    // Menu versions above 5 get the default flags. Versions up to 3 end with Bluetooth enabled,
    // and later ones keep the flag as it was.
    if (c.menuVersion > 5) {
      EXPECT_EQ(after.flags, image::kDefaultMenuEnableFlags);
    } else {
      EXPECT_EQ(after.Flag(image::kBluetoothMenuFlag), c.menuVersion <= 3 || c.bluetoothOn);
    }
    // The upgrade touches only the working bank.
    EXPECT_EQ(ListsRegion(image, kTransfer), listsBefore) << "the transfer image is not changed";
  }
}

TEST(UpgradeConfigVersions, MenuVersionTwoMovesFlagsEightToTwelveUp) {
  image::EEbuffer image(image::ImageSize);
  image::MenuEnableBitmap menu;
  menu.version = 2;
  // Starting from all-clear flags makes the flags set below the only ones on.
  menu.flags.fill(0);
  for (int n : {8, 10, 11, 60, 143}) menu.SetFlag(n, true);
  menu.Write(image, kWorking);
  std::string log;
  shell::UpgradeConfigVersions(image, log, 6);

  image::MenuEnableBitmap after = image::MenuEnableBitmap::Read(image, kWorking);
  // Flags 8, 10 and 11 set before are read as 8, 9, 11 and 12 after. Flags outside 8..12, such as
  // 60 and 143, stay put, and 7 and 14 stay clear.
  const bool expected[] = {/*8*/ true, /*9*/ true, /*10*/ false, /*11*/ true, /*12*/ true, /*13*/ false};
  for (int n = 8; n <= 13; ++n) EXPECT_EQ(after.Flag(n), expected[n - 8]) << "flag " << n;
  for (int n : {60, 143, image::kBluetoothMenuFlag}) EXPECT_TRUE(after.Flag(n)) << "flag " << n;
  EXPECT_FALSE(after.Flag(7));
  EXPECT_FALSE(after.Flag(14));
  EXPECT_EQ(after.version, 5);
}

// ---- Downgrade ---------------------------------------------------------------

TEST(DowngradeConfigForTarget, OlderSixtyFourKilobyteRadio) {
  image::EEbuffer image(image::ImageSize);
  LayCurrentConfig(image);
  image.WriteByte(image::ChannelRecordAddress(1500), 0x01, kWorking);  // a channel a 64 KB radio cannot hold
  RecordingLog log;
  // Target format 3, a 64 KB radio and lists version 1.
  ASSERT_TRUE(shell::DowngradeConfigForTarget(image, {3, 64, 1}, log));

  EXPECT_EQ(log.lines, (std::vector<std::string>{"Downgrading config version to suit target: v6 to v3",
                                                 "Downgrading menu enable version to suit target: v5 to v3",
                                                 "Downgraded EE lists OK"}));
  // A single event for the channel beyond what the 64 KB radio holds, alongside the three log
  // lines.
  EXPECT_EQ(log.events, std::vector<std::string>{shell::kUnsupportedSpaceEvent});
  // The downgrade lands in the transfer bank only; the working bank keeps format 6 and menu
  // version 5.
  EXPECT_EQ(image.ReadByte(image::kConfigFormatVersionAddr, kTransfer), 3);
  EXPECT_EQ(image.ReadByte(image::kConfigFormatVersionAddr, kWorking), 6);
  EXPECT_EQ(image.ReadByte(image::kRadioOptionsByteAddr, kTransfer), 0xFF);
  EXPECT_EQ(image.ReadWord(image::kMenuEnableVersionAddr, kTransfer), 3);
  EXPECT_EQ(image.ReadWord(image::kMenuEnableVersionAddr, kWorking), 5);
  EXPECT_TRUE(image::MenuEnableBitmap::Read(image, kTransfer).Flag(image::kBluetoothMenuFlag));
  EXPECT_TRUE(image::MenuEnableBitmap::Read(image, kWorking).Flag(image::kBluetoothMenuFlag))
      << "the working image carries it too";
  EXPECT_EQ(image.ReadByte(image::ChannelRecordAddress(1500), kTransfer), 0x01) << "the data itself is not changed";

  // The same lists, as version 1.
  std::vector<uint8_t> expected = ListsRegion(image, kWorking);
  // The lists sent as version 1 are the working version 2 bytes with only the version byte
  // changed.
  expected[0] = 1;
  EXPECT_EQ(ListsRegion(image, kTransfer), expected);
}

TEST(DowngradeConfigForTarget, CurrentRadioGetsOnlyItsAdjustments) {
  image::EEbuffer image(image::ImageSize);
  LayCurrentConfig(image);
  image::WriteField(image, ImageField::PriorityCheckIntervalSeconds, 0, kWorking);
  image::WriteField(image, ImageField::PriorityCheckIntervalP25CSeconds, 61, kWorking);
  image.WriteByte(image::ChannelRecordAddress(1999), 0x01, kWorking);  // a 128 KB radio holds it
  RecordingLog log;
  // Target format 6, 128 KB, lists version 2: nothing is logged and only the per-target
  // adjustments apply.
  ASSERT_TRUE(shell::DowngradeConfigForTarget(image, {6, 128, 2}, log));
  EXPECT_TRUE(log.lines.empty());
  EXPECT_TRUE(log.events.empty());
  // Only three addresses differ: the two priority intervals, which are out of range and sent as 2,
  // and the word at 1014. That word reads 0x1234 in the transfer bank, while the configuration
  // wrote 0x1235 to VotingOptions.
  EXPECT_EQ(Differences(image), (std::vector<int32_t>{46, 47, 1014}));
  EXPECT_EQ(image.ReadByte(46, kTransfer), 2);
  EXPECT_EQ(image.ReadByte(47, kTransfer), 2);
  EXPECT_EQ(image.ReadWord(1014, kTransfer), 0x1234);
}

TEST(AdjustImageForTarget, TimeoutBytesOutsideOneToSixtyAreSentAsTwo) {
  // Pairs of {stored, sent}: 1 and 60 pass unchanged, while 0, 61 and 255 become 2.
  const int values[][2] = {{0, 2}, {1, 1}, {60, 60}, {61, 2}, {255, 2}};
  for (auto [stored, sent] : values) {
    SCOPED_TRACE(stored);
    image::EEbuffer image(image::ImageSize);
    LayCurrentConfig(image);
    image::WriteField(image, ImageField::PriorityCheckIntervalSeconds, static_cast<uint32_t>(stored), kWorking);
    image::WriteField(image, ImageField::PriorityCheckIntervalP25CSeconds, static_cast<uint32_t>(stored), kWorking);
    // The fields changed after LayCurrentConfig copied the banks, so the copy is repeated before
    // adjusting.
    image.ResetTransferImage(true);
    RecordingLog log;
    ASSERT_TRUE(shell::AdjustImageForTarget(image, {6, 128, 2}, log));
    EXPECT_EQ(image.ReadByte(46, kTransfer), sent);
    EXPECT_EQ(image.ReadByte(47, kTransfer), sent);
    // The working bank keeps the stored value.
    EXPECT_EQ(image.ReadByte(46, kWorking), stored);
  }
}

TEST(AdjustImageForTarget, WarnsOfDataTheRadioCannotHold) {
  struct Case {
    const char* name;
    int format;
    int sizeKb;
    int32_t dataAt;  // -1: nothing beyond the first channels
    bool event;
  };
  // On a 64 KB radio, bytes from 0x13180 through 0x1FFFD trigger the warning and 0x1317F does not.
  // A format 1 radio warns even at 128 KB.
  const Case cases[] = {
      {"128 KB radio", 6, 128, 0x13180, false},
      {"64 KB radio, channel 1073", 6, 64, 0x13180, true},
      {"64 KB radio, last byte searched", 6, 64, 0x1FFFD, true},
      {"64 KB radio, nothing there", 6, 64, -1, false},
      {"zone maps below the channels are not searched", 6, 64, 0x1317F, false},
      {"format 1 radio", 1, 128, 0x15000, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    image::EEbuffer image(image::ImageSize);
    LayCurrentConfig(image);
    if (c.dataAt >= 0) image.WriteByte(c.dataAt, 0x00, kWorking);
    image.ResetTransferImage(true);
    RecordingLog log;
    // The return value is not checked; only the number of events matters here.
    shell::AdjustImageForTarget(image, {c.format, c.sizeKb, 2}, log);
    EXPECT_EQ(log.events.size(), c.event ? 1u : 0u);
  }
}

TEST(DowngradeConfigForTarget, UnknownFormatsAreRefusedBeforeAnythingChanges) {
  for (int format : {0, 7, -1, 255}) {
    SCOPED_TRACE(format);
    image::EEbuffer image(image::ImageSize);
    LayCurrentConfig(image);
    // Filling the transfer bank with 0x11 makes any write by a refused call show up in the
    // comparison below.
    image.Fill(0x11, kTransfer);
    RecordingLog log;
    EXPECT_FALSE(shell::DowngradeConfigForTarget(image, {format, 128, 2}, log));
    EXPECT_EQ(Bank(image, kTransfer), std::vector<uint8_t>(image::ImageSize, 0x11));
    EXPECT_TRUE(log.lines.empty());
  }
}

TEST(DowngradeEeLists, ListsVersionsTheRadioCannotTakeAreRefused) {
  image::EEbuffer image(image::ImageSize);
  LayCurrentConfig(image);
  RecordingLog log;
  // A target lists version of 0 makes the whole downgrade fail, with a single log line.
  EXPECT_FALSE(shell::DowngradeConfigForTarget(image, {6, 128, 0}, log));
  EXPECT_EQ(log.lines, std::vector<std::string>{"Invalid EE list version (0)"});
}

// The radio keeps rings of 20 recent calls and messages: both lists reach it
// with 20 entries, whatever the configuration held.
TEST(DowngradeEeLists, RecentListsReachTheRadioWithTwentyEntries) {
  struct Case {
    const char* name;
    bool readable;
    uint16_t calls, messages;
    int target;
    uint16_t workingCallsAfter, workingMessagesAfter;  // 0xFFFF: working lists untouched
    size_t transferSelcalls;
    std::vector<std::string> lines;
  };
  // In these cases a short recent-call list is also rewritten to 20 in the working bank, while a
  // short recent-message list is padded only in what is sent. Unreadable lists still reach the
  // radio with 20 recent entries and no selcalls.
  const Case cases[] = {
      {"short recent calls", true, 5, 20, 2, 20, 20, 3, {}},
      {"short recent messages", true, 20, 7, 2, 0xFFFF, 0xFFFF, 3, {}},
      {"both missing", true, 0, 0, 2, 20, 0, 3, {}},
      {"both fine, older radio", true, 20, 20, 1, 0xFFFF, 0xFFFF, 3, {"Downgraded EE lists OK"}},
      {"short recent calls, older radio", true, 3, 20, 1, 20, 20, 3, {"Downgraded EE lists OK"}},
      {"unreadable lists", false, 0, 0, 2, 0xFFFF, 0xFFFF, 0, {}},
      {"unreadable lists, older radio", false, 0, 0, 1, 0xFFFF, 0xFFFF, 0, {"Downgraded EE lists OK"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    image::EEbuffer image(image::ImageSize);
    if (c.readable) {
      image::T_EELists lists;
      SizeLists(lists, c.calls, c.messages);
      ASSERT_TRUE(lists.Write(image, 2, kWorking));
    }
    image.ResetTransferImage(true);
    std::vector<uint8_t> workingBefore = ListsRegion(image, kWorking);
    RecordingLog log;
    ASSERT_TRUE(shell::DowngradeEeLists(image, c.target, log));
    EXPECT_EQ(log.lines, c.lines);

    image::T_EELists sent;
    // The same position variable is passed to Read again for the working-bank read below.
    int32_t position = -99;
    ASSERT_TRUE(sent.Read(image, position, kTransfer));
    EXPECT_EQ(sent.version, c.target);
    EXPECT_EQ(sent.RecordCount(image::ListRecentCall), 20u);
    EXPECT_EQ(sent.RecordCount(image::ListRecentMessage), 20u);
    EXPECT_EQ(sent.RecordCount(image::ListSelcall), c.transferSelcalls);
    // The sent recent-call index is always 0 in these cases.
    EXPECT_EQ(sent.recentCallIndex, 0);

    if (c.workingCallsAfter == 0xFFFF) {
      EXPECT_EQ(ListsRegion(image, kWorking), workingBefore);
    } else {
      image::T_EELists kept;
      ASSERT_TRUE(kept.Read(image, position, kWorking));
      EXPECT_EQ(kept.version, 2);
      EXPECT_EQ(kept.RecordCount(image::ListRecentCall), c.workingCallsAfter);
      EXPECT_EQ(kept.RecordCount(image::ListRecentMessage), c.workingMessagesAfter);
      EXPECT_EQ(kept.RecordCount(image::ListSelcall), 3u);
    }
  }
}

// Lists that Write would refuse cannot be sent either: they are treated
// like unreadable ones, at the same limit of 21999 bytes.
TEST(DowngradeEeLists, LayoutLimitIsTheOneWriteUses) {
  struct Case {
    const char* name;
    uint32_t total;
    bool kept;
  };
  // At 21999 bytes the selcalls are sent as they are. At 22000 the lists are treated as unreadable
  // and sent with no selcalls.
  const Case cases[] = {{"21999 bytes", 21999, true}, {"22000 bytes", 22000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    image::T_EELists lists;
    SizeToLayout(lists, c.total);
    // This catches a failed SizeToLayout, since its FAIL does not stop this test.
    ASSERT_EQ(lists.ComputeLayout().Total(), c.total);
    image::EEbuffer image(image::ImageSize);
    // Laid as version 2 directly, since Write would refuse the 22000-byte case.
    LayUnlimited(lists, image, 2);
    image.ResetTransferImage(true);
    RecordingLog log;
    EXPECT_TRUE(shell::DowngradeEeLists(image, 1, log));
    EXPECT_EQ(log.lines, std::vector<std::string>{"Downgraded EE lists OK"});
    image::T_EELists sent;
    int32_t position = 0;
    ASSERT_TRUE(sent.Read(image, position, kTransfer));
    EXPECT_EQ(sent.version, 1);
    EXPECT_EQ(sent.RecordCount(image::ListSelcall), c.kept ? lists.RecordCount(image::ListSelcall) : 0u);
    EXPECT_EQ(sent.RecordCount(image::ListRecentCall), 20u);
  }
}

}  // namespace
