/*
 * Tests the main window's decisions as plain functions. These are the data-state machine driven by
 * load, read, import and edit events, and the status text, hint and modified mark of each state.
 * They also cover which command-line parameter names a configuration file, feature gating from the
 * programmer's feature word, the radio's options and an unsupported-feature switch, and the band,
 * power, port and hover-help texts. NextDataState takes the current state and one event, so a run
 * of events is just repeated calls feeding each result back in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/RadioInfo.h"
#include "shell/MainWindowLogic.h"

namespace shell {
namespace {

TEST(DataState, EventsLeadToTheirStates) {
  struct Case {
    DataState from;
    DataEvent event;
    DataState to;
  };
  // Load events set their state whatever the state was before; for instance FileLoaded from None
  // and Startup from File.
  const Case cases[] = {
      {DataState::File, DataEvent::Startup, DataState::None},
      {DataState::None, DataEvent::FileLoaded, DataState::File},
      {DataState::New, DataEvent::RadioRead, DataState::Radio},
      {DataState::File, DataEvent::NewConfig, DataState::New},
      {DataState::Radio, DataEvent::MemImported, DataState::MemImported},
      // A change of the data marks what was loaded as modified...
      {DataState::None, DataEvent::Changed, DataState::NewModified},
      {DataState::New, DataEvent::Changed, DataState::NewModified},
      {DataState::File, DataEvent::Changed, DataState::FileModified},
      {DataState::Radio, DataEvent::Changed, DataState::RadioModified},
      // ...but an imported MEM file and states already modified stay.
      {DataState::MemImported, DataEvent::Changed, DataState::MemImported},
      {DataState::FileModified, DataEvent::Changed, DataState::FileModified},
      // CaptionOnly (1) and unknown events change nothing.
      {DataState::Radio, DataEvent::CaptionOnly, DataState::Radio},
      {DataState::File, static_cast<DataEvent>(99), DataState::File},
  };
  for (const Case& c : cases) {
    // States and events are printed as integers, since the enums have no stream operator here.
    EXPECT_EQ(NextDataState(c.from, c.event), c.to)
        << "from " << static_cast<int>(c.from) << " event " << static_cast<int>(c.event);
  }
}

TEST(DataState, TextsHintsAndModifiedMark) {
  struct Case {
    DataState state;
    bool readOk;
    std::string text, hint;
    bool modified;
  };
  // Only the File and FileModified states put this path into the text and the hint; every other
  // state leaves the hint empty.
  const std::string file = "/data/a.zyc";
  const Case cases[] = {
      {DataState::None, true, "-", "", false},
      {DataState::New, true, "New configuration", "", false},
      {DataState::NewModified, true, "New configuration modified", "", true},
      {DataState::File, true, "Current file data loaded: /data/a.zyc - OK", file, false},
      {DataState::File, false, "Current file data loaded: /data/a.zyc - not OK??", file, false},
      {DataState::FileModified, true, "Modified file data loaded: /data/a.zyc - OK", file, true},
      {DataState::Radio, true, "Current radio data loaded", "", false},
      {DataState::RadioModified, true, "Modified radio data loaded", "", true},
      {DataState::MemImported, true, "Imported RB52x0/54x0 MEM file", "", false},
  };
  for (const Case& c : cases) {
    const DataStateView view = DataStateTexts(c.state, file, c.readOk);
    EXPECT_EQ(view.text, c.text);
    EXPECT_EQ(view.hint, c.hint);
    EXPECT_EQ(view.modified, c.modified) << static_cast<int>(c.state);
  }
}

TEST(CommandLine, OnlyAFirstParameterEndingInLowerCaseZycNamesTheFile) {
  struct Case {
    std::vector<std::string> parameters;
    std::string file;
  };
  // Only the first parameter is examined, and it must end in exactly ".zyc" in lower case. So an
  // option placed first hides a later file, "zyc" alone lacks the dot, and "dir.zyc/file" does not
  // end in the suffix.
  const Case cases[] = {
      {{}, ""},
      {{"/tmp/x.zyc"}, "/tmp/x.zyc"},
      {{"x.zyc", "y.zyc"}, "x.zyc"},
      {{"X.ZYC"}, ""},
      {{"x.Zyc"}, ""},
      {{"-v", "x.zyc"}, ""},
      {{"x.zyc.bak"}, ""},
      {{"zyc"}, ""},
      {{"dir.zyc/file"}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandLineConfigFile(c.parameters), c.file);
}

TEST(FeatureMasks, ProgrammerWordRadioOptionsAndTheUnsupportedSwitch) {
  TradioInfo plain;
  // The two radio records differ only in the options byte: none here, the Bluetooth option below.
  plain.SetWithFormat(0x3900, 0xE0, 0x00, 6);  // no options
  TradioInfo bluetooth;
  bluetooth.SetWithFormat(0x3900, 0xE0, kRadioOptionBluetooth, 6);

  // Bit 1 is not in the programmer's word: never offered.
  EXPECT_FALSE(IsFeatureEnabled(0x0002, kProgrammerFeatures, &plain, true));
  // With a null radio record the bit is still refused, because the programmer's word lacks it.
  EXPECT_FALSE(IsFeatureEnabled(0x0002, kProgrammerFeatures, nullptr, true));
  // Bluetooth only for a radio that has it, or with the switch on.
  EXPECT_FALSE(IsFeatureEnabled(0x1000, kProgrammerFeatures, &plain, false));
  // The last argument, the unsupported-feature switch, enables Bluetooth even on a radio without
  // the option.
  EXPECT_TRUE(IsFeatureEnabled(0x1000, kProgrammerFeatures, &plain, true));
  EXPECT_TRUE(IsFeatureEnabled(0x1000, kProgrammerFeatures, &bluetooth, false));
  // Without a radio record only the programmer's word decides.
  EXPECT_TRUE(IsFeatureEnabled(0x1000, kProgrammerFeatures, nullptr, false));
  // Every command of this program passes on bit 0.
  EXPECT_TRUE(IsTagEnabled(kFeatureTagCommands, kProgrammerFeatures, &plain, false));
  // A tag of 0 passes even when the programmer's word is 0.
  EXPECT_TRUE(IsTagEnabled(0, 0, &plain, false));
  // 0x0502 includes bit 1, which the programmer's word lacks, so the tag fails although its other
  // bits may pass; 0x2000 fails as well.
  EXPECT_FALSE(IsTagEnabled(0x0502, kProgrammerFeatures, &plain, false));
  EXPECT_FALSE(IsTagEnabled(0x2000, kProgrammerFeatures, &plain, false));
}

TEST(ModelLabels, BandAndPowerTexts) {
  struct Case {
    uint8_t type, options;
    std::string band, power;
  };
  // The label is built from the type byte and the options byte. When no suffix follows, the
  // trailing space after the range stays, and an unknown type 0x80 gives "-- ".
  const Case cases[] = {
      {0xE0, 0x00, "UHF 450-520MHz ", "25W"},
      {0xA0, 0x00, "VHF 136-174MHz ", "25W"},
      {0x40, 0x01, "UHF 403-480MHz P25", "5W"},
      {0x80, 0x00, "-- ", "25W"},
  };
  for (const Case& c : cases) {
    TradioInfo radio;
    radio.SetWithFormat(0x3900, c.type, c.options, 6);
    EXPECT_EQ(BandLabelText(radio), c.band);
    EXPECT_EQ(PowerLabelText(radio), c.power);
  }
  // The port number is shown after "COM".
  EXPECT_EQ(PortPanelText(7), "COM7");
}

TEST(HoverHelp, ButtonsHaveTheirLinesAndEverythingElseTheWelcome) {
  EXPECT_EQ(HoverHelpLines("btnRadioInfo", "T").size(), 2u);
  EXPECT_EQ(HoverHelpLines("btnAlign", "T"),
            std::vector<std::string>{"Click here to align/calibrate your radio using appropriate test equipment."});
  // A control without lines of its own, including a button like this one, gets one welcome line
  // built from the caption passed as the second argument.
  EXPECT_EQ(HoverHelpLines("btnFieldService", "ZYL KT20,KT30 Programmer"),
            std::vector<std::string>{"Welcome to the ZYL KT20,KT30 Programmer"});
}

}  // namespace
}  // namespace shell
