/*
 * Runs the MEM import in order: the new-configuration prompt, then a file choice, then TcfgImport
 * into the image and database, and finally the message and the MemImported state. An early return
 * undoes nothing. After a cancelled file choice or a failed import, the new base configuration
 * stays.
 */
#include "shell/MemImportCommand.h"

#include "formats/MemImport.h"
#include "link/RadioInfo.h"
#include "platform/Dialogs.h"
#include "shell/ConfigDocument.h"
#include "shell/MainWindowContract.h"

namespace shell {

bool ImportMemConfig(ConfigDocument& document, image::EEPROM& image, msm::TES_MSMDatabase& database,
                     const TradioInfo& configRadioInfo, const NewConfigPrompt& showNewConfigDialog) {
  // An empty prompt callback counts as a cancel.
  if (!showNewConfigDialog || !showNewConfigDialog(kMemImportBaseCaption, kMemImportBasePrompt, kMemImportBaseWarning))
    return false;

  platform::FileRequest request;
  request.filter = kMemFileFilter;
  request.defaultExt = kMemFileExtension;
  request.defaultName = "";
  const auto chosen = platform::CurrentDialogs().OpenFile(request);
  if (!chosen) return false;  // the new base configuration stays

  std::string report;
  // The band index is taken from the configuration's radio information, which must already
  // describe the new base configuration.
  TcfgImport import(image, database, TcfgImport::BandIndexFromBandBits(configRadioInfo.GetBandBits()));
  if (!import.Import(*chosen, report)) {
    platform::ShowMessage("Import failed:\r\n" + report, kMemImportFailedCaption, platform::DialogIcon::Warning,
                          platform::kButtonOk);
    return false;
  }

  std::string text = "Import complete";
  // The report is appended only when it is non-empty.
  if (!report.empty()) text += ":\r\n" + report;
  text +=
      "\r\nYour RB52x0/54x0 configuration has been imported.\r\nPlease check that this configuration meets your "
      "requirements as not all features may translate directly from your RB52x0/54x0 configuration.";
  platform::ShowMessage(text);
  // The hook may be unset; the suggested file name is cleared in either case.
  if (document.hooks.setDataState) document.hooks.setDataState(DataEvent::MemImported);
  document.SetSuggestedFileName("");
  return true;
}

}  // namespace shell
