#include "shell/ConfigDocument.h"

#include <algorithm>
#include <filesystem>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include "image/ChData.h"
#include "image/DefaultConfig.h"
#include "image/EEPROM.h"
#include "image/ImageLayout.h"
#include "link/RadioInfo.h"
#include "msm/MsmDatabase.h"
#include "platform/Dialogs.h"
#include "platform/Hex.h"
#include "platform/LongCursor.h"
#include "shell/ConfigMigration.h"

namespace shell {

namespace {

using platform::DialogIcon;
using platform::DialogResult;

constexpr const char* kSaveFileCaption = "Save file";
constexpr const char* kUserStorageQuestion =
    "The Protect User Storage option is selected  and you have modified the User Data Storage in the "
    "programmer.\nIf you proceed, the updated User Data will be written to the file.";
constexpr const char* kFallbackSaveName = "ZYL_KT_series";

std::string FileNamePart(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderPart(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The EEPROM section of a 64 KB radio fills the lower half of the image.
constexpr size_t kSmallRadioImageSize = image::kSmallImageSize;

bool IsImageSectionSize(size_t length, int32_t imageSize) {
  return length == kSmallRadioImageSize || length == static_cast<size_t>(imageSize);
}

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// The bytes of a section the container holds; false when it has none.
bool ReadSection(const image::TZYCFile& file, uint32_t id, std::vector<uint8_t>& bytes, image::TZYCError& code) {
  uint64_t length = 0;
  code = file.GetSectionLength(id, length);
  if (code != image::kZycSuccess) return false;
  bytes.assign(length, 0);
  code = file.GetSection(id, length, bytes.data());
  return true;
}

}  // namespace

ConfigDocument::ConfigDocument(image::EEPROM& image, msm::TES_MSMDatabase& workingDatabase,
                               msm::TES_MSMDatabase& receivedDatabase)
    : image_(image), workingDatabase_(workingDatabase), receivedDatabase_(receivedDatabase) {
  hooks.upgradeConfigVersions = [](image::EEbuffer& buffer, std::string& log, int sourceFormat) {
    shell::UpgradeConfigVersions(buffer, log, sourceFormat);
  };
}

void ConfigDocument::RaiseDataState(DataEvent event) {
  if (hooks.setDataState) hooks.setDataState(event);
}

void ConfigDocument::RaiseUpdateModelCaption() {
  if (hooks.updateModelCaption) hooks.updateModelCaption();
}

void ConfigDocument::SetSuggestedFileName(const std::string& text) {
  suggestedFileName_ = text;
  for (char& c : suggestedFileName_) {
    const bool letterOrDigit = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letterOrDigit) c = '_';
  }
}

void ConfigDocument::TakeOverDefaultDatabase() {
  // The received database's tables come over first, so the working one keeps
  // the radio's schema table; the own table then returns to its defaults.
  workingDatabase_.Table0SchemaItems = receivedDatabase_.Table0SchemaItems;
  workingDatabase_.Table0Items = receivedDatabase_.Table0Items;
  workingDatabase_.Table1SchemaItems = receivedDatabase_.Table1SchemaItems;
  workingDatabase_.Table1Items = receivedDatabase_.Table1Items;
  workingDatabase_.ImageType = receivedDatabase_.ImageType;
  workingDatabase_.ImageTypeCount = receivedDatabase_.ImageTypeCount;
  workingDatabase_.ParseState = receivedDatabase_.ParseState;
  workingDatabase_.Table0SchemaVersion = receivedDatabase_.Table0SchemaVersion;
  workingDatabase_.Table1SchemaVersion = receivedDatabase_.Table1SchemaVersion;
  workingDatabase_.SetSchemaVersion(msm::kMsmOwnTable, msm::kMsmSchemaVersion);
  msm::LoadDefaultDatabase(workingDatabase_);
}

void ConfigDocument::OpenConfigFile() {
  platform::FileRequest request;
  request.filter = kConfigFileFilter;
  request.defaultName = currentFileName_;
  const auto chosen = platform::CurrentDialogs().OpenFile(request);
  if (!chosen) return;

  std::string report;
  bool loaded = false;
  {
    platform::LongCursor busy;
    loaded = ReadConfigFile(*chosen, report);
  }
  if (loaded) {
    // The user storage now is the file's; a refused file leaves the edited
    // one in place, and with it the need to warn before it is saved.
    UserStorageChanged = false;
    platform::ShowMessage(report, "Read ZYC file");
  } else {
    platform::ShowMessage("Failed loading file!\n\n" + report, "Error Reading ZYC file", DialogIcon::Warning);
  }
}

bool ConfigDocument::ReadConfigFile(const std::string& path, std::string& report) {
  report.clear();
  // The data-state text tells whether the last read went well, even when a
  // refused file left the earlier configuration in place.
  lastFileReadOk_ = false;
  image_.ResetTransferImage(false);
  image_.WriteWord(image::kRadioTypeCodeAddr, image::kFileLoadRadioTypeCode, true);
  receivedDatabase_.Wipe();

  // The file is read into a container of its own: the sections of the
  // current configuration stay until the file's configuration is taken over.
  image::TZYCFile file;
  uint64_t fileLength = 0;
  uint64_t errorOffset = 0;
  uint32_t fileDate = 0;
  std::string whyNotRead;
  const image::TZYCError readCode = file.ReadFile(path, fileLength, errorOffset, fileDate, &whyNotRead);
  if (readCode != image::kZycSuccess) {
    report = "Failed to read file '" + path + "' (" + image::ZycErrorMessage(readCode) + " at index " +
             std::to_string(errorOffset) + ")";
    // "Could not open file" alone leaves a user guessing at a pipe, a folder
    // or a file far too large.
    if (!whyNotRead.empty()) report += "\n" + whyNotRead;
    return false;
  }
  report = "Read file '" + path + "'\n";

  std::string header;
  std::vector<uint8_t> bytes;
  image::TZYCError code = image::kZycSuccess;
  if (ReadSection(file, image::kZycSectionFileHeader, bytes, code)) {
    if (code != image::kZycSuccess) {
      report += " - error reading File Header section - " + image::ZycErrorMessage(code) + "\n";
    } else {
      header.assign(bytes.begin(), bytes.end());
    }
  }

  bool loaded = false;
  if (!ReadSection(file, image::kZycSectionEeprom, bytes, code)) {
    report += " - couldn't read EEPROM section - " + image::ZycErrorMessage(code);
  } else if (code != image::kZycSuccess) {
    report += " - error reading EE section - " + image::ZycErrorMessage(code) + "\n";
  } else if (!IsImageSectionSize(bytes.size(), image_.Size())) {
    // Radios hold 64 KB or 128 KB; any other size is a damaged file, and
    // taking it would fill the missing part with blank bytes or drop data.
    report += " - error reading EE section - unexpected size of " + std::to_string(bytes.size()) + " bytes\n";
  } else {
    const auto length = static_cast<int32_t>(std::min<size_t>(bytes.size(), static_cast<size_t>(image_.Size())));
    image_.SetImage(bytes.data(), length, true);
    loaded = true;
  }

  const int fileFormat = image_.ReadByte(image::kConfigFormatVersionAddr, true);
  if (fileFormat == 0xFF) {
    image_.WriteByte(image::kConfigFormatVersionAddr, 1, true);
  } else if (fileFormat > image::kCurrentConfigFormatVersion) {
    report += "\r\nFile config version (v" + std::to_string(fileFormat) +
              ") is incompatible with programmer config version (v" +
              std::to_string(image::kCurrentConfigFormatVersion) + ").  Please upgrade your programmer.";
    loaded = false;
  }

  const auto productId = static_cast<uint16_t>(image_.ReadWord(image::kRadioTypeCodeAddr, true));
  const auto options = static_cast<uint8_t>(image_.ReadByte(image::kRadioOptionsByteAddr, true));
  const auto format = static_cast<uint8_t>(image_.ReadByte(image::kConfigFormatVersionAddr, true));
  if (FindRadioModelForFormat(productId, options, format) == 0) {
    report += " - unexpected radio type or options in file (Type = " + platform::HexNumber(productId, 4) +
              ", Options = " + platform::HexNumber(options, 2) + ")\n";
    loaded = false;
  }

  if (loaded) {
    image::ChData channels;
    channels.ReadFromImage(image_, workingDatabase_, true);
    if (channels.CountP25Channels() > 0) {
      report +=
          " - file contains P25 channels which are not supported by this software, "
          "please use the ZYL KT70 Series P25 Programmer.\n";
      return false;
    }
  }
  // A file whose image could not be taken leaves the configuration as it was.
  if (!loaded) return false;

  TakeOverDefaultDatabase();
  image_.AcceptTransferImage();
  if (hooks.upgradeConfigVersions) {
    std::string discardedLog;
    hooks.upgradeConfigVersions(image_, discardedLog, fileFormat);
  }
  configFile_ = std::move(file);
  fileHeader_ = std::move(header);
  currentFileName_ = path;
  lastFileReadOk_ = true;
  RaiseDataState(DataEvent::FileLoaded);
  RaiseUpdateModelCaption();
  SetSuggestedFileName("");
  return true;
}

bool ConfigDocument::WriteConfigFile(bool saveAs) {
  const bool askName = saveAs || currentFileName_.empty();
  uint64_t byteCount = 0;
  std::string path;
  if (!BuildConfigFile(true, askName, byteCount, path, true)) return false;
  RaiseDataState(DataEvent::FileLoaded);
  platform::ShowMessage("Wrote file to disk, " + std::to_string(byteCount) + " bytes", kSaveFileCaption);
  return true;
}

bool ConfigDocument::BuildConfigFile(bool askUserStorage, bool askName, uint64_t& byteCount, std::string& path,
                                     bool showErrors) {
  byteCount = 0;
  path.clear();
  if (askUserStorage && ProtectUserStorage && UserStorageChanged) {
    const DialogResult answer = platform::ShowMessage(kUserStorageQuestion, "User Data Storage", DialogIcon::Warning,
                                                      platform::kButtonOk | platform::kButtonCancel);
    if (answer != DialogResult::Ok) return false;
  }

  std::string target = currentFileName_;
  if (askName) {
    target = SelectSaveFileName("Save radio config", kConfigFileExtension, kConfigFileFilter);
    if (target.empty()) return false;
  }

  // What is saved is prepared on copies: the configuration changes (P25
  // channels dropped, MSM database back to its defaults) only once the file
  // is safely written, so a failed save loses nothing.
  const int32_t size = image_.Size();
  std::vector<uint8_t> imageBytes(static_cast<size_t>(size));
  int32_t imageLength = 0;
  image_.GetImage(imageBytes.data(), imageLength, false);

  msm::TES_MSMDatabase savedDatabase = workingDatabase_;
  bool p25Removed = false;
  {
    image::EEbuffer scratch(size);
    scratch.SetImage(imageBytes.data(), size, false);
    image::ChData channels;
    channels.ReadFromImage(scratch, savedDatabase, false);
    if (channels.CountOfType(image::ChTypeP25Conventional) + channels.CountOfType(image::ChTypeP25Trunked) > 0) {
      channels.ZeroOfType(image::ChTypeP25Conventional);
      channels.ZeroOfType(image::ChTypeP25Trunked);
      channels.WriteToImage(scratch, savedDatabase);
      scratch.GetImage(imageBytes.data(), imageLength, false);
      p25Removed = true;
    }
  }
  msm::LoadDefaultDatabase(savedDatabase);

  image::TZYCFile file = configFile_;
  file.RemoveSection(image::kZycSectionFileHeader);
  if (!fileHeader_.empty()) {
    file.SetSection(image::kZycSectionFileHeader, fileHeader_.size(),
                    reinterpret_cast<const uint8_t*>(fileHeader_.data()));
  }
  file.RemoveSection(image::kZycSectionEeprom);
  file.SetSection(image::kZycSectionEeprom, imageBytes.size(), imageBytes.data());

  const size_t databaseSize = savedDatabase.ImageSizeOf(false);
  file.RemoveSection(image::kZycSectionMsmDatabase);
  std::vector<uint8_t> databaseBytes(databaseSize, 0);
  size_t databaseLength = 0;
  std::string buildError;
  if (!savedDatabase.BuildImage(std::span<uint8_t>(databaseBytes), databaseLength, false, buildError)) {
    if (showErrors) platform::ShowMessage(buildError, kSaveFileCaption, DialogIcon::Warning);
    return false;
  }
  file.SetSection(image::kZycSectionMsmDatabase, databaseLength, databaseBytes.data());

  uint64_t written = 0;
  const image::TZYCError code = file.WriteFile(target, written);
  if (code != image::kZycSuccess) {
    if (showErrors) {
      platform::ShowMessage("Failed to write file: " + image::ZycErrorMessage(code), kSaveFileCaption,
                            DialogIcon::Warning);
    }
    return false;
  }

  configFile_ = std::move(file);
  if (p25Removed) image_.SetImage(imageBytes.data(), size, false);
  msm::LoadDefaultDatabase(workingDatabase_);
  currentFileName_ = target;
  // The file now holds exactly the configuration in memory: it is the
  // current, good file, whatever became of the last file read (none after
  // Read Radio, or one that failed).
  lastFileReadOk_ = true;
  byteCount = written;
  path = target;
  return true;
}

std::string ConfigDocument::SelectSaveFileName(const std::string& title, const std::string& extension,
                                               const std::string& filter) {
  const std::string previous = FileNamePart(saveDialogFileName_);
  const std::string suggestedName = suggestedFileName_ + "." + extension;

  platform::FileRequest request;
  request.title = title;
  request.filter = filter;
  request.defaultExt = extension;
  request.initialDir = FolderPart(saveDialogFileName_);
  // A configuration with no file yet (new, or read from a radio) is never
  // offered the name last chosen: that name is another configuration's file.
  if (!suggestedFileName_.empty()) {
    request.defaultName = suggestedName;
  } else if (!previous.empty() && !currentFileName_.empty()) {
    request.defaultName = std::filesystem::path(previous).replace_extension("." + extension).string();
  } else {
    request.defaultName = std::string(kFallbackSaveName) + "." + extension;
  }

  const auto chosen = platform::CurrentDialogs().SaveFile(request);
  if (!chosen || chosen->empty()) return {};
  if (FileExists(*chosen)) {
    const DialogResult answer = platform::ShowMessage("File already exists. Overwrite?", title, DialogIcon::Warning,
                                                      platform::kButtonOk | platform::kButtonCancel);
    if (answer != DialogResult::Ok) return {};
  }
  // A name the user typed replaces the suggestion; taking the suggestion
  // keeps it for the next save and leaves the dialog's own name alone.
  if (FileNamePart(*chosen) != suggestedName) {
    SetSuggestedFileName("");
    saveDialogFileName_ = *chosen;
  }
  return *chosen;
}

void ConfigDocument::WriteDefaultConfig() { image::WriteDefaultConfig(image_); }

void ConfigDocument::CreateNewConfig(uint16_t productId, uint8_t type, uint8_t options,
                                     const std::string& templatePath) {
  bool fromTemplate = false;
  if (!templatePath.empty()) {
    std::string discardedReport;
    fromTemplate = ReadConfigFile(templatePath, discardedReport);
  }

  if (fromTemplate) {
    image_.WriteWord(image::kRadioTypeCodeAddr, productId, false);
    image_.WriteByte(image::kRadioTypeByteAddr, type, false);
    image_.WriteByte(image::kRadioOptionsByteAddr, options, false);
  } else {
    image::BuildDefaultImage(image_, productId, type, options);
    msm::LoadDefaultDatabase(workingDatabase_);
  }

  fileHeader_.clear();
  currentFileName_.clear();
  RaiseDataState(DataEvent::NewConfig);
  SetSuggestedFileName("");
  RaiseUpdateModelCaption();
}

}  // namespace shell
