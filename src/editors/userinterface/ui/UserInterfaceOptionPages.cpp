// The option controls of the user-interface window: emergency hold times and
// option boxes, the microphone hook, the custom logo and the lone worker.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "editors/common/ui/ControlBinder.h"
#include "editors/common/ui/ControlPage.h"
#include "editors/settings/ui/KeyFilterValidator.h"
#include "editors/settings/ui/RadioSettingsPageParts.h"
#include "editors/userinterface/ui/TfrmUserInterface.h"
#include "formats/LogoBitmap.h"

using namespace editors::settings_pages;

namespace {

// An option box's object name and caption. The name is also the key passed to the editor's
// SetOption and OptionOn, and ShowOptions finds the box again by it with findChild, so each name
// must be unique in the window.
struct OptionBox {
  const char* name;
  const char* caption;
};
// BuildOptionsGroup sets these out in two columns of three: entry i goes to grid row i % 3 and
// column 3 + i / 3. For example, entry 4, "Clear Talkaround on channel change", lands on row 1,
// column 4.
constexpr std::array<OptionBox, 6> kOptionBoxes = {{
    {"chkQuietMemMod", "Allow quiet memory modify"},
    {"chkEnablePrgKeyInMenu", "Enable programmable keys in menus"},
    {"chkLargerFont", "Larger home-screen fonts"},
    {"chkMonitorDisablesSquelch", "Monitor disables squelch"},
    {"chkClearTAOnChannelChange", "Clear Talkaround on channel change"},
    {"chkClearQuietOnChannelRecall", "Clear Quiet Mode on channel recall"},
}};
// Captions are matched by index to editors::kOnHookOptions in BuildHookPage, which reads
// captions[i] for every option. This array must therefore hold at least as many entries as that
// table, in the same order.
constexpr std::array<const char*, 7> kOnHookCaptions = {
    "Exit Monitor", "Start Zone Scan", "Enter Quiet Mode", "Lock Radio", "Timeout", "Beep", "Recall"};
// Read by index against editors::kOffHookOptions in the same way. Entry 4, "Timeout", is the box
// whose row also holds the off-hook timeout spin box.
constexpr std::array<const char*, 8> kOffHookCaptions = {"Enter Monitor",   "Stop Zone Scan",  "Exit Quiet Mode",
                                                         "Unlock Radio",    "Timeout",         "Beep",
                                                         "ANI on next PTT", "DTMF on next PTT"};

// What the number edits let the user type: digits, '.', '%' and the
// apostrophe; anything else is dropped as it is typed.
char ValueKey(char c) {
  // Returns the character to keep or 0 to drop it. For example, '7' and '%' come back unchanged,
  // while 'a' gives 0.
  if ((c >= '0' && c <= '9') || c == '.' || c == '%' || c == '\'') return c;
  return 0;
}

// The logo bytes as the picture the radio shows: ConvertToLogo turns them
// back into bottom-up BMP rows, whose last row is the picture's top.
QImage LogoPicture(const std::array<uint8_t, image::kCustomLogoSize>& logo) {
  // Zero-filled before ConvertToLogo writes the BMP rows into it.
  std::array<uint8_t, formats::kLogoBytes> rows{};
  formats::TBMPobj().ConvertToLogo(logo, rows);
  QImage picture(formats::kLogoWidth, formats::kLogoHeight, QImage::Format_Mono);
  // In Format_Mono a 0 bit takes colour 0 (black) and a 1 bit takes colour 1 (white).
  picture.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  for (int r = 0; r < formats::kLogoHeight; ++r) {
    // Picture row r takes BMP row kLogoHeight - 1 - r, so picture row 0 reads the last BMP row,
    // which is the top of the picture.
    const uint8_t* row = rows.data() + static_cast<size_t>(formats::kLogoHeight - 1 - r) * formats::kLogoRowBytes;
    // The bytes go into the scan line unchanged, each bit one pixel, most significant bit
    // leftmost, as Format_Mono reads them.
    std::copy(row, row + formats::kLogoRowBytes, picture.scanLine(r));
  }
  return picture;
}

}  // namespace

