#include "editors/settings/ui/TfrmRadioSettings.h"

#include <gtest/gtest.h>

#include "ScriptedDialogs.h"

TEST(RadioSettingsWindow, Builds) {
  testing_support::ScriptedDialogs dialogs;
  TfrmRadioSettings window;
  EXPECT_EQ(window.windowTitle(), "Radio Settings");
}
