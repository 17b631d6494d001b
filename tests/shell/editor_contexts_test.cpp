// The main window's state as the windows it opens see it: which radio
// record each kind of feature check consults, and the contexts filled from it.
#include <gtest/gtest.h>

#include "editors/channels/ZonesChannelsEditor.h"
#include "link/RadioInfo.h"
#include "shell/EditorContexts.h"
#include "shell/MainWindowLogic.h"
#include "shell/MainWindowState.h"

namespace shell {
namespace {

constexpr uint32_t kBluetoothFeature = 0x1000;

class MainWindowStateTest : public ::testing::Test {
 protected:
  MainWindowStateTest() {
    plain_.SetWithFormat(0x3900, 0x20, 0x00, 6);  // 5W VHF, no options
    bluetooth_.SetWithFormat(0x3900, 0xE0, kRadioOptionBluetooth, 6);
    state_.programmerFeatures = kProgrammerFeatures;
  }

  TradioInfo plain_;
  TradioInfo bluetooth_;
  MainWindowState state_;
};

TEST_F(MainWindowStateTest, EachKindConsultsItsOwnRecord) {
  struct Case {
    const TradioInfo* config;
    const TradioInfo* connected;
    FeatureKind kind;
    bool offered;
  };
  const Case cases[] = {
      // The programmer's word alone, whatever the radios say.
      {&plain_, &plain_, FeatureKind::Programmer, true},
      {&plain_, &bluetooth_, FeatureKind::Configuration, false},
      {&bluetooth_, &plain_, FeatureKind::Configuration, true},
      {&bluetooth_, &plain_, FeatureKind::ConnectedRadio, false},
      {&plain_, &bluetooth_, FeatureKind::ConnectedRadio, true},
      // Without the record (the window has closed) the programmer decides.
      {nullptr, &plain_, FeatureKind::Configuration, true},
      {&plain_, nullptr, FeatureKind::ConnectedRadio, true},
  };
  for (const Case& c : cases) {
    state_.configRadio = c.config;
    state_.connectedRadio = c.connected;
    EXPECT_EQ(state_.IsFeatureEnabled(kBluetoothFeature, c.kind), c.offered) << "kind " << static_cast<int>(c.kind);
    EXPECT_EQ(state_.IsTagEnabled(kBluetoothFeature, c.kind), c.offered) << "kind " << static_cast<int>(c.kind);
  }
}

TEST_F(MainWindowStateTest, TheUnsupportedSwitchAndTheProgrammersWordApplyToEveryKind) {
  state_.configRadio = &plain_;
  state_.connectedRadio = &plain_;
  state_.enableUnsupportedFeatures = true;
  EXPECT_TRUE(state_.IsFeatureEnabled(kBluetoothFeature, FeatureKind::Configuration));
  EXPECT_TRUE(state_.IsFeatureEnabled(kBluetoothFeature, FeatureKind::ConnectedRadio));
  state_.programmerFeatures = kProgrammerFeatures & ~kBluetoothFeature;
  EXPECT_FALSE(state_.IsFeatureEnabled(kBluetoothFeature, FeatureKind::Programmer));
  EXPECT_FALSE(state_.IsFeatureEnabled(kBluetoothFeature, FeatureKind::Configuration));
}

TEST_F(MainWindowStateTest, ZonesChannelsContextTakesTheConfigurationsTypeAndTheAnalogFeature) {
  state_.configRadio = &plain_;
  state_.connectedRadio = &bluetooth_;  // the connected radio does not count
  editors::ZonesChannelsContext context;
  FillEditorContext(state_, context);
  EXPECT_EQ(context.radioType, 0x20);
  EXPECT_EQ(context.bandBits, 0x20);
  EXPECT_TRUE(context.analogFeature);
  EXPECT_TRUE(context.analogFeatureProgrammer);

  // A programmer without the analog feature offers it for no configuration.
  state_.programmerFeatures = kProgrammerFeatures & ~1u;
  FillEditorContext(state_, context);
  EXPECT_FALSE(context.analogFeature);
  EXPECT_FALSE(context.analogFeatureProgrammer);
}

TEST_F(MainWindowStateTest, ZonesChannelsContextKeepsItsRadioDefaultsWithoutAConfigurationRecord) {
  const editors::ZonesChannelsContext defaults;
  editors::ZonesChannelsContext context;
  FillEditorContext(state_, context);
  EXPECT_EQ(context.radioType, defaults.radioType);
  EXPECT_EQ(context.bandBits, defaults.bandBits);
  EXPECT_TRUE(context.analogFeature);
}

TEST(ReportInputsTest, TheDataStateDecidesTheReportsSourceLine) {
  TradioInfo config;
  MainWindowState state;
  state.configRadio = &config;
  const std::pair<DataState, service::ReportSource> cases[] = {
      {DataState::None, service::ReportSource::None},           {DataState::New, service::ReportSource::None},
      {DataState::NewModified, service::ReportSource::None},    {DataState::File, service::ReportSource::File},
      {DataState::FileModified, service::ReportSource::File},   {DataState::Radio, service::ReportSource::Radio},
      {DataState::RadioModified, service::ReportSource::Radio}, {DataState::MemImported, service::ReportSource::None},
  };
  std::tm today{};
  today.tm_mday = 9;
  for (const auto& [dataState, source] : cases) {
    service::ReportInputs inputs;
    FillReportInputs(state, dataState, "/a/b.zyc", "v1.02", today, inputs);
    EXPECT_EQ(inputs.source, source) << static_cast<int>(dataState);
    EXPECT_EQ(inputs.configRadio, &config);
    EXPECT_EQ(inputs.fileName, "/a/b.zyc") << "also the print job's title";
    EXPECT_EQ(inputs.versionText, "v1.02");
    EXPECT_EQ(inputs.date.tm_mday, 9);
  }
}

// The user-interface editor lives for the whole run: it asks the state the
// main window has at each load, not the one it had when it was made.
TEST_F(MainWindowStateTest, UserInterfaceContextAsksForTheAnalogFeatureAtEachLoad) {
  state_.configRadio = &plain_;
  editors::UserInterfaceContext context;
  FillEditorContext([this] { return state_; }, context);
  EXPECT_TRUE(context.analogFeature());
  state_.programmerFeatures = kProgrammerFeatures & ~1u;
  EXPECT_FALSE(context.analogFeature());
}

}  // namespace
}  // namespace shell