void TfrmUserInterface::FilterValueKeys(QLineEdit* edit) {
  // The validator is parented to the edit, so Qt deletes it together with the edit.
  edit->setValidator(new editors::KeyFilterValidator(ValueKey, 3, edit));
}

QSpinBox* TfrmUserInterface::AddUpDown(QWidget* parent, QGridLayout* grid, int row, const UpDownNames& names,
                                       QLineEdit*& edit, int minimum, int maximum) {
  // `edit` is an out parameter. The caller's field is set here, so one call gives the caller both
  // the edit and the returned spin box.
  edit = Named(new QLineEdit(parent), names.edit);
  edit->setMaximumWidth(60);
  FilterValueKeys(edit);
  auto* upDown = Named(new QSpinBox(parent), names.upDown);
  // The range is held only by the spin box. The edit itself limits only which keys can be typed.
  upDown->setRange(minimum, maximum);
  // Narrow enough that the spin box reads as a pair of arrows beside the edit.
  upDown->setFixedWidth(20);
  // The arrows against the field, the unit after them, however wide the
  // column grows for the rows below.
  auto* line = new QHBoxLayout;
  line->setSpacing(0);
  line->addWidget(edit);
  line->addWidget(upDown);
  line->addSpacing(6);
  line->addWidget(AddLabel(parent, names.unitLabel, names.unit));
  line->addStretch();
  grid->addWidget(AddLabel(parent, names.label, names.caption), row, 0);
  grid->addLayout(line, row, 1);
  return upDown;
}

// Builds the Options group below the key tabs. Every control here writes to the editor and then
// calls ShowOptions, so the controls always show what the editor kept rather than what was
// clicked.
void TfrmUserInterface::BuildOptionsGroup(QWidget* parent, QVBoxLayout* layout) {
  auto* group = Named(new QGroupBox("Options", parent), "grpOptions");
  auto* grid = new QGridLayout(group);
  grid->addWidget(AddLabel(group, "lblEmergFuncHold", "Emergency function hold-time"), 0, 0);
  udEmergFuncHold = Named(new QScrollBar(Qt::Horizontal, group), "udEmergFuncHold");
  // The function hold runs from 1 to 10 seconds. The key hold below also allows 0, which
  // ShowOptions shows as "(Default)".
  udEmergFuncHold->setRange(1, 10);
  // A page step of 1 makes a click on the bar's track move one second, the same as an arrow.
  udEmergFuncHold->setPageStep(1);
  udEmergFuncHold->setMinimumWidth(editors::kValueBarWidth);
  grid->addWidget(udEmergFuncHold, 0, 1);
  lblEmergFuncHoldSec = AddLabel(group, "lblEmergFuncHoldSec", "1 sec");
  grid->addWidget(lblEmergFuncHoldSec, 0, 2);
  grid->addWidget(AddLabel(group, "lblEmergKeyHold", "Emergency/F1 key hold-time"), 1, 0);
  udEmergKeyHold = Named(new QScrollBar(Qt::Horizontal, group), "udEmergKeyHold");
  udEmergKeyHold->setRange(0, 10);
  udEmergKeyHold->setPageStep(1);
  udEmergKeyHold->setMinimumWidth(editors::kValueBarWidth);
  grid->addWidget(udEmergKeyHold, 1, 1);
  lblEmergKeyHoldSec = AddLabel(group, "lblEmergKeyHoldSec", "(Default)");
  grid->addWidget(lblEmergKeyHoldSec, 1, 2);
  for (size_t i = 0; i < kOptionBoxes.size(); ++i) {
    auto* box = Named(new QCheckBox(FromLatin1(kOptionBoxes[i].caption), group), kOptionBoxes[i].name);
    grid->addWidget(box, static_cast<int>(i % 3), 3 + static_cast<int>(i / 3));
    // Copied into a std::string so the lambda holds its own copy of the name.
    const std::string name = kOptionBoxes[i].name;
    connect(box, &QCheckBox::toggled, this, [this, name](bool on) {
      editor_->SetOption(name, on);
      ShowOptions();
    });
  }
  layout->addWidget(group);
  // Connected after every control exists. ShowOptions sets these bars under signal blockers, so
  // showing a value never calls these handlers again.
  connect(udEmergFuncHold, &QScrollBar::valueChanged, this, [this](int seconds) {
    editor_->SetEmergencyFunctionHold(seconds);
    ShowOptions();
  });
  connect(udEmergKeyHold, &QScrollBar::valueChanged, this, [this](int seconds) {
    editor_->SetEmergencyKeyHold(seconds);
    ShowOptions();
  });
}

