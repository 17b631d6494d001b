#include "shell/ConfigMigration.h"

#include <algorithm>
#include <vector>

#include "image/EELists.h"
#include "image/ImageFields.h"
#include "image/ImageLayout.h"
#include "image/UserInterfaceLayout.h"

namespace shell {

namespace {

constexpr bool Working = false;
constexpr bool Transfer = true;
constexpr uint16_t NewestListsVersion = 2;
constexpr uint16_t RecentListLength = 20;
constexpr uint16_t OlderRadioMenuVersion = 3;  // what radios of format 3 and older understand

std::string Num(long value) { return std::to_string(value); }

void UpgradeConfigFormat(image::EEbuffer& image, std::string& log) {
  int c = image.ReadByte(image::ConfigFormatVersionAddr, Working);
  if (c < image::CurrentConfigFormatVersion || c == 0xFF) {
    image.WriteByte(image::ConfigFormatVersionAddr, image::CurrentConfigFormatVersion, Working);
    log += "Upgrading config from v" + Num(c) + " to v" + Num(image::CurrentConfigFormatVersion) + ": OK" + "\r\n";
  } else {
    log += "No config upgrade needed\r\n";
  }
}

void UpgradeLists(image::EEbuffer& image, std::string& log) {
  int w = image.ReadWord(image::ListsVersionAddr, Working);
  if (!(w < NewestListsVersion || w == 255)) {
    log += "No EE lists upgrade needed\r\n";
    return;
  }
  log += "Upgrading EE lists from v" + Num(w) + " to v" + Num(NewestListsVersion);
  image::T_EELists lists;
  int32_t position = 0;
  if (!lists.Read(image, position, Working)) {
    log += ": Failed, error reading (" + Num(position) + ")";
    return;
  }
  if (lists.Write(image, NewestListsVersion, Working)) {
    log += ": OK";
  } else {
    log += ": Failed, error writing (" + Num(position) + ")";
  }
  log += "\r\n";
}

void UpgradeMenuEnable(image::EEbuffer& image, std::string& log) {
  image::MenuEnableBitmap menu = image::MenuEnableBitmap::Read(image, Working);
  const int m = menu.version;
  const int newest = image::CurrentMenuEnableVersion;
  if (m > newest) {
    log += "ERROR: Menu enable version is v" + Num(m) + ": downgrading to v" + Num(newest) +
           " and setting to default menu enable flags\r\n";
    menu.flags = image::DefaultMenuEnableFlags;
    menu.version = image::CurrentMenuEnableVersion;
  } else if (m == newest) {
    log += "Menu enable version is v" + Num(newest) + " (latest)\r\n";
  } else {
    log += "Upgrading menu enable version from v" + Num(m) + " to v" + Num(newest) + "\r\n";
    if (m == 2) {
      // Version 3 inserted an item before flags 8..12: each moves up one
      // place, and flag 8 keeps its value.
      log += "Correcting flags to suit v2 -> v3+ change\r\n";
      for (int n = 13; n >= 9; --n) menu.SetFlag(n, menu.Flag(n - 1));
    }
    if (m <= 3) {
      log += std::string("(BT Menu was ") + (menu.Flag(image::BluetoothMenuFlag) ? "ON" : "OFF") + ")\r\n" +
             "Menu enable version was v" + Num(m) + ": setting Bluetooth menu to enabled\r\n";
      menu.SetFlag(image::BluetoothMenuFlag, true);
    }
    menu.version = image::CurrentMenuEnableVersion;
  }
  menu.Write(image, Working);
}

}  // namespace

void UpgradeConfigVersions(image::EEbuffer& image, std::string& log, int sourceFormat) {
  UpgradeConfigFormat(image, log);
  if (sourceFormat < OptionsStorageFormat) {
    image.WriteByte(image::RadioOptionsByteAddr, 0xFF, Working);
    log += "Upgrading options storage\r\n";
  }
  UpgradeLists(image, log);
  UpgradeMenuEnable(image, log);
}

bool DowngradeConfigForTarget(image::EEbuffer& image, const MigrationTarget& target, MigrationLog& log) {
  const int f = target.EeSupportedFormatVersion;
  if (f <= 0 || f > image::CurrentConfigFormatVersion) return false;
  image.ResetTransferImage(true);
  image.WriteByte(image::ConfigFormatVersionAddr, static_cast<uint32_t>(f), Transfer);
  if (f < image::CurrentConfigFormatVersion) {
    log.AddLogLine("Downgrading config version to suit target: v" + Num(image::CurrentConfigFormatVersion) + " to v" +
                   Num(f));
  }
  return AdjustImageForTarget(image, target, log);
}

bool AdjustImageForTarget(image::EEbuffer& image, const MigrationTarget& target, MigrationLog& log) {
  const int f = target.EeSupportedFormatVersion;
  if (f < 2 || target.EeSizeKb != 128) {
    // The data stays as it is; the radio simply does not receive it.
    const int32_t length = UnsupportedSpaceLast - UnsupportedSpaceFirst + 1;
    std::vector<uint8_t> bytes(static_cast<size_t>(length), 0xFF);
    image.ReadBlock(UnsupportedSpaceFirst, bytes.data(), Working, length);
    if (std::any_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b != 0xFF; })) {
      log.AddEvent(UnsupportedSpaceEvent);
    }
  }
  if (f < OptionsStorageFormat) image.WriteByte(image::RadioOptionsByteAddr, 0xFF, Transfer);

  // The voting options' bit 0 is never sent to a radio.
  const auto flags = static_cast<uint16_t>(image::ReadField(image, image::ImageField::VotingOptions, Working));
  image::WriteField(image, image::ImageField::VotingOptions,
                    image::WithField(image::ImageField::VotingKeptLocally, flags, 0), Transfer);

  // 1..60 seconds are valid; anything else is sent as 2.
  for (image::ImageField interval :
       {image::ImageField::PriorityCheckIntervalSeconds, image::ImageField::PriorityCheckIntervalP25CSeconds}) {
    const int64_t value = image::ReadField(image, interval, Working);
    if (value == 0 || value > 60) image::WriteField(image, interval, 2, Transfer);
  }

  DowngradeMenuEnableVersion(image, f, log);
  return DowngradeEeLists(image, target.EeListsTargetVersion, log);
}

