#pragma once
// The configuration the main window holds, and the commands that move it in
// and out of configuration files (*.zyc): Open, Save, Save As, the reader the
// start-up and the new-configuration code share, and the new configuration
// itself. Qt-free: every prompt goes through the dialog layer, and the main
// window hears of state changes through the hooks.
//
// A configuration file holds the sections "File Header" (0, only when the
// text is not empty), "EEPROM" (1, the whole working image) and "MSM
// database" (2). Sections of other ids that the last file read carried are
// written back unchanged, in their places, ahead of those three.

#include <cstdint>
#include <functional>
#include <string>

#include "image/ImageFwd.h"
#include "image/ZycFile.h"
#include "shell/MainWindowContract.h"

namespace msm {
class TES_MSMDatabase;
}

namespace shell {

inline constexpr const char* kConfigFileFilter = "ZYL Config files (*.zyc)|*.zyc";
inline constexpr const char* kConfigFileExtension = "zyc";

struct ConfigDocumentHooks {
  // The document raises FileLoaded and NewConfig; the main window maps
  // them to its data states and refreshes its caption.
  std::function<void(DataEvent event)> setDataState;
  std::function<void()> updateModelCaption;
  // Brings a configuration just taken over to the current versions; the log
  // is not shown. Wired to UpgradeConfigVersions unless replaced.
  std::function<void(image::EEbuffer& image, std::string& log, int sourceFormat)> upgradeConfigVersions;
};

class ConfigDocument {
 public:
  // The image and both MSM databases belong to the caller and outlive the
  // document.
  ConfigDocument(image::EEPROM& image, msm::TES_MSMDatabase& workingDatabase, msm::TES_MSMDatabase& receivedDatabase);

  ConfigDocumentHooks hooks;

  // --- Files ---
  // File / Open: asks for a file, reads it and reports the outcome.
  void OpenConfigFile();
  // Reads a configuration file into the working image. On false the report
  // says why and the configuration (working image, MSM database, file name,
  // file header, data state, container sections) is as it was; the transfer
  // image holds what was read of the file, and LastFileReadOk() is false
  // until a read succeeds.
  bool ReadConfigFile(const std::string& path, std::string& report);
  // File / Save (saveAs false) and Save As (true). True when written; false
  // when the user cancelled or the file could not be written (said so).
  bool WriteConfigFile(bool saveAs);
  // Writes the configuration file. True with the path and the byte count
  // when written, the written file then being the current, good file; on
  // false nothing of the configuration has changed and the file that was
  // there before is intact.
  bool BuildConfigFile(bool askUserStorage, bool askName, uint64_t& byteCount, std::string& path, bool showErrors);
  // The save dialog; the chosen path, or empty. It proposes the suggestion
  // (the serial number of the radio read or written last), else, when the
  // configuration has a file, the name last chosen in it, else a name of
  // its own.
  std::string SelectSaveFileName(const std::string& title, const std::string& extension, const std::string& filter);
  // Every character that is not a letter or digit becomes "_".
  void SetSuggestedFileName(const std::string& text);

  // --- New configuration ---
  // Builds a new configuration for the identity, from the template file when
  // it can be read (an empty path skips it), from built-in defaults
  // otherwise.
  void CreateNewConfig(uint16_t productId, uint8_t type, uint8_t options, const std::string& templatePath);
  // Writes the built-in defaults into the working image.
  void WriteDefaultConfig();

  // --- State ---
  const image::TZYCFile& ConfigFile() const { return configFile_; }
  const std::string& CurrentFileName() const { return currentFileName_; }
  // Start-up names its file before it reads it.
  void SetCurrentFileName(const std::string& path) { currentFileName_ = path; }
  bool LastFileReadOk() const { return lastFileReadOk_; }
  const std::string& SuggestedFileName() const { return suggestedFileName_; }
  // The File Header text of the last file read; opaque to this program.
  const std::string& FileHeader() const { return fileHeader_; }
  // The file name the save dialog holds between uses.
  const std::string& SaveDialogFileName() const { return saveDialogFileName_; }

  // Set by the user-storage editor when it changed the user data storage.
  bool UserStorageChanged = false;
  // The "Protect User Storage" menu option.
  bool ProtectUserStorage = false;

 private:
  void RaiseDataState(DataEvent event);
  void RaiseUpdateModelCaption();
  // The working database becomes the default one; the radio's table of the
  // received database is kept, as after a completed radio read.
  void TakeOverDefaultDatabase();

  image::EEPROM& image_;
  msm::TES_MSMDatabase& workingDatabase_;
  msm::TES_MSMDatabase& receivedDatabase_;
  image::TZYCFile configFile_;
  std::string currentFileName_;
  bool lastFileReadOk_ = false;
  std::string suggestedFileName_;
  std::string fileHeader_;
  std::string saveDialogFileName_;
};

}  // namespace shell