// Shows the inactivity timeout, channel order, hold times and option boxes from the editor. Each
// setter runs under a QSignalBlocker so that no user handler fires.
void TfrmUserInterface::ShowOptions() {
  {
    const QSignalBlocker quiet(udMenuInactTimeout);
    udMenuInactTimeout->setValue(editor_->InactivityTimeout());
  }
  const QString inactivity = QString::number(editor_->InactivityTimeout());
  // The text is replaced only when it differs, so an edit that already shows the value is not
  // rewritten and its cursor is not moved.
  if (edtMenuInactTimeout->text() != inactivity) edtMenuInactTimeout->setText(inactivity);
  {
    const QSignalBlocker quiet(cmbChannelOrder);
    // Channel order is kept as an on/off option: on selects item 1, off selects item 0.
    cmbChannelOrder->setCurrentIndex(editor_->OptionOn("cmbChannelOrder") ? 1 : 0);
  }
  {
    const QSignalBlocker quiet(udEmergFuncHold);
    udEmergFuncHold->setValue(editor_->EmergencyFunctionHold());
  }
  {
    const QSignalBlocker quiet(udEmergKeyHold);
    udEmergKeyHold->setValue(editor_->EmergencyKeyHold());
  }
  // The labels read the value back from the bars, which clamp to their ranges. An editor value of
  // 15 would therefore show as "10 sec".
  lblEmergFuncHoldSec->setText(QString("%1 sec").arg(udEmergFuncHold->value()));
  // A key hold of 0 shows "(Default)"; a key hold of 3 shows "3 sec".
  lblEmergKeyHoldSec->setText(udEmergKeyHold->value() == 0 ? QString("(Default)")
                                                           : QString("%1 sec").arg(udEmergKeyHold->value()));
  for (const OptionBox& option : kOptionBoxes) {
    // Found by the object name given in BuildOptionsGroup, which relies on every entry of the
    // table having been built.
    auto* box = findChild<QCheckBox*>(option.name);
    const QSignalBlocker quiet(box);
    box->setChecked(editor_->OptionOn(option.name));
  }
}

// ---- Custom logo ----------------------------------------------------------------

void TfrmUserInterface::BuildLogoControls(QWidget* page, QVBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  chkCustomLogo = Named(new QCheckBox("Enable Custom Logo", page), "chkCustomLogo");
  QPushButton* change = AddButton(page, "btnChangeCustomLogo", "Import Custom Logo...");
  cxImage_Custom_Logo = Named(new QLabel(page), "cxImage_Custom_Logo");
  // Four pixels larger than the logo in each direction, which leaves room for the box frame around
  // the picture.
  cxImage_Custom_Logo->setFixedSize(formats::kLogoWidth + 4, formats::kLogoHeight + 4);
  cxImage_Custom_Logo->setFrameShape(QFrame::Box);
  row->addWidget(chkCustomLogo);
  row->addWidget(change);
  row->addWidget(cxImage_Custom_Logo);
  row->addStretch();
  layout->addLayout(row);
  // The enable state is kept as the editor option "chkCustomLogo". ShowLogo then shows or hides
  // the picture to match.
  connect(chkCustomLogo, &QCheckBox::toggled, this, [this](bool on) {
    editor_->SetOption("chkCustomLogo", on);
    ShowLogo();
  });
  connect(change, &QPushButton::clicked, this, &TfrmUserInterface::btnChangeCustomLogoClick);
}