void DowngradeMenuEnableVersion(image::EEbuffer& image, int targetFormat, MigrationLog& log) {
  image::MenuEnableBitmap menu = image::MenuEnableBitmap::Read(image, Working);
  if (targetFormat > 3) {
    image.WriteWord(image::MenuEnableVersionAddr, image::CurrentMenuEnableVersion, Transfer);
    return;
  }
  log.AddLogLine("Downgrading menu enable version to suit target: v" + Num(image::CurrentMenuEnableVersion) + " to v" +
                 Num(OlderRadioMenuVersion));
  menu.SetFlag(image::BluetoothMenuFlag, true);
  image.WriteWord(image::MenuEnableVersionAddr, OlderRadioMenuVersion, Transfer);
  menu.WriteFlags(image, Transfer);
  menu.WriteFlags(image, Working);
}

bool DowngradeEeLists(image::EEbuffer& image, int listsTargetVersion, MigrationLog& log) {
  const int t = listsTargetVersion;
  // Write refuses every version but 1 and 2; keep a large one from passing
  // for either when it is cut to 16 bits.
  const uint16_t targetVersion = (t == 1 || t == 2) ? static_cast<uint16_t>(t) : 0;
  image::T_EELists lists;
  int32_t position = 0;
  bool readable = lists.Read(image, position, Working);
  // The same limit Write applies: lists it would refuse are as useless to
  // the radio as unreadable ones.
  if (readable && lists.ComputeLayout().Total() <= image::ListsLayoutLimit) {
    bool repaired = false;
    if (lists.RecordCount(image::ListRecentCall) != RecentListLength) {
      lists.SetListLen(image::ListRecentCall, RecentListLength);
      lists.recentCallIndex = 0;
      lists.Write(image, NewestListsVersion, Working);
      repaired = true;
    }
    if (lists.RecordCount(image::ListRecentMessage) != RecentListLength) {
      lists.SetListLen(image::ListRecentMessage, RecentListLength);
      lists.recentMessageIndex = 0;
      repaired = true;
    }
    // The transfer image was copied before the repairs: it needs them too,
    // whichever list was repaired.
    if (repaired) lists.Write(image, targetVersion, Transfer);
  } else {
    lists.ClearAllLists();
    lists.SetListLen(image::ListRecentCall, RecentListLength);
    lists.SetListLen(image::ListRecentMessage, RecentListLength);
    lists.Write(image, targetVersion, Transfer);
  }

  if (t == 0) {
    log.AddLogLine("Invalid EE list version (" + Num(t) + ")");
    return false;
  }
  if (t == 1) {
    if (lists.Write(image, 1, Transfer)) {
      log.AddLogLine("Downgraded EE lists OK");
    } else {
      log.AddLogLine("Downgrading EE lists: Error writing (" + Num(position) + ")");
      return false;
    }
  }
  return true;
}

}  // namespace shell
