/*
 * Brings the working image's version marks up to date when a configuration enters the program, and
 * builds the transfer image that a radio write sends. UpgradeConfigVersions runs the format,
 * options, lists and menu-enable upgrades in that order, on the working image only, and appends
 * its lines to a plain string. DowngradeConfigForTarget resets the transfer image, stamps the
 * target's format into it, then calls AdjustImageForTarget. That call clears the options, voting
 * and interval values the radio must not get, then downgrades the menu-enable version and the EE
 * lists. Values are read from the working image and written to the transfer image; only the menu
 * flags and the recent-call repair also write to the working image.
 */
#include "shell/ConfigMigration.h"

#include <algorithm>
#include <vector>

#include "image/EELists.h"
#include "image/ImageFields.h"
#include "image/ImageLayout.h"
#include "image/UserInterfaceLayout.h"

namespace shell {

namespace {

// Each read or write takes this flag to pick its image: false is the working image, true the
// transfer image.
constexpr bool kWorking = false;
constexpr bool kTransfer = true;
constexpr uint16_t kNewestListsVersion = 2;
constexpr uint16_t kRecentListLength = 20;
constexpr uint16_t kOlderRadioMenuVersion = 3;  // what radios of format 3 and older understand

std::string Num(long value) { return std::to_string(value); }

void UpgradeConfigFormat(image::EEbuffer& image, std::string& log) {
  int c = image.ReadByte(image::kConfigFormatVersionAddr, kWorking);
  // A blank byte (0xFF) is treated as old and set to the current format, as is anything below it.
  // A value above the current format is left alone and logged as needing no upgrade.
  if (c < image::kCurrentConfigFormatVersion || c == 0xFF) {
    image.WriteByte(image::kConfigFormatVersionAddr, image::kCurrentConfigFormatVersion, kWorking);
    log += "Upgrading config from v" + Num(c) + " to v" + Num(image::kCurrentConfigFormatVersion) + ": OK" + "\r\n";
  } else {
    log += "No config upgrade needed\r\n";
  }
}

void UpgradeLists(image::EEbuffer& image, std::string& log) {
  int w = image.ReadWord(image::kListsVersionAddr, kWorking);
  // Only versions below 2, or the blank value 255, are rewritten. For example, version 1 is read
  // and then written back as version 2.
  if (!(w < kNewestListsVersion || w == 255)) {
    log += "No EE lists upgrade needed\r\n";
    return;
  }
  log += "Upgrading EE lists from v" + Num(w) + " to v" + Num(kNewestListsVersion);
  image::T_EELists lists;
  int32_t position = 0;
  if (!lists.Read(image, position, kWorking)) {
    log += ": Failed, error reading (" + Num(position) + ")";
    return;
  }
  if (lists.Write(image, kNewestListsVersion, kWorking)) {
    log += ": OK";
  } else {
    log += ": Failed, error writing (" + Num(position) + ")";
  }
  log += "\r\n";
}

void UpgradeMenuEnable(image::EEbuffer& image, std::string& log) {
  image::MenuEnableBitmap menu = image::MenuEnableBitmap::Read(image, kWorking);
  const int m = menu.version;
  const int newest = image::kCurrentMenuEnableVersion;
  // A version newer than this program knows cannot be trusted, so its flags are dropped in favour
  // of the defaults.
  if (m > newest) {
    log += "ERROR: Menu enable version is v" + Num(m) + ": downgrading to v" + Num(newest) +
           " and setting to default menu enable flags\r\n";
    menu.flags = image::kDefaultMenuEnableFlags;
    menu.version = image::kCurrentMenuEnableVersion;
  } else if (m == newest) {
    log += "Menu enable version is v" + Num(newest) + " (latest)\r\n";
  } else {
    log += "Upgrading menu enable version from v" + Num(m) + " to v" + Num(newest) + "\r\n";
    if (m == 2) {
      // Version 3 inserted an item before flags 8..12: each moves up one
      // place, and flag 8 keeps its value.
      log += "Correcting flags to suit v2 -> v3+ change\r\n";
      // The loop runs downward so that each flag is copied before it is overwritten. Running
      // upward would copy flag 8's value into every flag from 9 to 13.
      for (int n = 13; n >= 9; --n) menu.SetFlag(n, menu.Flag(n - 1));
    }
    // This also covers version 2, which gets the shift above as well as the Bluetooth flag. It
    // covers versions below 2 too.
    if (m <= 3) {
      log += std::string("(BT Menu was ") + (menu.Flag(image::kBluetoothMenuFlag) ? "ON" : "OFF") + ")\r\n" +
             "Menu enable version was v" + Num(m) + ": setting Bluetooth menu to enabled\r\n";
      menu.SetFlag(image::kBluetoothMenuFlag, true);
    }
    menu.version = image::kCurrentMenuEnableVersion;
  }
  // The bitmap is written back in every branch, even when the version was already the newest.
  menu.Write(image, kWorking);
}

}  // namespace

void UpgradeConfigVersions(image::EEbuffer& image, std::string& log, int sourceFormat) {
  UpgradeConfigFormat(image, log);
  // Byte 952 holds the options only from format 5 on. A configuration from an older format has it
  // set to 0xFF.
  if (sourceFormat < kOptionsStorageFormat) {
    image.WriteByte(image::kRadioOptionsByteAddr, 0xFF, kWorking);
    log += "Upgrading options storage\r\n";
  }
  UpgradeLists(image, log);
  UpgradeMenuEnable(image, log);
}

bool DowngradeConfigForTarget(image::EEbuffer& image, const MigrationTarget& target, MigrationLog& log) {
  const int f = target.EeSupportedFormatVersion;
  // A format of zero or less, or one newer than this program's, is refused before the transfer
  // image is touched.
  if (f <= 0 || f > image::kCurrentConfigFormatVersion) return false;
  image.ResetTransferImage(true);
  image.WriteByte(image::kConfigFormatVersionAddr, static_cast<uint32_t>(f), kTransfer);
  if (f < image::kCurrentConfigFormatVersion) {
    log.AddLogLine("Downgrading config version to suit target: v" + Num(image::kCurrentConfigFormatVersion) + " to v" +
                   Num(f));
  }
  return AdjustImageForTarget(image, target, log);
}

bool AdjustImageForTarget(image::EEbuffer& image, const MigrationTarget& target, MigrationLog& log) {
  const int f = target.EeSupportedFormatVersion;
  // This range is only checked, and only for radios below format 2 or not 128 KB. When it holds
  // anything but 0xFF, one event is logged.
  if (f < 2 || target.EeSizeKb != 128) {
    // The data stays as it is; the radio simply does not receive it.
    const int32_t length = kUnsupportedSpaceLast - kUnsupportedSpaceFirst + 1;
    std::vector<uint8_t> bytes(static_cast<size_t>(length), 0xFF);
    image.ReadBlock(kUnsupportedSpaceFirst, bytes.data(), kWorking, length);
    if (std::any_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b != 0xFF; })) {
      log.AddEvent(kUnsupportedSpaceEvent);
    }
  }
  if (f < kOptionsStorageFormat) image.WriteByte(image::kRadioOptionsByteAddr, 0xFF, kTransfer);

  // The voting options' bit 0 is never sent to a radio.
  const auto flags = static_cast<uint16_t>(image::ReadField(image, image::ImageField::VotingOptions, kWorking));
  // WithField with 0 clears just the VotingKeptLocally bit of the flags. The working image keeps
  // its value.
  image::WriteField(image, image::ImageField::VotingOptions,
                    image::WithField(image::ImageField::VotingKeptLocally, flags, 0), kTransfer);

  // 1..60 seconds are valid; anything else is sent as 2.
  for (image::ImageField interval :
       {image::ImageField::PriorityCheckIntervalSeconds, image::ImageField::PriorityCheckIntervalP25CSeconds}) {
    const int64_t value = image::ReadField(image, interval, kWorking);
    // For example, 0 or 90 is written to the transfer image as 2, while 45 is not rewritten.
    if (value == 0 || value > 60) image::WriteField(image, interval, 2, kTransfer);
  }

  DowngradeMenuEnableVersion(image, f, log);
  return DowngradeEeLists(image, target.EeListsTargetVersion, log);
}