void TfrmUserInterface::btnChangeCustomLogoClick() {
  // The editor asks for the file and reports one it cannot use; its logo
  // is what the picture shows and what OK stores, so the two never differ.
  editor_->ImportCustomLogo();
  // Shown again whether or not the import succeeded, so a rejected file leaves the previous
  // picture in place.
  ShowLogo();
}

void TfrmUserInterface::ShowLogo() {
  // The picture is rebuilt from the editor's logo even while it is hidden, so it is already
  // current when the box is checked.
  const bool on = editor_->OptionOn("chkCustomLogo");
  {
    const QSignalBlocker quiet(chkCustomLogo);
    chkCustomLogo->setChecked(on);
  }
  cxImage_Custom_Logo->setPixmap(QPixmap::fromImage(LogoPicture(editor_->Logo())));
  cxImage_Custom_Logo->setVisible(on);
}

// ---- Hook -------------------------------------------------------------------------

void TfrmUserInterface::BuildHookPage(QWidget* page) {
  // The On Hook and Off Hook groups sit side by side. Each box's toggle sets one bit in the editor
  // through the setter it was given, and ShowHook then redraws the whole page.
  auto* layout = new QHBoxLayout(page);
  // One box per hook option, in table order down the group's first column.
  auto addBoxes = [this](QGroupBox* group, QGridLayout* grid, const auto& options, const auto& captions,
                         void (editors::UserInterfaceEditor::*set)(uint16_t, bool)) {
    // Options and captions are read with the same index, so row i shows option i under caption i.
    for (size_t i = 0; i < options.size(); ++i) {
      const editors::HookOption option = options[i];
      auto* box = Named(new QCheckBox(FromLatin1(captions[i]), group), std::string(option.control).c_str());
      grid->addWidget(box, static_cast<int>(i), 0);
      // The option and the member-function setter are captured by value. ShowHook runs after every
      // toggle because one box can enable or disable another.
      connect(box, &QCheckBox::toggled, this, [this, option, set](bool checked) {
        (editor_.get()->*set)(option.bit, checked);
        ShowHook();
      });
    }
  };
  auto* on = new QGroupBox("On Hook", page);
  auto* onGrid = new QGridLayout(on);
  addBoxes(on, onGrid, editors::kOnHookOptions, kOnHookCaptions, &editors::UserInterfaceEditor::SetOnHookOption);
  // The Zone and Channel recall rows go directly below the last on-hook box.
  const int recallRow = static_cast<int>(editors::kOnHookOptions.size());
  lblOnHookRecallPar1 = AddLabel(on, "lblOnHookRecallPar1", "Zone");
  cbOnHookRecallPar1 = Named(new QComboBox(on), "cbOnHookRecallPar1");
  lblOnHookRecallPar2 = AddLabel(on, "lblOnHookRecallPar2", "Channel");
  cbOnHookRecallPar2 = Named(new QComboBox(on), "cbOnHookRecallPar2");
  onGrid->addWidget(lblOnHookRecallPar1, recallRow, 0);
  onGrid->addWidget(cbOnHookRecallPar1, recallRow, 1);
  onGrid->addWidget(lblOnHookRecallPar2, recallRow + 1, 0);
  onGrid->addWidget(cbOnHookRecallPar2, recallRow + 1, 1);
  // The stretch row below the recall lists keeps the rows packed at the top of the group.
  onGrid->setRowStretch(recallRow + 2, 1);

  auto* off = new QGroupBox("Off Hook", page);
  auto* offGrid = new QGridLayout(off);
  addBoxes(off, offGrid, editors::kOffHookOptions, kOffHookCaptions, &editors::UserInterfaceEditor::SetOffHookOption);
  const int idRow = static_cast<int>(editors::kOffHookOptions.size());
  lblOffHookDTMFNextPTTID = AddLabel(off, "lblOffHookDTMFNextPTTID", "DTMF ID");
  cbOffHookDTMFNextPTT = Named(new QComboBox(off), "cbOffHookDTMFNextPTT");
  offGrid->addWidget(lblOffHookDTMFNextPTTID, idRow, 0);
  offGrid->addWidget(cbOffHookDTMFNextPTT, idRow, 1);
  udOffHookTimeout = Named(new QSpinBox(off), "udOffHookTimeout");
  // The timeout runs from 1 to 254 minutes. ShowHook's setValue clamps any other stored value into
  // this range.
  udOffHookTimeout->setRange(1, 254);
  // The spin box's own edit carries the edit's name, so its help and tests find it.
  if (auto* edit = udOffHookTimeout->findChild<QLineEdit*>()) edit->setObjectName("edtOffHookTimeout");
  lblOffHookTimeoutmin = AddLabel(off, "lblOffHookTimeoutmin", "min");
  // Row 4 is the row of the fifth off-hook box, "Timeout", so the spin box and its unit sit beside
  // that box.
  offGrid->addWidget(udOffHookTimeout, 4, 1);
  offGrid->addWidget(lblOffHookTimeoutmin, 4, 2);
  offGrid->setRowStretch(idRow + 1, 1);
  layout->addWidget(on);
  layout->addWidget(off);

  // With zones on, the first list picks a zone. Picking one resets the channel to 0 if the zone
  // has channels and to -1 if it has none; for example, a zone with three channels gives channel
  // 0. With zones off, the item is a channel index in the full channel list. An item of -1 (a
  // cleared list) changes nothing and only shows the page again.
  connect(cbOnHookRecallPar1, &QComboBox::currentIndexChanged, this, [this](int item) {
    editors::HookState& hook = editor_->Hook();
    if (item < 0) return ShowHook();
    if (editor_->ZonesOn()) {
      hook.recallZone = item;
      const auto& zones = editor_->ZoneTree();
      hook.recallChannel =
          item < static_cast<int>(zones.size()) && !zones[static_cast<size_t>(item)].channels.empty() ? 0 : -1;
    } else {
      hook.recallChannel = item;
    }
    ShowHook();
  });
  connect(cbOnHookRecallPar2, &QComboBox::currentIndexChanged, this, [this](int item) {
    // Only meaningful with zones on, since ShowHook hides this list otherwise.
    if (item >= 0) editor_->Hook().recallChannel = item;
    ShowHook();
  });
  connect(cbOffHookDTMFNextPTT, &QComboBox::currentIndexChanged, this, [this](int item) {
    if (item >= 0) editor_->Hook().dtmfNextPtt = item;
    ShowHook();
  });
  // Stored as it arrives. The spin box has already held the value within 1 to 254.
  connect(udOffHookTimeout, &QSpinBox::valueChanged, this, [this](int minutes) {
    editor_->Hook().timeoutMinutes = minutes;
    ShowHook();
  });
}

