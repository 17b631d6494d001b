/*
 * Tests the new-configuration dialog: its model list, its five radio-type buttons and their
 * enabling rule, the texts SetTexts sets, and what ShowNewConfigDialog does to the fixture's
 * document on Cancel and on OK. Each test gets a fresh dialog_ alongside the document_, image_,
 * events_ and dir_ that ConfigDocumentTest provides. Modal runs end through a button click that is
 * queued before the call, so that ShowNewConfigDialog can return.
 */
#include "shell/ui/NewConfigDialog.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "ConfigDocumentFixture.h"

namespace config_test {
namespace {

class NewConfigDialogTest : public ConfigDocumentTest {
 protected:
  template <typename T>
  T* Child(const QString& name) {
    // findChild searches by objectName; a missing child records a failure naming the object and
    // still returns null.
    T* child = dialog_.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name.toStdString();
    return child;
  }
  QComboBox* Model() { return Child<QComboBox>("cbRadioModel"); }
  QRadioButton* Type(int i) { return Child<QRadioButton>(QString("rgRadioType_%1").arg(i)); }
  std::array<bool, 5> Enabled() {
    std::array<bool, 5> enabled{};
    // Reads rgRadioType_0 to _4 in index order, so that one comparison checks the whole enabling
    // rule.
    for (int i = 0; i < 5; ++i) enabled[static_cast<size_t>(i)] = Type(i)->isEnabled();
    return enabled;
  }
  // Presses a button of the dialog once it is shown.
  void PressWhenShown(const char* button) {
    // A zero-delay single shot fires only once an event loop runs, here the modal dialog's own
    // loop; with dialog_ as context, the click is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, &dialog_, [this, button] { Child<QPushButton>(button)->click(); });
  }

  // Built for each test, so every test starts on the dialog's default model KT30 with type 0.
  shell::TfrmNewConfig dialog_;
};

TEST_F(NewConfigDialogTest, ControlsAndTheirStartingState) {
  ASSERT_EQ(Model()->count(), 2);
  EXPECT_EQ(Model()->itemText(0), "KT20");
  EXPECT_EQ(Model()->itemText(1), "KT30");
  EXPECT_EQ(Model()->currentText(), "KT30");
  const char* texts[] = {"25W, UHF 450-520MHz", "25W, UHF 403-480MHz", "25W, VHF 136-174MHz", "5W, UHF 450-520MHz",
                         "5W, UHF 403-480MHz"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Type(i)->text(), texts[i]);
  EXPECT_EQ(Child<QGroupBox>("rgRadioType")->title(), "Type");
  // On KT30 only types 0 and 2 are enabled, and type 0 is selected.
  EXPECT_EQ(Enabled(), (std::array<bool, 5>{true, false, true, false, false}));
  EXPECT_EQ(dialog_.SelectedType(), 0);

  dialog_.SetTexts("New Configuration", "Please select radio model and type for the new configuration.",
                   "WARNING: This will erase the current configuration.");
  EXPECT_EQ(dialog_.windowTitle(), "New Configuration");
  EXPECT_EQ(Child<QLabel>("lblSelect")->text(), "Please select radio model and type for the new configuration.");
  EXPECT_EQ(Child<QLabel>("lblWarn")->text(), "WARNING: This will erase the current configuration.");
}

TEST_F(NewConfigDialogTest, ModelChangesRunTheEnablingRule) {
  // Type 2 is valid on KT30; KT20 disables it, so the selection moves to type 3, its only enabled
  // type. Back on KT30, the selection moves to type 0, the first enabled type.
  Type(2)->setChecked(true);
  Model()->setCurrentIndex(0);  // KT20
  EXPECT_EQ(Enabled(), (std::array<bool, 5>{false, false, false, true, false}));
  EXPECT_EQ(dialog_.SelectedType(), 3);
  Model()->setCurrentIndex(1);  // back to KT30
  EXPECT_EQ(Enabled(), (std::array<bool, 5>{true, false, true, false, false}));
  EXPECT_EQ(dialog_.SelectedType(), 0);
}

TEST_F(NewConfigDialogTest, CancelKeepsTheConfiguration) {
  LoadStartingConfig();
  // Records the document state for ExpectUnchanged to compare after Cancel.
  const Snapshot before = Take();
  Model()->setCurrentIndex(0);
  PressWhenShown("btnCancel");
  EXPECT_FALSE(shell::ShowNewConfigDialog(dialog_, document_, "Select Model",
                                          "Please select radio model and type to begin.", "", dir_.Path()));
  ExpectUnchanged(before);
  EXPECT_EQ(Model()->currentText(), "KT20") << "the dialog keeps its choice";
}

TEST_F(NewConfigDialogTest, OkBuildsTheChosenRadio) {
  LoadStartingConfig();
  Model()->setCurrentIndex(0);
  PressWhenShown("btnOK");
  EXPECT_TRUE(shell::ShowNewConfigDialog(dialog_, document_, "Select Model",
                                         "Please select radio model and type to begin.", "", dir_.Path()));
  // The selection sits on type 3 here, because switching to KT20 moved it there, so these values
  // are for a KT20 of type 3.
  EXPECT_EQ(image_.ReadWord(0, false), 0x3700);
  EXPECT_EQ(image_.ReadByte(image::kRadioTypeByteAddr, false), 0x60);
  EXPECT_EQ(image_.ReadByte(image::kRadioOptionsByteAddr, false), 0);
  // The new configuration has no file name yet, and events_ holds exactly the state change and
  // then the caption update.
  EXPECT_EQ(document_.CurrentFileName(), "");
  EXPECT_EQ(events_, (std::vector<std::string>{"state 5", "caption"}));
}

}  // namespace
}  // namespace config_test