void DowngradeMenuEnableVersion(image::EEbuffer& image, int targetFormat, MigrationLog& log) {
  image::MenuEnableBitmap menu = image::MenuEnableBitmap::Read(image, kWorking);
  if (targetFormat > 3) {
    // Newer radios only get the current version word; their flags are not rewritten here.
    image.WriteWord(image::kMenuEnableVersionAddr, image::kCurrentMenuEnableVersion, kTransfer);
    return;
  }
  log.AddLogLine("Downgrading menu enable version to suit target: v" + Num(image::kCurrentMenuEnableVersion) + " to v" +
                 Num(kOlderRadioMenuVersion));
  menu.SetFlag(image::kBluetoothMenuFlag, true);
  image.WriteWord(image::kMenuEnableVersionAddr, kOlderRadioMenuVersion, kTransfer);
  // The flags go into both images, but the version word only into the transfer image. The working
  // image therefore keeps the current menu-enable version with Bluetooth on.
  menu.WriteFlags(image, kTransfer);
  menu.WriteFlags(image, kWorking);
}

bool DowngradeEeLists(image::EEbuffer& image, int listsTargetVersion, MigrationLog& log) {
  const int t = listsTargetVersion;
  // Write refuses every version but 1 and 2; keep a large one from passing
  // for either when it is cut to 16 bits.
  const uint16_t targetVersion = (t == 1 || t == 2) ? static_cast<uint16_t>(t) : 0;
  image::T_EELists lists;
  int32_t position = 0;
  bool readable = lists.Read(image, position, kWorking);
  // The same limit Write applies: lists it would refuse are as useless to
  // the radio as unreadable ones.
  if (readable && lists.ComputeLayout().Total() <= image::kListsLayoutLimit) {
    bool repaired = false;
    // A wrong recent-call length is fixed in the working image at the newest lists version, with
    // the index reset to the first entry.
    if (lists.RecordCount(image::ListRecentCall) != kRecentListLength) {
      lists.SetListLen(image::ListRecentCall, kRecentListLength);
      lists.recentCallIndex = 0;
      lists.Write(image, kNewestListsVersion, kWorking);
      repaired = true;
    }
    if (lists.RecordCount(image::ListRecentMessage) != kRecentListLength) {
      lists.SetListLen(image::ListRecentMessage, kRecentListLength);
      lists.recentMessageIndex = 0;
      repaired = true;
    }
    // The transfer image was copied before the repairs: it needs them too,
    // whichever list was repaired.
    if (repaired) lists.Write(image, targetVersion, kTransfer);
  } else {
    // Unreadable or oversized lists are replaced, in the transfer image only, by empty lists whose
    // two recent lists hold 20 entries each. The working image keeps its lists.
    lists.ClearAllLists();
    lists.SetListLen(image::ListRecentCall, kRecentListLength);
    lists.SetListLen(image::ListRecentMessage, kRecentListLength);
    lists.Write(image, targetVersion, kTransfer);
  }

  // A zero target fails only after the preparation above has run.
  if (t == 0) {
    log.AddLogLine("Invalid EE list version (" + Num(t) + ")");
    return false;
  }
  // For version 1, the lists are written to the transfer image again at version 1, whether or not
  // anything was repaired. For version 2, the writes above are the only ones.
  if (t == 1) {
    if (lists.Write(image, 1, kTransfer)) {
      log.AddLogLine("Downgraded EE lists OK");
    } else {
      log.AddLogLine("Downgrading EE lists: Error writing (" + Num(position) + ")");
      return false;
    }
  }
  return true;
}

}  // namespace shell
