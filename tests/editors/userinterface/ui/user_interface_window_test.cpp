// The user-interface window's pages and key lines as the user meets them:
// which lines exist and show, what choosing a function or a parameter
// shows, and what OK and Cancel do with the image.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <algorithm>

#include "UserInterfaceWindowFixture.h"
#include "editors/settings/SelcallIdents.h"
#include "image/ImageFields.h"
#include "qt/LayoutCheck.h"
#include "qt/NamedChild.h"

namespace user_interface_window_test {
namespace {

using image::ImageField;
using platform::DialogResult;

// Collects the tab captions in index order, so a whole tab row can be compared with one
// QStringList. A widget with no tabs gives an empty list.
QStringList TabTexts(const QTabWidget* tabs) {
  QStringList texts;
  for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
  return texts;
}

// Opens the window on the fixture's default image and checks its fixed shape: the title, the tab
// order, the hidden check button, the named controls of every key line, and which lines start
// hidden.
TEST_F(UserInterfaceWindowTest, TheWindowHasItsPagesInOrderAndHidesTheLinesNoKeyUses) {
  auto window = Opened();
  EXPECT_EQ(window->windowTitle(), "User Interface");
  EXPECT_EQ(TabTexts(Control<QTabWidget>(*window, "pcUserInterface")),
            (QStringList{"Menu Items", "Programmable Keys", "Lone Worker"}));
  EXPECT_EQ(TabTexts(Control<QTabWidget>(*window, "pcRH_VOK")),
            (QStringList{"Remote Head", "Common", "VOK300", "VOK800", "Hook (VOK800 only)"}));
  // isVisibleTo is used because the window is not shown here. It asks whether the button would be
  // visible once the window is shown.
  EXPECT_FALSE(Control(*window, "btnCheck")->isVisibleTo(window.get()));

  // Every line of the slot table has its named controls, on its page.
  const std::vector<std::pair<std::string, std::string>> keys = {{"RHF1", "tsProgKeysRH"},
                                                                 {"RHF4", "tsProgKeysRH"},
                                                                 {"Call", "tsProgKeysRH"},
                                                                 {"VOKEmerg", "tsProgKeysVOK"},
                                                                 {"VOKF5", "tsProgKeysVOK"},
                                                                 {"A", "tsProgKeysCommon"},
                                                                 {"MicA", "tsProgKeysCommon"},
                                                                 {"GPIO0", "tsProgKeysCommon"},
                                                                 {"B", "tsProgKeysCommon"},
                                                                 {"AlarmIn", "tsProgKeysCommon"},
                                                                 {"VOK300Emerg", "tsProgKeysVOK300"},
                                                                 {"VOK300F3", "tsProgKeysVOK300"}};
  // Each of the twelve keys is checked for both Press and Hold, which gives 24 lines. Each line's
  // four named controls must exist, and each must lie inside the page widget listed with its key.
  for (const auto& [key, page] : keys)
    for (const char* action : {"Press", "Hold"}) {
      // The key and action make a name such as "RHF1Press", which identifies the failing line.
      SCOPED_TRACE(key + action);
      QWidget* pageWidget = Control(*window, page);
      for (const std::string& name : {"cbKeyFunc" + key + action, "lbl" + key + action + "Param1",
                                      "cb" + key + action + "Param5", "cb" + key + action + "Confirm"}) {
        QWidget* control = Control(*window, name);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(pageWidget->isAncestorOf(control)) << name;
      }
    }
  EXPECT_EQ(Control<QCheckBox>(*window, "cbRHF1PressConfirm")->text(), "Prompt to Confirm");
  // Lone Worker has only a press line. Its function, caption and fifth parameter sit on its own
  // page, while its confirm box and hold combo are never created at all, so findChild returns null
  // for them.
  for (const char* name : {"cbKeyFuncLoneWrkrAction", "lblLoneWrkrActionPressParam1", "cbLoneWrkrActionPressParam5"})
    EXPECT_TRUE(Control(*window, "tsLoneWrkr")->isAncestorOf(Control(*window, name))) << name;
  EXPECT_EQ(window->findChild<QWidget*>("cbLoneWrkrActionPressConfirm"), nullptr);
  EXPECT_EQ(window->findChild<QWidget*>("cbKeyFuncLoneWrkrActionHold"), nullptr);

  // The MIC - row, the GPIO hold combos and the Alarm In hold line never show.
  for (const char* name :
       {"cbKeyFuncMicAPress", "cbKeyFuncMicAHold", "cbKeyFuncGPIO0Hold", "cbKeyFuncGPIO1Hold", "cbKeyFuncAlarmInHold"})
    EXPECT_TRUE(Control(*window, name)->isHidden()) << name;
  // GPIO press and B hold stay visible, so hiding applies to single lines and not to whole rows.
  EXPECT_FALSE(Control(*window, "cbKeyFuncGPIO0Press")->isHidden());
  EXPECT_FALSE(Control(*window, "cbKeyFuncBHold")->isHidden());
  // The lone-worker function list is exactly these five functions in this order, with no "-- None
  // --" entry.
  EXPECT_EQ(Items(Combo(*window, "cbKeyFuncLoneWrkrAction")),
            (QStringList{"Dial DTMF", "Dial selcall", "Emergency", "Recall, dial selcall", "Recall, DTMF"}));
  // Only the start of the notes text is fixed, so the rest of the text can change without failing
  // this test.
  EXPECT_TRUE(Control<QPlainTextEdit>(*window, "cxMemo_Notes")->toPlainText().startsWith("Note: GPIO functions"));
}

// Each case writes the radio-settings fields and then opens a new window. The window reads which
// GPIO and Alarm In rows are usable when it opens, so one window per case is needed.
TEST_F(UserInterfaceWindowTest, TheGpioAndAlarmInRowsFollowTheRadioSettings) {
  struct Case {
    uint16_t word90;
    uint8_t alarmInUse;
    bool alarmInEmergency;
    bool gpio0, gpio1, alarmIn;
  };
  // Each row gives a raw word, the alarm-in use and emergency flag, and the expected enabled state
  // of GPIO 0, GPIO 1 and Alarm In. For example, 0x0200 with use 0 expects GPIO 0 and Alarm In
  // enabled and GPIO 1 disabled, while 0x0A00 with emergency set expects both GPIO rows enabled
  // and Alarm In disabled.
  for (const Case& c : std::vector<Case>{{0x0200, 0, false, true, false, true},
                                         {0x0800, 1, false, false, true, false},
                                         {0x0400, 2, false, false, false, false},
                                         {0x0A00, 0, true, true, true, false}}) {
    // The trace shows the word as a number, so a failure names its row.
    SCOPED_TRACE(c.word90);
    builder.Field(ImageField::AuxConfigWord, c.word90);
    // The options and logo fields are zero in every case, so only the word and the two alarm-in
    // values differ between rows.
    builder.Field(ImageField::AlarmInPinOptions, 0)
        .Field(ImageField::AlarmInPinUse, c.alarmInUse)
        .Field(ImageField::CustomLogoEnabled, 0);
    builder.Field(ImageField::SelcallAlarmOptions, 0).Field(ImageField::AlarmInActivatesEmergency, c.alarmInEmergency);
    auto window = Opened();
    EXPECT_EQ(Control(*window, "cbKeyFuncGPIO0Press")->isEnabled(), c.gpio0);
    // The parameter combo is checked as well as the function combo, so a disabled row must disable
    // its whole line and not just the function list.
    EXPECT_EQ(Control(*window, "cbGPIO0PressParam1")->isEnabled(), c.gpio0);
    EXPECT_EQ(Control(*window, "cbKeyFuncGPIO1Press")->isEnabled(), c.gpio1);
    EXPECT_EQ(Control(*window, "cbKeyFuncAlarmInPress")->isEnabled(), c.alarmIn);
  }
}

TEST_F(UserInterfaceWindowTest, EmergencyOnAPressEmptiesItsHoldUntilAnotherPressFunctionIsChosen) {
  // The stored code 5 must open as "Scan", which the assertion below checks before anything is
  // changed.
  constexpr uint8_t kScan = 5;
  Entry(kHold, 6, {kScan});  // VOK800 F2 hold: Scan
  auto window = Opened();
  QComboBox* hold = Combo(*window, "cbKeyFuncVOKF2Hold");
  ASSERT_EQ(hold->currentText(), "Scan");
  // The full hold list is captured now, to show later that it comes back whole after Emergency is
  // removed.
  const QStringList fullList = Items(hold);

  // The message is queued before the choice, because the window shows it while Choose runs.
  dialogs.ExpectMessage(
      "When Emergency is assigned to a key Press, there can be no assignment to key Hold - removing current "
      "assignment");
  Choose(*window, "cbKeyFuncVOKF2Press", "Emergency");
  // With Emergency on the press, the hold list shrinks to the none entry alone, and the stored
  // Scan is dropped.
  EXPECT_EQ(Items(hold), QStringList{"-- None --"});
  EXPECT_EQ(hold->currentIndex(), 0);

  // Zone stands for any other press function. The hold list refills, but the dropped Scan is not
  // restored.
  Choose(*window, "cbKeyFuncVOKF2Press", "Zone");
  EXPECT_EQ(Items(hold), fullList);
  EXPECT_EQ(hold->currentText(), "-- None --");
  // No queued message is left waiting, so the warning appeared once, for Emergency only.
  EXPECT_EQ(dialogs.Pending(), 0u);
}

// The shown controls of a key line, left to right, each whole and clear of
// the next.
void ExpectLineInOrder(QWidget& window, const std::vector<std::string>& names) {
  SCOPED_TRACE(names.front());
  // Sizes and positions are only final once the window is shown and its events have run, so
  // everything below reads geometry after this call.
  testing_support::ShowAndSettle(window);
  const QWidget* previous = nullptr;
  for (const std::string& name : names) {
    const QWidget* control = testing_support::NamedChild<QWidget>(window, name.c_str());
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->isVisible()) << name;
    // A width below the size hint would clip the control's text.
    EXPECT_GE(control->width(), control->sizeHint().width()) << name;
    if (previous) {
      // geometry().right() is x plus width minus one, so this strict comparison allows touching
      // controls but not overlapping ones.
      EXPECT_LT(previous->geometry().right(), control->x()) << name;
    }
    previous = control;
  }
  // The layout check on the whole window runs only after every named control has passed.
  EXPECT_TRUE(testing_support::NoLayoutFaults(window));
}

TEST_F(UserInterfaceWindowTest, ParametersShowPerFunctionWholeAndInOrder) {
  ZonesOn();
  AddChannels();
  AddContacts();
  auto window = Opened();
  // isHidden reads the widget's own flag, so the check works whether or not the window is on
  // screen.
  auto shown = [&window](const std::string& name) { return !Control(*window, name)->isHidden(); };
  // Index 1 is the Programmable Keys page, which the line-order checks below need on screen.
  Control<QTabWidget>(*window, "pcUserInterface")->setCurrentIndex(1);  // Programmable Keys

  // Dial DTMF takes one parameter. It is a DTMF ID list holding the one contact added by
  // AddContacts.
  Choose(*window, "cbKeyFuncRHF1Press", "Dial DTMF");
  EXPECT_TRUE(shown("lblRHF1PressParam1"));
  EXPECT_FALSE(shown("lblRHF1PressParam2"));
  EXPECT_EQ(Control<QLabel>(*window, "lblRHF1PressParam1")->text(), "DTMF ID");
  EXPECT_EQ(Items(Combo(*window, "cbRHF1PressParam1")), QStringList{"123 : Home"});
  EXPECT_TRUE(shown("cbRHF1PressConfirm"));
  ExpectLineInOrder(*window, {"cbKeyFuncRHF1Press", "lblRHF1PressParam1", "cbRHF1PressParam1", "cbRHF1PressConfirm"});

  // Recall, DTMF shows three parameter lists, and the second is captioned Channel.
  Choose(*window, "cbKeyFuncRHF1Press", "Recall, DTMF");
  for (const char* name : {"cbRHF1PressParam1", "cbRHF1PressParam2", "cbRHF1PressParam3"})
    EXPECT_TRUE(shown(name)) << name;
  EXPECT_FALSE(shown("cbRHF1PressParam4"));
  EXPECT_EQ(Control<QLabel>(*window, "lblRHF1PressParam2")->text(), "Channel");
  ExpectLineInOrder(*window, {"cbKeyFuncRHF1Press", "lblRHF1PressParam1", "cbRHF1PressParam1", "lblRHF1PressParam2",
                              "cbRHF1PressParam2", "lblRHF1PressParam3", "cbRHF1PressParam3", "cbRHF1PressConfirm"});

  // Three parameters with long labels, then the confirm box after them.
  Choose(*window, "cbKeyFuncRHF1Press", "Recall, dial selcall");
  ExpectLineInOrder(*window, {"cbKeyFuncRHF1Press", "lblRHF1PressParam1", "cbRHF1PressParam1", "lblRHF1PressParam2",
                              "cbRHF1PressParam2", "lblRHF1PressParam3", "cbRHF1PressParam3", "cbRHF1PressConfirm"});

  // The selcall list holds the two contacts, then a separator of 30 dots, then the Alarm Send
  // Selcall item.
  Choose(*window, "cbKeyFuncRHF1Press", "Dial selcall");
  EXPECT_EQ(Items(Combo(*window, "cbRHF1PressParam1")),
            (QStringList{"12345678 : Base", "0000ABCD : Car", QString(30, '.'), "Alarm Send Selcall"}));

  // Scan takes no parameter and offers no confirm box, so both are hidden.
  Choose(*window, "cbKeyFuncRHF1Press", "Scan");
  EXPECT_FALSE(shown("lblRHF1PressParam1"));
  EXPECT_FALSE(shown("cbRHF1PressConfirm"));
}

// Whether the key line's box shows the whole line: no sideways scroll bar,
// its confirm box inside the box's view.
::testing::AssertionResult KeyLineWhole(QWidget& window, const char* box, const char* confirm) {
  testing_support::ShowAndSettle(window);
  auto* area = testing_support::NamedChild<QScrollArea>(window, box);
  auto* check = testing_support::NamedChild<QWidget>(window, confirm);
  if (area == nullptr || check == nullptr) return ::testing::AssertionFailure() << "no " << box << " or " << confirm;
  // The confirm box's rectangle is mapped into viewport coordinates, so it is tested against the
  // visible part of the scroll area and not against its own parent.
  const QRect shown(check->mapTo(area->viewport(), QPoint(0, 0)), check->size());
  // The line fails if the box is hidden, if there is any sideways scroll range (maximum above
  // zero), or if the box reaches past the viewport. The message gives the box's span, the view
  // width and the scroll range.
  if (!check->isVisible() || area->horizontalScrollBar()->maximum() > 0 || !area->viewport()->rect().contains(shown))
    return ::testing::AssertionFailure() << confirm << " at " << shown.x() << ".." << shown.right() << " in a view "
                                         << area->viewport()->width() << " wide, sideways scroll "
                                         << area->horizontalScrollBar()->maximum();
  // When the line fits, the result is the whole-window layout check.
  return testing_support::NoLayoutFaults(window);
}

// Zones and channels whose names are as long as they can be, a recall key
// on a long line: the window fits the line when it opens, again when it is
// opened once more, and after each change of a line.
TEST_F(UserInterfaceWindowTest, TheWindowFitsItsWidestKeyLineWhenItOpensAndAfterEachChange) {
  ZonesOn();
  // Each zone name is 11 characters long, and each channel name below is 12.
  NamedZones({"WAREHOUSEMW", "MOUNTAIN WM"});
  // The channel table has its full record count, but only the first two records are filled.
  image::ChData channels(image::kChannelRecordCount);
  testing_support::SampleAnalog(channels, 0, 0, "WAREHOUSE MW");
  testing_support::SampleAnalog(channels, 1, 1, "MOUNTAIN RPW");
  builder.Channels(channels, database);
  AddContacts();
  auto window = Opened();
  Control<QTabWidget>(*window, "pcUserInterface")->setCurrentIndex(1);
  testing_support::ShowAndSettle(*window);
  // The layout is checked once before any change, so a fault at opening is told apart from one
  // caused by an edit.
  EXPECT_TRUE(testing_support::NoLayoutFaults(*window));

  Choose(*window, "cbKeyFuncRHF1Press", "Recall, dial selcall");
  // The zone choice refills the channel list and makes this the widest line checked.
  Choose(*window, "cbRHF1PressParam1", "MOUNTAIN WM");
  EXPECT_TRUE(KeyLineWhole(*window, "sbProgKeysRH", "cbRHF1PressConfirm")) << "after the change";
  // OK stores the key. The window is then only hidden, so the same object can be loaded again.
  window->OKBtnClick();
  ASSERT_EQ(window->result(), QDialog::Accepted);
  window->hide();

  // The main window's one User Interface window, opened again on the stored key.
  window->Load(Context());
  platform::FitToScreen(*window);
  // Only the zone was chosen, yet the channel reads MOUNTAIN RPW. So the zone choice picked the
  // channel, and OK stored both.
  EXPECT_EQ(Combo(*window, "cbRHF1PressParam2")->currentText(), "MOUNTAIN RPW");
  EXPECT_TRUE(KeyLineWhole(*window, "sbProgKeysRH", "cbRHF1PressConfirm")) << "opened again";

  // A window made for this configuration fits it as it opens.
  auto fresh = Opened();
  Control<QTabWidget>(*fresh, "pcUserInterface")->setCurrentIndex(1);
  EXPECT_TRUE(KeyLineWhole(*fresh, "sbProgKeysRH", "cbRHF1PressConfirm")) << "first opening";
  window->close();
  fresh->close();
}

// A list refilled with shorter items narrows with them: a long contact
// shown once does not lengthen the line for good.
TEST_F(UserInterfaceWindowTest, AParameterListIsAsWideAsTheItemsItHoldsNow) {
  ZonesOn();
  AddChannels();
  // The list holds one DTMF entry with 16 digits and a long name, which widens the first parameter
  // list under Dial DTMF.
  image::T_EELists lists;
  lists.SetListLen(image::ListDtmf, 1);
  image::rcm_eerom_dtmf dtmf = image::kDefaultDtmf;
  dtmf.SetDigits("1234567890123456");
  dtmf.SetAlpha("MOUNTAIN WM");
  lists.SetDtmf(dtmf, 0);
  builder.Lists(lists, 2);
  auto window = Opened();
  Control<QTabWidget>(*window, "pcUserInterface")->setCurrentIndex(1);
  // The same combo serves as the first parameter for each function and is refilled whenever the
  // function changes.
  QComboBox* first = Combo(*window, "cbRHF1PressParam1");
  int widest = 0;
  // Dial DTMF fills the combo with the long contact, Scan hides it, and Recall, DTMF fills it with
  // zones. widest keeps the largest width seen across the three.
  for (const char* function : {"Dial DTMF", "Scan", "Recall, DTMF"}) {
    SCOPED_TRACE(function);
    Choose(*window, "cbKeyFuncRHF1Press", function);
    testing_support::ShowAndSettle(*window);
    widest = std::max(widest, first->width());
    // Under Scan the list is hidden, so its width is compared with its hint only when it shows.
    if (first->isVisible()) {
      EXPECT_EQ(first->width(), first->sizeHint().width());
    }
  }
  EXPECT_EQ(Items(first), (QStringList{"North", "South"}));
  // A width below the widest seen proves the list narrowed once it was refilled with the zones.
  EXPECT_LT(first->width(), widest) << "the zone list is narrower than the contact list was";
  window->close();
}

// Each parameter's caption stands clear of its list.
TEST_F(UserInterfaceWindowTest, ParameterCaptionsStandClearOfTheirLists) {
  ZonesOn();
  AddChannels();
  AddContacts();
  auto window = Opened();
  Control<QTabWidget>(*window, "pcUserInterface")->setCurrentIndex(1);
  Choose(*window, "cbKeyFuncRHF1Press", "Recall, dial selcall");
  testing_support::ShowAndSettle(*window);
  for (int n = 1; n <= 3; ++n) {
    const QString label = QStringLiteral("lblRHF1PressParam%1").arg(n);
    const QString combo = QStringLiteral("cbRHF1PressParam%1").arg(n);
    auto* caption = window->findChild<QLabel*>(label);
    auto* list = window->findChild<QComboBox*>(combo);
    ASSERT_TRUE(caption && list) << n;
    SCOPED_TRACE(caption->text().toStdString());
    // textRight is where the painted text ends: the label's x plus its left content margin plus
    // the text's advance. The label's own width may reach further than that.
    const int textRight =
        caption->x() + caption->contentsRect().left() + caption->fontMetrics().horizontalAdvance(caption->text());
    // At least 4 pixels must separate the end of the caption text from the list.
    EXPECT_GE(list->x() - textRight, 4) << "the caption's text meets its list";
  }
  window->close();
}

TEST_F(UserInterfaceWindowTest, RecallSaveStartsAtTheSameKeysOtherAction) {
  auto window = Opened();
  // Recall - save on B press starts its first parameter at the same key's other action, B - hold.
  Choose(*window, "cbKeyFuncBPress", "Recall - save");
  EXPECT_EQ(Combo(*window, "cbBPressParam1")->currentText(), "B - hold");
  // B/CLR offers 23 targets, while the remote head's F2 below offers 19. So the table depends on
  // the key.
  EXPECT_EQ(Combo(*window, "cbBPressParam1")->count(), 23) << "B/CLR chooses from the VOK800 table";
  EXPECT_EQ(Items(Combo(*window, "cbBPressParam2")), (QStringList{"Any Zone", "Same Zone"}));
  EXPECT_EQ(Combo(*window, "cbBPressParam2")->currentText(), "Any Zone");

  Choose(*window, "cbKeyFuncRHF2Hold", "Recall - save");
  EXPECT_EQ(Combo(*window, "cbRHF2HoldParam1")->currentText(), "F2 - press");
  EXPECT_EQ(Combo(*window, "cbRHF2HoldParam1")->count(), 19) << "the remote head's table";
}

TEST_F(UserInterfaceWindowTest, AnotherZoneRefillsTheChannelsAndKeepsTheLoadedPositionWhereItExists) {
  ZonesOn();
  AddChannels();
  Entry(kPress, 0, {9, 0, 5});  // Recall channel 4 (S3): South, third channel
  auto window = Opened();
  QComboBox* zone = Combo(*window, "cbRHF1PressParam1");
  QComboBox* channel = Combo(*window, "cbRHF1PressParam2");
  EXPECT_EQ(zone->currentText(), "South");
  EXPECT_EQ(channel->currentText(), "S3");

  // North has only two channels, so the third position falls back to the first channel.
  Choose(*window, "cbRHF1PressParam1", "North");
  EXPECT_EQ(Items(channel), (QStringList{"N1", "N2"}));
  EXPECT_EQ(channel->currentText(), "N1") << "North has no third channel";
  // Going back to South restores S3. The window remembers the loaded position, not the channel
  // shown last.
  Choose(*window, "cbRHF1PressParam1", "South");
  EXPECT_EQ(Items(channel), (QStringList{"S1", "S2", "S3"}));
  EXPECT_EQ(channel->currentText(), "S3");

  // A zone list that loses its choice leaves the channels as they are.
  zone->setCurrentIndex(-1);
  EXPECT_EQ(zone->currentText(), "South") << "the window shows the editor's choice again";
  EXPECT_EQ(Items(channel), (QStringList{"S1", "S2", "S3"}));
  EXPECT_EQ(channel->currentText(), "S3");
}

TEST_F(UserInterfaceWindowTest, AFunctionListWithoutAChoiceChangesNothing) {
  AddContacts();
  auto window = Opened();
  Choose(*window, "cbKeyFuncRHF3Press", "Dial selcall");
  Choose(*window, "cbRHF3PressParam1", "0000ABCD : Car");
  // Clearing the function selection from code is undone by the window. The parameter and the
  // editor's stored line keep Dial selcall.
  Combo(*window, "cbKeyFuncRHF3Press")->setCurrentIndex(-1);
  EXPECT_EQ(Combo(*window, "cbKeyFuncRHF3Press")->currentText(), "Dial selcall");
  EXPECT_EQ(Combo(*window, "cbRHF3PressParam1")->currentText(), "0000ABCD : Car");
  EXPECT_EQ(window->Editor()->Line(kPress, 2).Code(), editors::kFunctionDialSelcall);
}

TEST_F(UserInterfaceWindowTest, ControlsSetByTheWindowNeverRunTheUsersHandlerAgain) {
  // "Recall - save" on B/CLR press to "A - hold" (1748) with "Same Zone": the
  // user's choice of the function would put the defaults in their place.
  Entry(kPress, 16, {32, 1, 0, 0, 1748 & 0xFF, 1748 >> 8});
  // If opening ran the user's handler when it set the function combo, the parameters would switch
  // to the defaults, B - hold and Any Zone.
  auto window = Opened();
  EXPECT_EQ(Combo(*window, "cbKeyFuncBPress")->currentText(), "Recall - save");
  EXPECT_EQ(Combo(*window, "cbBPressParam1")->currentText(), "A - hold");
  EXPECT_EQ(Combo(*window, "cbBPressParam2")->currentText(), "Same Zone");
  // A second load into the same window must restore the stored choices in the same way.
  window->Load(Context());
  EXPECT_EQ(Combo(*window, "cbBPressParam1")->currentText(), "A - hold");
  // Neither load raises any prompt.
  EXPECT_TRUE(dialogs.Prompts().empty());
}

TEST_F(UserInterfaceWindowTest, AGpioHoldFunctionIsReportedOncePerOpeningAndNotStored) {
  Entry(kHold, 15, {3});  // GPIO 1 hold: Squelch
  // The message is queued before opening, because the window reports the unsupported function
  // while it loads.
  dialogs.ExpectMessage("Found unsupported GPIO Hold Function in current configuration");
  auto window = Opened();
  // The GPIO hold combo opens on its first entry instead of the stored Squelch.
  EXPECT_EQ(Combo(*window, "cbKeyFuncGPIO1Hold")->currentIndex(), 0);
  window->OKBtnClick();
  EXPECT_EQ(window->result(), QDialog::Accepted);
  // OK writes zero in place of the unsupported hold function.
  EXPECT_EQ(EntryBytes(kHold, 15)[0], 0);
}

TEST_F(UserInterfaceWindowTest, OkStoresTheKeysAndCancelledEditsAreGoneAtTheNextOpening) {
  AddContacts();
  auto window = Opened();
  Choose(*window, "cbKeyFuncVOK300F1Press", "Dial DTMF");
  Control<QCheckBox>(*window, "cbVOK300F1PressConfirm")->setChecked(true);
  // reject is the Cancel path, and it writes nothing to the image.
  window->reject();
  EXPECT_EQ(EntryBytes(kPress, 19)[0], 0) << "Cancel writes nothing";

  // Loading again into the same window discards the cancelled edits.
  window->Load(Context());
  EXPECT_EQ(Combo(*window, "cbKeyFuncVOK300F1Press")->currentText(), "-- None --");
  EXPECT_TRUE(Control(*window, "cbVOK300F1PressParam1")->isHidden());
  Choose(*window, "cbKeyFuncVOK300F1Press", "Dial DTMF");
  Control<QCheckBox>(*window, "cbVOK300F1PressConfirm")->setChecked(true);
  window->OKBtnClick();
  EXPECT_EQ(window->result(), QDialog::Accepted);
  // The expected bytes are the whole line after choosing Dial DTMF and checking confirm. Its first
  // byte, 11, matches the Dial DTMF code expected for F3 in the empty-configuration test.
  EXPECT_EQ(EntryBytes(kPress, 19), (std::vector<uint8_t>{11, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
}

TEST_F(UserInterfaceWindowTest, TheWindowStaysOpenWhenValidationFails) {
  auto window = Opened();
  // The window is shown so that isVisible after the click can tell a window kept open from a
  // closed one.
  window->show();
  Choose(*window, "cbKeyFuncBPress", "Recall - save");  // B - hold holds no recall function
  // A snapshot of the whole image shows that the failed OK stores nothing at all.
  const std::vector<uint8_t> before = builder.Bytes();
  // The message ends with \r\n and carries the window title as its caption.
  dialogs.ExpectMessage("B save to key must specify key with a recall function\r\n", DialogResult::Ok,
                        "User Interface");
  Control<QPushButton>(*window, "btnOK")->click();
  EXPECT_TRUE(window->isVisible());
  // The window stays open and is not accepted, because the validation message ends the OK
  // handling.
  EXPECT_NE(window->result(), QDialog::Accepted);
  EXPECT_EQ(builder.Bytes(), before);

  // Monitor on a press with a hold function: the user may go back.
  Choose(*window, "cbKeyFuncBPress", "Monitor");
  Choose(*window, "cbKeyFuncBHold", "Scan");
  // Answering Cancel to the Monitor warning returns the user to the window with nothing stored.
  dialogs.ExpectMessage(
      "You have assigned Monitor to a key Press.\nSince Monitor is an 'active while pressed' function, the key Hold "
      "function will not be activated.",
      DialogResult::Cancel);
  Control<QPushButton>(*window, "btnOK")->click();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(builder.Bytes(), before);
  window->close();
}

TEST_F(UserInterfaceWindowTest, AlarmIdentsAreRedOnlyInTheSelcallIdOfTheTwoDiallingFunctions) {
  ZonesOn();
  AddChannels();
  AddContacts();
  builder.Field(ImageField::SelcallIdentFormat, 0x40);  // ident length 4
  // Alarm send ident 0000ABCD (entry 3), alarm monitor 11110000 (entry 2).
  builder.SelcallIdent(editors::SelcallIdentAlarmSend, {0x00, 0x00, 0xAB, 0xCD});
  builder.SelcallIdent(editors::SelcallIdentAlarmMonitor, {0x11, 0x11, 0x00, 0x00});
  // A zone whose name holds the alarm digits where an ident item holds its last ones.
  NamedZones({"North", "ZoneABCD"});
  auto window = Opened();
  // red reads the text colour of the combo's own palette, which is the colour of the closed list's
  // shown item.
  auto red = [&window](const std::string& name) {
    return Combo(*window, name)->palette().color(QPalette::Text) == QColor(Qt::red);
  };

  Choose(*window, "cbKeyFuncRHF1Press", "Dial selcall");
  Choose(*window, "cbRHF1PressParam1", "0000ABCD : Car");
  EXPECT_TRUE(red("cbRHF1PressParam1"));
  // Only the closed combo turns red, while its open item view keeps black text.
  EXPECT_EQ(Combo(*window, "cbRHF1PressParam1")->view()->palette().color(QPalette::Text), QColor(Qt::black))
      << "the open list reads in black";
  Choose(*window, "cbRHF1PressParam1", "12345678 : Base");
  EXPECT_FALSE(red("cbRHF1PressParam1"));
  // The Alarm Send Selcall item itself is not red. Only a contact whose ident equals an alarm
  // ident is.
  Choose(*window, "cbRHF1PressParam1", "Alarm Send Selcall");
  EXPECT_FALSE(red("cbRHF1PressParam1"));
  Choose(*window, "cbRHF1PressParam1", QString(30, '.'));
  // Choosing the row of dots leaves no selection, so the separator cannot become a stored value.
  EXPECT_EQ(Combo(*window, "cbRHF1PressParam1")->currentIndex(), -1) << "the separator is no choice";

  // "Recall, dial selcall": the Selcall ID is the third column; a zone or a
  // channel of a few characters is never read as an ident.
  Choose(*window, "cbKeyFuncRHF2Press", "Recall, dial selcall");
  Choose(*window, "cbRHF2PressParam1", "ZoneABCD");
  Choose(*window, "cbRHF2PressParam3", "0000ABCD : Car");
  // The zone name ends in the same letters as the alarm ident, yet its list stays black, because
  // only the third column is judged.
  EXPECT_FALSE(red("cbRHF2PressParam1"));
  EXPECT_FALSE(red("cbRHF2PressParam2"));
  EXPECT_TRUE(red("cbRHF2PressParam3"));

  // The same ident under a function that does not dial a selcall stays black,
  // and other lists are never judged by F1's function.
  Choose(*window, "cbKeyFuncRHF3Press", "Dial DTMF");
  EXPECT_FALSE(red("cbRHF3PressParam1"));
  Choose(*window, "cbKeyFuncRHF4Press", "Recall, DTMF");
  EXPECT_FALSE(red("cbRHF4PressParam3"));
  // F4's lists stay black although F1 and F2 hold red-worthy choices, so each line is judged on
  // its own.
  EXPECT_FALSE(red("cbRHF4PressParam1"));
}

TEST_F(UserInterfaceWindowTest, AConfigurationWithNothingToChooseFromOpensAndStores) {
  // Zones on with one zone that holds no recall channel, no channels, no contacts.
  ZonesOn();
  NamedZones({"Empty"});
  auto window = Opened();
  // Empty lists raise no prompt at opening.
  EXPECT_TRUE(dialogs.Prompts().empty());
  Choose(*window, "cbKeyFuncRHF1Press", "Recall");
  EXPECT_EQ(Items(Combo(*window, "cbRHF1PressParam1")), QStringList{"Empty"});
  // The single zone holds no channel, so the channel list is empty.
  EXPECT_EQ(Items(Combo(*window, "cbRHF1PressParam2")), QStringList{});
  Choose(*window, "cbKeyFuncRHF2Press", "Recall, dial selcall");
  EXPECT_EQ(Items(Combo(*window, "cbRHF2PressParam1")), QStringList{}) << "no zone holds an analog recall channel";
  // With no contacts, the selcall list still offers the Alarm Send Selcall item.
  EXPECT_EQ(Items(Combo(*window, "cbRHF2PressParam3")), QStringList{"Alarm Send Selcall"});
  Choose(*window, "cbKeyFuncRHF3Press", "Dial DTMF");
  EXPECT_EQ(Items(Combo(*window, "cbRHF3PressParam1")), QStringList{});
  // A recall key with nothing to recall is refused, each named, as the
  // hook's recall is; the window stays open on it and nothing is stored.
  const std::vector<uint8_t> before = builder.Bytes();
  // One message names both keys, each on its own \r\n-ended line, under the window's title.
  dialogs.ExpectMessage(
      "Invalid Recall zone/channel for key F1 (RH) Press\r\nInvalid Recall zone/channel for key F2 (RH) Press\r\n",
      DialogResult::Ok, "User Interface");
  window->OKBtnClick();
  EXPECT_NE(window->result(), QDialog::Accepted);
  EXPECT_EQ(builder.Bytes(), before);
  // Setting both recall keys back to none lets OK pass.
  Choose(*window, "cbKeyFuncRHF1Press", "-- None --");
  Choose(*window, "cbKeyFuncRHF2Press", "-- None --");
  window->OKBtnClick();
  EXPECT_EQ(window->result(), QDialog::Accepted);
  // F1 press stores 0 for none, and F3's Dial DTMF stores 11.
  EXPECT_EQ(EntryBytes(kPress, 0)[0], 0);
  EXPECT_EQ(EntryBytes(kPress, 2)[0], 11);

  // Zones off: the channel column alone, empty. Two recall keys stored
  // without a channel elsewhere are told at the opening, and refused at OK.
  builder.Field(ImageField::ZoneOptions, 0).Field(ImageField::ZonesEnabled, 0);
  // F1 and F2 press are stored with recall codes and no channel bytes, so each loads with channel
  // -1.
  Entry(kPress, 0, {9});
  Entry(kPress, 1, {12});
  // Two identical messages are queued, one for each stored key, because both appear during Load.
  dialogs.ExpectMessage("ERROR: Recall-type has invalid channel number [-1]")
      .ExpectMessage("ERROR: Recall-type has invalid channel number [-1]");
  window->Load(Context());
  Choose(*window, "cbKeyFuncRHF4Press", "Recall");
  // With zones off, the first parameter is the channel list and the second is hidden.
  EXPECT_EQ(Control<QLabel>(*window, "lblRHF4PressParam1")->text(), "Channel");
  EXPECT_TRUE(Control(*window, "cbRHF4PressParam2")->isHidden());
  // OK names three keys: the two loaded ones and F4, which was chosen with an empty channel list.
  dialogs.ExpectMessage(
      "Invalid Recall channel for key F1 (RH) Press\r\nInvalid Recall channel for key F2 (RH) Press\r\n"
      "Invalid Recall channel for key F4 (RH) Press\r\n");
  window->OKBtnClick();
  EXPECT_NE(window->result(), QDialog::Accepted);
}

}  // namespace
}  // namespace user_interface_window_test