// Shows every hook box, the enable state of each control, and the recall and DTMF lists. Every
// programmatic change is made under signal blockers so that the handlers in BuildHookPage do not
// fire.
void TfrmUserInterface::ShowHook() {
  const editors::HookState& hook = editor_->Hook();
  auto showBoxes = [this](const auto& options, uint16_t bits) {
    for (const editors::HookOption& option : options) {
      // Found by the control name that BuildHookPage gave the box.
      auto* box = findChild<QCheckBox*>(FromLatin1(option.control));
      const QSignalBlocker quiet(box);
      box->setChecked((bits & option.bit) != 0);
    }
  };
  showBoxes(editors::kOnHookOptions, hook.onHook);
  showBoxes(editors::kOffHookOptions, hook.offHook);
  // Looks up each box by the object name BuildHookPage gave it.
  auto enable = [this](const char* name, bool on) { findChild<QWidget*>(name)->setEnabled(on); };
  // Each of two options that exclude each other is closed while the other is on.
  enable("chkOnHookEnterQuiet", (hook.onHook & editors::kOnHookStartScan) == 0);
  enable("chkOnHookStartScan", (hook.onHook & editors::kOnHookEnterQuiet) == 0);
  enable("chkOffHookExitQuiet", (hook.offHook & editors::kOffHookStopScan) == 0);
  enable("chkOffHookStopScan", (hook.offHook & editors::kOffHookExitQuiet) == 0);
  enable("chkOffHookDTMFNextPTT", (hook.offHook & editors::kOffHookAniNextPtt) == 0);
  enable("chkOffHookANINextPTT", (hook.offHook & editors::kOffHookDtmfNextPtt) == 0);

  // The first recall list holds zone names when zones are on and every channel name when they are
  // off.
  const bool zones = editor_->ZonesOn();
  std::vector<std::string> first;
  if (zones) {
    for (const editors::RecallZone& zone : editor_->ZoneTree()) first.push_back(zone.name);
  } else {
    for (const editors::RecallChannel& channel : editor_->AllChannels()) first.push_back(channel.name);
  }
  std::vector<std::string> second;
  const int zone = hook.recallZone;
  // The second list is filled only for a valid zone with zones on; otherwise it stays empty.
  if (zones && zone >= 0 && zone < static_cast<int>(editor_->ZoneTree().size()))
    for (const editors::RecallChannel& channel : editor_->ZoneTree()[static_cast<size_t>(zone)].channels)
      second.push_back(channel.name);
  // Refilling the list under a blocker keeps currentIndexChanged from reaching the handlers above.
  // A selection past the end clears the choice: a stored channel 5 against three items selects -1.
  auto fill = [](QComboBox* combo, const std::vector<std::string>& items, int selected) {
    const QSignalBlocker quiet(combo);
    editors::ShowListItems(combo, items);
    combo->setCurrentIndex(selected < combo->count() ? selected : -1);
  };
  fill(cbOnHookRecallPar1, first, zones ? hook.recallZone : hook.recallChannel);
  // With zones off the second list stays empty and unselected, and the two lines below hide it.
  fill(cbOnHookRecallPar2, second, zones ? hook.recallChannel : -1);
  lblOnHookRecallPar1->setText(zones ? "Zone" : "Channel");
  lblOnHookRecallPar2->setVisible(zones);
  cbOnHookRecallPar2->setVisible(zones);
  // The recall rows can be used only while the Recall bit is set. They stay filled while disabled,
  // so the saved choice shows again when the bit is turned back on.
  const bool recall = (hook.onHook & editors::kOnHookRecall) != 0;
  for (QWidget* w : std::initializer_list<QWidget*>{lblOnHookRecallPar1, cbOnHookRecallPar1, lblOnHookRecallPar2,
                                                    cbOnHookRecallPar2})
    w->setEnabled(recall);

  // The DTMF list is refilled on every call, with the stored index selected if it is in range.
  fill(cbOffHookDTMFNextPTT, editor_->DtmfItems(), hook.dtmfNextPtt);
  const bool dtmf = (hook.offHook & editors::kOffHookDtmfNextPtt) != 0;
  lblOffHookDTMFNextPTTID->setEnabled(dtmf);
  cbOffHookDTMFNextPTT->setEnabled(dtmf);
  {
    const QSignalBlocker quiet(udOffHookTimeout);
    udOffHookTimeout->setValue(hook.timeoutMinutes);
  }
  const bool timeout = (hook.offHook & editors::kOffHookTimeout) != 0;
  udOffHookTimeout->setEnabled(timeout);
  lblOffHookTimeoutmin->setEnabled(timeout);
}

