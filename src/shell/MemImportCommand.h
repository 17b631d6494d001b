#pragma once
// File / "&Import RB52x0/54x0 config...": the user builds a new base
// configuration of the target model, chooses an older radio's memory file,
// and the file is imported into the base configuration.

#include <functional>
#include <string>

#include "image/ImageFwd.h"

class TradioInfo;
namespace msm {
class TES_MSMDatabase;
}

namespace shell {

class ConfigDocument;

inline constexpr const char* kMemImportBaseCaption = "Base configuration for RB52x0/54x0 import";
inline constexpr const char* kMemImportBasePrompt = "Please select radio model and type for the new configuration.";
inline constexpr const char* kMemImportBaseWarning = "WARNING: This will erase the current configuration.";
inline constexpr const char* kMemFileFilter = "ZYL RB52x0/54x0 MEM-file (*.mem)|*.mem";
inline constexpr const char* kMemFileExtension = "mem";
inline constexpr const char* kMemImportFailedCaption = "RB52x0/54x0 import";

// Shows the new-configuration dialog with caption, prompt and warning; true
// when a new configuration was built (the main window's ShowNewConfigDialog).
using NewConfigPrompt =
    std::function<bool(const std::string& caption, const std::string& prompt, const std::string& warning)>;

// The whole command. The image and database are the document's; the radio
// information describes the loaded configuration and must be refreshed by
// the document's updateModelCaption hook, which the new configuration
// raises. True when a file was imported.
bool ImportMemConfig(ConfigDocument& document, image::EEPROM& image, msm::TES_MSMDatabase& database,
                     const TradioInfo& configRadioInfo, const NewConfigPrompt& showNewConfigDialog);

}  // namespace shell
