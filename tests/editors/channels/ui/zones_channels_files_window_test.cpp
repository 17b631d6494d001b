// The zones and channels window's CSV buttons and "Add Australian CB Zone":
// which are offered, and that a click runs through the dialog layer and
// shows its result in the grids and check boxes.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTreeView>
#include <fstream>

#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "ZonesChannelsConfig.h"
#include "editors/channels/ui/ChannelGroupModel.h"
#include "editors/channels/ui/TfrmZonesChannels.h"
#include "qt/NamedChild.h"

using platform::DialogResult;
using testing_support::NamedChild;
using testing_support::ScriptedDialogs;

namespace {

// Clicks every radio button whose text matches exactly, so the form's filter handler runs as if
// the user had chosen it. If no button matches, nothing is clicked and the test goes on silently.
void ClickFilter(QObject& form, const char* text) {
  for (QRadioButton* item : form.findChildren<QRadioButton*>())
    if (item->text() == text) item->click();
}

}  // namespace

// The channel CSV buttons are offered only under some filters. The zone CSV buttons and the CB
// zone button do not depend on the filter. The CB zone button depends on the editor's band context
// instead.
TEST(TfrmZonesChannelsFiles, ChannelButtonsFollowTheFilterAndCbZoneTheBand) {
  ZonesChannelsConfig config;
  ScriptedDialogs dialogs;
  TfrmZonesChannels form(*config.image, config.database);
  // The enabled states are read only after the form is shown, because showing applies the filter
  // and the band context.
  form.FormShow();
  auto* importChannels = NamedChild<QPushButton>(form, "btnImportChannels");
  auto* exportChannels = NamedChild<QPushButton>(form, "btnExportChannels");
  // Each filter label is paired with whether channel import and export should be enabled. "All
  // types" and "Every channel" offer neither.
  const std::pair<const char*, bool> filters[] = {
      {"All types", false}, {"Analog", true}, {"Group", true}, {"Every channel", false}};
  // The order is part of the check. "Every channel" comes after "Group", so the buttons must be
  // disabled again, not just left as the previous filter set them.
  for (auto [filter, offered] : filters) {
    ClickFilter(form, filter);
    EXPECT_EQ(importChannels->isEnabled(), offered) << filter;
    EXPECT_EQ(exportChannels->isEnabled(), offered) << filter;
  }
  EXPECT_TRUE(NamedChild<QPushButton>(form, "btnImportCSVZones")->isEnabled());
  EXPECT_TRUE(NamedChild<QPushButton>(form, "btnExportCSVZones")->isEnabled());
  EXPECT_TRUE(NamedChild<QPushButton>(form, "btnCBZone")->isEnabled());

  form.Editor().SetContext({0xA0, 0x20, true, true});  // 136..174 MHz
  // Showing the form again applies the new context. The CB zone button follows the band, and the
  // filter returns to "All types", which turns channel import off.
  form.FormShow();
  EXPECT_FALSE(NamedChild<QPushButton>(form, "btnCBZone")->isEnabled());
  EXPECT_FALSE(importChannels->isEnabled()) << "All types is chosen again";
}

// One import answers Yes to the extended-names question, and the check box must then be ticked.
// The CB zone click must then add a zone named "CB" at zone row 3, select it, and place channels
// in the channel tree.
TEST(TfrmZonesChannelsFiles, ImportTicksExtendedNamesWhenTheUserSaysYesAndCbZoneShowsInTheGrids) {
  ZonesChannelsConfig config;
  ScriptedDialogs dialogs;
  testing_support::TempDir dir;
  TfrmZonesChannels form(*config.image, config.database);
  form.FormShow();
  // The import button is enabled only under the Analog or Group filter, so the filter is chosen
  // before clicking.
  ClickFilter(form, "Analog");
  {
    // Binary mode writes the CRLF line ends unchanged on every platform. The inner scope closes
    // the stream before the import opens the file.
    std::ofstream file(dir.File("in.csv"), std::ios::binary);
    file << "Index,Name,Zone,Hidden,TxFreq,RxFreq,TxSubtone,RxSubtone,AddtoZoneScan,NB,SqlSw,QuietMem,Talkaround,"
            "TalkaroundState,BusyLockout,RxOnly,SecallDisabled,EnDigSelcall,TxPower\r\n"
            "4,Fourth,2,0,460,460,0,0,1,1,0,0,0,0,0,0,0,0,5\r\n";
  }
  // The dialogs are scripted in the order the import shows them: the overwrite question, the file
  // dialog, the extended-names question, and then the note that follows a Yes. The question
  // reports 1 channel with an extended name.
  dialogs
      .ExpectMessage("Warning:  Importing channel data will overwrite existing channels\n\nProceed anyway?",
                     DialogResult::Ok, "Channel import")
      .ExpectOpenFile(dir.File("in.csv"))
      .ExpectMessage(
          "Note: There are 1 channels with extended names currently configured.  These will be truncated to 11 "
          "characters when displayed on the radio if extended channel name support is left disabled.\n\n Do you "
          "wish to enable extended channel name support?\n\n(Extended channel names are only supported by the VOK "
          "head device. On Remote Head they will be truncated to 11 characters.)",
          DialogResult::Yes, "Enable Extended Names?")
      .ExpectMessage(
          "Note: Extended channel names are only supported by the VOK head device. On Remote Head they will be "
          "truncated to 11 characters.",
          DialogResult::Ok, "Extended Names Enabled");
  NamedChild<QPushButton>(form, "btnImportChannels")->click();
  // No pending dialogs means every scripted box was actually shown, so none was skipped or
  // reordered.
  EXPECT_EQ(dialogs.Pending(), 0u);
  EXPECT_TRUE(NamedChild<QCheckBox>(form, "chkExtChanNameEnabled")->isChecked());
  // The imported channel 4 must now be found in the channel group model behind the tree view.
  EXPECT_TRUE(form.ChannelGroups().IndexOfChannel(4).isValid());

  NamedChild<QPushButton>(form, "btnCBZone")->click();
  auto* zones = NamedChild<QTableView>(form, "cxGrid_Zones");
  // Column 1 of the zone grid holds the name. Row 3 is the fourth zone, and it must now read "CB".
  EXPECT_EQ(zones->model()->data(zones->model()->index(3, 1)).toString(), "CB");
  EXPECT_EQ(zones->currentIndex().row(), 3);
  EXPECT_TRUE(form.ChannelGroups().IndexOfChannel(13).isValid());  // CBR01 in the first free run

  // The zone export needs its save dialog and then the success message, in that order.
  dialogs.ExpectSaveFile(dir.File("zones.csv"))
      .ExpectMessage("Successfully created and wrote CSV file", DialogResult::Ok, "CSV Write");
  NamedChild<QPushButton>(form, "btnExportCSVZones")->click();
  EXPECT_EQ(dialogs.Pending(), 0u);
}