// ---- Lone worker ------------------------------------------------------------------

void TfrmUserInterface::BuildLoneWorkerPage(QWidget* page) {
  // Builds the lone-worker page: the prompt box, the two times as an edit with spin arrows each,
  // the reset key, and then a key box for slot 24.
  auto* layout = new QVBoxLayout(page);
  auto* grid = new QGridLayout;
  chkLoneWrkr = Named(new QCheckBox("Enable Lone Worker Prompt", page), "chkLoneWrkr");
  grid->addWidget(chkLoneWrkr, 0, 0, 1, 2);
  // Prompt period from 1 to 180 minutes.
  udLoneWrkrPmt = AddUpDown(
      page, grid, 1,
      {"lblLoneWrkrPmt", "Lone Worker prompt period", "edtLoneWrkrPmt", "udLoneWrkrPmt", "lblLoneWrkrPmtMin", "min"},
      edtLoneWrkrPmt, 1, 180);
  // Action timeout from 1 to 180 seconds.
  udLoneWrkrActTmt = AddUpDown(page, grid, 2,
                               {"lblLoneWrkrActTmt", "Lone Worker action timeout", "edtLoneWrkrActTmt",
                                "udLoneWrkrActTmt", "lblLoneWrkrActTmtSec", "sec"},
                               edtLoneWrkrActTmt, 1, 180);
  grid->addWidget(AddLabel(page, "lblLoneWrkrRstKey", "Reset key"), 3, 0);
  cbLoneWrkrRstKey = Named(new QComboBox(page), "cbLoneWrkrRstKey");
  // Index 0 is the B/CLR key and index 1 is any key; this order is the index passed to
  // SetLoneWorkerResetKey.
  cbLoneWrkrRstKey->addItems({"B/CLR Key", "Any Key"});
  grid->addWidget(cbLoneWrkrRstKey, 3, 1);
  grid->setColumnStretch(2, 1);
  layout->addLayout(grid);
  // Added to keyBoxes_ like the other key boxes, so MeasureKeyLines and WidenToKeyLines cover it.
  BuildKeyBox(page, layout, "sbLoneWrkrAction", {24});
  layout->addStretch();

  connect(chkLoneWrkr, &QCheckBox::toggled, this, [this](bool on) {
    editor_->SetLoneWorkerPromptOn(on);
    ShowLoneWorker();
  });
  // Typed text reaches the editor only when the edit loses focus or Return is pressed. It goes
  // through LoneWorkerTimeLeft with the editor setter to use.
  connect(edtLoneWrkrPmt, &QLineEdit::editingFinished, this,
          [this] { LoneWorkerTimeLeft(edtLoneWrkrPmt, &editors::UserInterfaceEditor::SetLoneWorkerPrompt); });
  connect(edtLoneWrkrActTmt, &QLineEdit::editingFinished, this,
          [this] { LoneWorkerTimeLeft(edtLoneWrkrActTmt, &editors::UserInterfaceEditor::SetLoneWorkerActivation); });
  // The arrows set the editor directly. ShowLoneWorker then copies the value back into the edit.
  connect(udLoneWrkrPmt, &QSpinBox::valueChanged, this, [this](int minutes) {
    editor_->SetLoneWorkerPrompt(minutes);
    ShowLoneWorker();
  });
  connect(udLoneWrkrActTmt, &QSpinBox::valueChanged, this, [this](int seconds) {
    editor_->SetLoneWorkerActivation(seconds);
    ShowLoneWorker();
  });
  // An item of -1 stores nothing, but the page is still shown again from the editor.
  connect(cbLoneWrkrRstKey, &QComboBox::currentIndexChanged, this, [this](int item) {
    if (item >= 0) editor_->SetLoneWorkerResetKey(item);
    ShowLoneWorker();
  });
}

