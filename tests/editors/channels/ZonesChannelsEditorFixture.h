#pragma once
// The editor most of these tests start from: shown on the sample
// configuration of ZonesChannelsConfig.h, its prompts answered by script.
// A fixture that adds its own set-up calls this one's SetUp first.

#include <gtest/gtest.h>

#include "ScriptedDialogs.h"
#include "ZonesChannelsConfig.h"
#include "editors/channels/ZonesChannelsEditor.h"

class ZonesChannelsEditorFixture : public ::testing::Test {
 protected:
  ZonesChannelsConfig config;
  testing_support::ScriptedDialogs dialogs;
  editors::ZonesChannelsEditor editor{*config.image, config.database};

  void SetUp() override { editor.Show(); }
};