void TfrmUserInterface::ShowLoneWorker() {
  // Runs one setter on a control while that control's signals are blocked, so showing a value
  // never calls the handlers above.
  const auto quietly = [](auto* control, auto&& set) {
    const QSignalBlocker quiet(control);
    set(control);
  };
  quietly(chkLoneWrkr, [this](QCheckBox* box) { box->setChecked(editor_->LoneWorkerPromptOn()); });
  quietly(udLoneWrkrPmt, [this](QSpinBox* box) { box->setValue(editor_->LoneWorkerPrompt()); });
  quietly(udLoneWrkrActTmt, [this](QSpinBox* box) { box->setValue(editor_->LoneWorkerActivation()); });
  quietly(cbLoneWrkrRstKey, [this](QComboBox* box) { box->setCurrentIndex(editor_->LoneWorkerResetKey()); });
  const QString prompt = QString::number(editor_->LoneWorkerPrompt());
  // The edits follow the editor's values, and their text is replaced only when it differs, as with
  // the inactivity edit in ShowOptions.
  if (edtLoneWrkrPmt->text() != prompt) edtLoneWrkrPmt->setText(prompt);
  const QString activation = QString::number(editor_->LoneWorkerActivation());
  if (edtLoneWrkrActTmt->text() != activation) edtLoneWrkrActTmt->setText(activation);
}
