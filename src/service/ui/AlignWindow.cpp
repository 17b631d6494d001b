/*
 * A Qt dialog that draws the alignment form and passes the user's actions to it. TformAlign keeps
 * the state and talks to the radio. Each widget handler calls one form method and then Refresh,
 * which copies the form's View into every widget with their signals blocked, so that filling a
 * widget never calls back into the form. The calibration edit and up-down pairs are kept in cal_,
 * keyed by their calibration address, which eventFilter reads back from each edit. ShowModal calls
 * FormShow before the first Refresh, and done calls FormClose once. The two polling timers run
 * only between these two calls.
 */
#include "service/ui/AlignWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "link/RadioSession.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/WindowFit.h"
#include "service/ui/AlignWizardWindow.h"

namespace service {

namespace {

using platform::FromLatin1;
using platform::Named;
using platform::NamedButton;
using platform::ToLatin1;

// Builds a label with Latin-1 text, named through Named so it can be found by that name.
QLabel* NamedLabel(QWidget* parent, const char* name, const char* text) {
  return Named(new QLabel(FromLatin1(text), parent), name);
}

// Maps a view colour to a line-edit style sheet; Normal gives an empty sheet, which puts back the
// default look.
QString Colour(EditColour colour) {
  switch (colour) {
    case EditColour::White:
      return QStringLiteral("QLineEdit { background: white; }");
    case EditColour::Red:
      return QStringLiteral("QLineEdit { background: red; }");
    case EditColour::Normal:
      break;
  }
  return {};
}

// Sets a widget from code without running its handlers.
template <typename Set>
void Quietly(QObject* widget, Set set) {
  // Restores the earlier blocked state rather than unblocking, so a call inside another blocked
  // section leaves that outer block in place.
  const bool blocked = widget->blockSignals(true);
  set();
  widget->blockSignals(blocked);
}

// Checks the button whose id matches and unchecks the rest. Exclusivity is off during the loop
// because an exclusive group will not let its checked button be unchecked, so an id that matches
// no button would otherwise leave the old choice shown.
void CheckQuietly(QButtonGroup* group, int id) {
  const bool exclusive = group->exclusive();
  group->setExclusive(false);
  for (QAbstractButton* button : group->buttons()) {
    const bool blocked = button->blockSignals(true);
    button->setChecked(group->id(button) == id);
    button->blockSignals(blocked);
  }
  group->setExclusive(exclusive);
}

}  // namespace

// The form is created before the wizard so that its Timings can give the wizard its settle time.
// Build comes last because its handlers all use form_.
AlignWindow::AlignWindow(radiolink::RadioSession& session, image::EEbuffer& image, const msm::TES_MSMDatabase& database,
                         std::function<void()> releaseComPort, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("formAlign"));
  setWindowTitle(QStringLiteral("Alignment"));
  TformAlign::Hooks hooks;
  hooks.releaseComPort = std::move(releaseComPort);
  // QThread::msleep blocks the thread that calls it. Because the form is driven from this dialog's
  // handlers, the window handles no events while the form waits.
  hooks.wait = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
  // The form starts the modulation wizard through this hook and gets back RunWizard's result.
  hooks.runModulationWizard = [this](int band, int frequency) { return RunWizard(band, frequency); };
  form_ = std::make_unique<TformAlign>(session, image, database, hooks);
  wizard_ = std::make_unique<TfrmModulationAlignment>(session.Radio(), image,
                                                      [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); });
  wizard_->SetSettleMs(form_->Timings().wizardToneSettleMs);
  Build();
}

AlignWindow::~AlignWindow() = default;

void AlignWindow::Build() {
  // The three timers are children of the dialog and are deleted with it. Each tick lets the form
  // act and then redraws. SyncTimers alone decides when each one runs.
  keyTimer_ = new QTimer(this);
  timerRssi_ = new QTimer(this);
  timerFreqError_ = new QTimer(this);
  connect(keyTimer_, &QTimer::timeout, this, [this] {
    form_->KeyTimerTick();
    Refresh();
  });
  connect(timerRssi_, &QTimer::timeout, this, [this] {
    form_->RssiTimerTick();
    Refresh();
  });
  connect(timerFreqError_, &QTimer::timeout, this, [this] {
    form_->FreqErrorTimerTick();
    Refresh();
  });

  auto* volumeBox = Named(new QGroupBox(QStringLiteral("Set Volume")), "gbVolume");
  auto* volumeColumn = new QVBoxLayout(volumeBox);
  tbVolume_ = Named(new QSlider(Qt::Vertical, volumeBox), "tbVolume");
  // Thirty-two volume levels, 0 to 31, with 0 shown at the top of the slider.
  tbVolume_->setRange(0, 31);
  tbVolume_->setInvertedAppearance(true);  // position 0 at the top
  // Long enough that each of the 32 levels is a few pixels of travel.
  tbVolume_->setMinimumHeight(std::max(tbVolume_->sizeHint().height(), 4 * 32));
  edtVolume_ = Named(new QLineEdit(volumeBox), "edtVolume");
  edtVolume_->setReadOnly(true);
  platform::FitWidthTo(edtVolume_, 3);
  volumeColumn->addWidget(tbVolume_, 1, Qt::AlignHCenter);
  volumeColumn->addWidget(edtVolume_, 0, Qt::AlignHCenter);
  // Refresh sets the slider back quietly from the view's volumePosition, so the form decides the
  // level that is finally shown.
  connect(tbVolume_, &QSlider::valueChanged, this, [this](int position) {
    form_->VolumeChanged(position);
    Refresh();
  });

  auto* body = new QWidget;
  auto* top = new QHBoxLayout(body);
  top->addWidget(BuildLeftPanel(body), 0, Qt::AlignTop);
  top->addWidget(BuildPages(body), 1);
  top->addWidget(volumeBox, 0, Qt::AlignTop);

  help_ = Named(new QPlainTextEdit(this), "MemoAlignHelp");
  help_->setReadOnly(true);
  // The help pane is at most six text lines high.
  help_->setMaximumHeight(6 * help_->fontMetrics().lineSpacing());
  log_ = Named(new QPlainTextEdit(this), "cxRE_log");
  log_->setReadOnly(true);
  // The log stays hidden; Refresh still refills it each time.
  log_->hide();

  // The read-outs and Close stay in view below what scrolls.
  auto* bottom = new QHBoxLayout;
  rssiGroup_ = new QWidget(this);
  auto* rssiRow = new QHBoxLayout(rssiGroup_);
  rssiRow->setContentsMargins(0, 0, 0, 0);
  edtRssi_ = Named(new QLineEdit(rssiGroup_), "edtRSSI");
  edtNoiseVolts_ = Named(new QLineEdit(rssiGroup_), "edtNoiseVolts");
  edtRssi_->setReadOnly(true);
  edtNoiseVolts_->setReadOnly(true);
  platform::FitWidthTo(edtRssi_, 6);
  platform::FitWidthTo(edtNoiseVolts_, 8);
  chkRssiPolling_ = Named(new QCheckBox(QStringLiteral("RSSI polling"), rssiGroup_), "chk_rssipolling2");
  rssiRow->addWidget(new QLabel(QStringLiteral("RSSI"), rssiGroup_));
  rssiRow->addWidget(edtRssi_);
  rssiRow->addWidget(new QLabel(QStringLiteral("Noise volts"), rssiGroup_));
  rssiRow->addWidget(edtNoiseVolts_);
  rssiRow->addWidget(chkRssiPolling_);
  connect(chkRssiPolling_, &QCheckBox::clicked, this, [this](bool on) {
    form_->SetRssiPolling(on);
    Refresh();
  });
  bottom->addWidget(rssiGroup_);
  bottom->addStretch();
  auto* btnClose = NamedButton(this, "btnClose", "Close");
  // Close goes through done, like every other way of ending the dialog, so the form is always
  // closed before the window.
  connect(btnClose, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  bottom->addWidget(btnClose);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(platform::Scrolling(body), 1);
  layout->addWidget(help_);
  layout->addWidget(log_);
  layout->addLayout(bottom);
}

QWidget* AlignWindow::BuildLeftPanel(QWidget* parent) {
  // The channel and its controls, and beside them the four choices two by
  // two, so the panel is no taller than a laptop screen allows.
  auto* panel = new QWidget(parent);
  auto* columns = new QHBoxLayout(panel);
  columns->setContentsMargins(0, 0, 0, 0);
  auto* column = new QVBoxLayout;
  auto* choices = new QGridLayout;
  int choiceCount = 0;
  columns->addLayout(column);
  columns->addLayout(choices);
  lblOffline_ = NamedLabel(panel, "lblOfflineMode", "OFFLINE MODE");
  column->addWidget(lblOffline_);

  auto* channelRow = new QHBoxLayout;
  btnDown_ = NamedButton(panel, "BitBtnDown", "v");
  edtChNum_ = Named(new QLineEdit(panel), "edtChNum");
  platform::FitWidthTo(edtChNum_, 6);
  edtChNum_->installEventFilter(this);
  auto* btnSetChannel = NamedButton(panel, "btnSetChannel", ">");
  btnUp_ = NamedButton(panel, "BitBtnUp", "^");
  channelRow->addWidget(btnDown_);
  channelRow->addWidget(edtChNum_);
  channelRow->addWidget(btnSetChannel);
  channelRow->addWidget(btnUp_);
  // The arrows are as narrow as their signs.
  for (QPushButton* narrow : {btnDown_, btnSetChannel, btnUp_})
    narrow->setFixedWidth(std::max(narrow->fontMetrics().horizontalAdvance(narrow->text()) + 20, 32));
  column->addLayout(channelRow);
  for (QPushButton* arrow : {btnUp_, btnDown_}) {
    const bool up = arrow == btnUp_;
    // Each arrow tells the form which way it points when pressed; releasing either arrow makes the
    // same call.
    connect(arrow, &QPushButton::pressed, this, [this, up] {
      form_->ArrowPressed(up);
      Refresh();
    });
    // Released also comes when the pointer leaves the pressed button.
    connect(arrow, &QPushButton::released, this, [this] {
      form_->ArrowReleased();
      Refresh();
    });
  }
  connect(btnSetChannel, &QPushButton::clicked, this, [this] {
    // The button passes true here, while Enter in the field (eventFilter) passes false for the
    // same text.
    form_->ChannelEnter(ToLatin1(edtChNum_->text()), true);
    Refresh();
  });

  lblType_ = NamedLabel(panel, "lblChType", "");
  lblZone_ = NamedLabel(panel, "lblZone", "");
  lblName_ = NamedLabel(panel, "lblChName", "");
  lblRx_ = NamedLabel(panel, "lblRxFreq", "");
  lblTx_ = NamedLabel(panel, "lblTxFreq", "");
  lblRxOnly_ = NamedLabel(panel, "lblRxOnly", "Rx-only");
  for (QLabel* label : {lblType_, lblZone_, lblName_, lblRx_, lblTx_, lblRxOnly_}) column->addWidget(label);

  panelTxRx_ = NamedLabel(panel, "panelTxRx", "RECEIVE");
  panelTxRx_->setAlignment(Qt::AlignCenter);
  panelTxRx_->setAutoFillBackground(true);
  column->addWidget(panelTxRx_);
  btnPTT_ = NamedButton(panel, "btnPTT", "PTT");
  auto* btnSquelch = NamedButton(panel, "btnSquelch", "SQL");
  lblBusy_ = NamedLabel(panel, "lblBusy", "BUSY");
  column->addWidget(btnPTT_);
  column->addWidget(btnSquelch);
  column->addWidget(lblBusy_);
  connect(btnPTT_, &QPushButton::clicked, this, [this] {
    form_->PttClick();
    Refresh();
  });
  connect(btnSquelch, &QPushButton::clicked, this, [this] {
    form_->SquelchClick();
    Refresh();
  });

  // Builds one boxed group of radio buttons whose ids are 0 to count-1, the same index the handler
  // receives. The buttons go into items when it is given. Callers that pass nullptr set the texts
  // themselves through group->button(id).
  auto makeGroup = [&](const char* name, const char* caption, QButtonGroup*& group, int count, QRadioButton** items,
                       const std::function<void(int)>& handler) {
    auto* box = Named(new QGroupBox(FromLatin1(caption), panel), name);
    auto* boxLayout = new QVBoxLayout(box);
    group = new QButtonGroup(box);
    for (int i = 0; i < count; ++i) {
      auto* item = new QRadioButton(box);
      group->addButton(item, i);
      boxLayout->addWidget(item);
      if (items) items[i] = item;
    }
    connect(group, &QButtonGroup::idClicked, this, [this, handler](int id) {
      handler(id);
      Refresh();
    });
    // The groups fill the grid down and then across: group 0 goes to (0,0), 1 to (1,0), 2 to (0,1)
    // and 3 to (1,1). So Alignment Frequency sits above Narrow/Wideband, and Power Output above
    // Test Tone.
    choices->addWidget(box, choiceCount % 2, choiceCount / 2, Qt::AlignTop);
    ++choiceCount;
    return box;
  };
  grpAlignFreq_ = makeGroup("rbAlignFreq", "Alignment Frequency", alignFreq_, 4, alignFreqItems_.data(),
                            [this](int id) { form_->SelectAlignFrequency(id); });
  grpNarrowWide_ = makeGroup("rgNarrowWideband", "Narrow/Wideband", narrowWide_, 2, nullptr,
                             [this](int id) { form_->SelectNarrowWide(id); });
  narrowWide_->button(0)->setText(QStringLiteral("NB"));
  narrowWide_->button(1)->setText(QStringLiteral("WB"));
  grpPowerOutput_ = makeGroup("grpSelectPowerOutput", "Power Output", powerOutput_, 4, powerItems_.data(),
                              [this](int id) { form_->SelectPowerOutput(id); });
  makeGroup("rgTestTone", "Test Tone", testTone_, 3, nullptr, [this](int id) { form_->SelectTestTone(id); });
  // Test-tone captions come from TestToneTable, entry i on the button with id i.
  for (size_t i = 0; i < TestToneTable.size(); ++i)
    testTone_->button(static_cast<int>(i))->setText(FromLatin1(TestToneTable[i].caption));
  column->addStretch();
  // Stretching the empty third row keeps the two rows of groups at the top.
  choices->setRowStretch(2, 1);
  return panel;
}

// Adds one calibration pair at the grid cell given. The optional caption label goes in column
// `column`, and the edit, with a 20-pixel up-down beside it, goes in column+1. The up-down's own
// text field is hidden so that only its arrows show. The address is stored on the edit for
// eventFilter. The control is stored in cal_ under that address, which replaces any earlier entry
// for the same address, and the stored copy is returned.
AlignWindow::CalControl& AlignWindow::AddCal(QWidget* page, QGridLayout* grid, int row, int column, int32_t address,
                                             const char* caption, const char* editName, const char* upDownName) {
  CalControl control;
  // A null caption leaves no label at all. An empty caption still makes one, which Refresh later
  // fills with the per-frequency caption and shows or hides.
  if (caption) {
    control.label = new QLabel(FromLatin1(caption), page);
    grid->addWidget(control.label, row, column);
  }
  control.edit = Named(new QLineEdit(page), editName);
  platform::FitWidthTo(control.edit, 5);
  control.edit->setProperty("calAddress", address);
  control.edit->installEventFilter(this);
  control.upDown = Named(new QSpinBox(page), upDownName);
  control.upDown->setFixedWidth(20);
  if (auto* inner = control.upDown->findChild<QLineEdit*>()) inner->hide();
  auto* cell = new QHBoxLayout;
  cell->setSpacing(0);
  cell->addWidget(control.edit);
  cell->addWidget(control.upDown);
  grid->addLayout(cell, row, column + 1);
  // Each step, clicked or repeated, shows the value now in the radio.
  connect(control.upDown, &QSpinBox::valueChanged, this, [this, address](int position) {
    form_->UpDownClick(address, position);
    ShowCalValue(address);
    Refresh();
  });
  return cal_[address] = control;
}

QWidget* AlignWindow::BuildPages(QWidget* parent) {
  pages_ = Named(new QTabWidget(parent), "PageControl_Alignment");
  pages_->addTab(BuildFrequencyPage(), QStringLiteral("Frequency"));
  pages_->addTab(BuildTransmitterPage(), QStringLiteral("Transmitter"));
  pages_->addTab(BuildReceiverPage(), QStringLiteral("Receiver"));
  pages_->addTab(BuildRssiPage(), QStringLiteral("RSSI"));
  pages_->addTab(BuildSquelchPage(), QStringLiteral("Squelch"));

  // Each page's controls keep to its top left; the space left over stays empty.
  for (int i = 0; i < pages_->count(); ++i) {
    // Stretch goes to one column and one row past the last ones used, which are empty, so they
    // take the spare space.
    if (auto* grid = qobject_cast<QGridLayout*>(pages_->widget(i)->layout())) {
      grid->setColumnStretch(grid->columnCount(), 1);
      grid->setRowStretch(grid->rowCount(), 1);
    }
  }
  connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
    // The tab index is cast straight to AlignPage, so the tab order here must follow that enum's
    // order.
    form_->PageChanged(static_cast<AlignPage>(index));
    if (index == static_cast<int>(AlignPage::Squelch)) {
      // Opening the Squelch page sets the level spin box to 1 without calling the form, then
      // reloads every calibration range and value.
      Quietly(udSqlLevel_, [&] { udSqlLevel_->setValue(1); });
      LoadCalibrationControls();
    }
    Refresh();
  });
  return pages_;
}

QWidget* AlignWindow::BuildFrequencyPage() {
  auto* frequency = new QWidget(pages_);
  auto* fGrid = new QGridLayout(frequency);
  AddCal(frequency, fGrid, 0, 0, kFrequencyAlignAddress, "Frequency Alignment:", "editPLL_Freq", "udPLL_Freq");
  AddCal(frequency, fGrid, 1, 0, kRxDcOffsetAddress, "DC Offset Adjust:", "edtRxOffset", "udRxOffset");
  chkFreqError_ = Named(new QCheckBox(QStringLiteral("Freq Error Polling"), frequency), "chkRxFreqError");
  editFreqError_ = Named(new QLineEdit(frequency), "editFreqError");
  editFreqError_->setReadOnly(true);
  fGrid->addWidget(chkFreqError_, 2, 0);
  fGrid->addWidget(editFreqError_, 2, 1);
  fGrid->addWidget(new QLabel(QStringLiteral("Hz"), frequency), 2, 2);
  connect(chkFreqError_, &QCheckBox::clicked, this, [this](bool on) {
    form_->SetFreqErrorPolling(on);
    Refresh();
  });
  return frequency;
}

QWidget* AlignWindow::BuildTransmitterPage() {
  auto* transmitter = new QWidget(pages_);
  auto* tGrid = new QGridLayout(transmitter);
  // The balance edit takes at most three characters.
  AddCal(transmitter, tGrid, 0, 0, kBalanceAddress, "Balance:", "editBal", "udBal").edit->setMaxLength(3);
  AddCal(transmitter, tGrid, 1, 0, kFineTuneBalanceAddress, "Fine-tune Balance:", "edtFinetuneBal", "udFinetuneBal");
  tGrid->addWidget(new QLabel(QStringLiteral("Modulation:"), transmitter), 2, 0);
  // One row per alignment frequency from row 3 down: modulation in columns 0–1 and power adjust in
  // columns 2–3. Their empty-caption labels are kept for Refresh to fill. The 1W, 5W and 10W rows
  // follow from row 7, and the buttons are on row 10.
  for (int i = 0; i < kAlignFrequencyCount; ++i) {
    const std::string n = std::to_string(i + 1);
    CalControl& mod = AddCal(transmitter, tGrid, 3 + i, 0, ModulationAddress[static_cast<size_t>(i)], "",
                             ("edtModEEVal" + n).c_str(), ("udModEEValn" + n).c_str());
    modLabels_[static_cast<size_t>(i)] = mod.label;
    CalControl& pwr = AddCal(transmitter, tGrid, 3 + i, 2, kPowerAdjustAddress[static_cast<size_t>(i)], "",
                             ("editPwrAdjFreq" + n).c_str(), ("udPwrAdjFreq" + n).c_str());
    pwrAdjLabels_[static_cast<size_t>(i)] = pwr.label;
  }
  const char* rowNames[3][3] = {{"1W Adjust:", "editRfPwr1W", "udRfPwr1W"},
                                {"5W Adjust:", "editRfPwr5W", "udRfPwr5W"},
                                {"10W Adjust:", "editRfPwr10W", "udRfPwr10W"}};
  for (int level = 0; level < 3; ++level)
    powerRowLabels_[static_cast<size_t>(level)] =
        AddCal(transmitter, tGrid, 7 + level, 0, kPowerLevelAddress[static_cast<size_t>(level)], rowNames[level][0],
               rowNames[level][1], rowNames[level][2])
            .label;
  btnCalibrate_ = NamedButton(transmitter, "btnModCal", "Calibrate");
  btnModTest_ = NamedButton(transmitter, "btnModTest", "Test");
  lblSelectAlignFreq_ = NamedLabel(transmitter, "lblSelectAlignFreq", "(Select Alignment Frequency)");
  tGrid->addWidget(btnCalibrate_, 10, 0);
  tGrid->addWidget(btnModTest_, 10, 1);
  tGrid->addWidget(lblSelectAlignFreq_, 10, 2, 1, 2);
  connect(btnCalibrate_, &QPushButton::clicked, this, [this] {
    form_->CalibrateClick();
    LoadCalibrationControls();
    Refresh();
  });
  connect(btnModTest_, &QPushButton::clicked, this, [this] {
    form_->ModTestClick();
    Refresh();
  });
  return transmitter;
}

QWidget* AlignWindow::BuildReceiverPage() {
  auto* receiver = new QWidget(pages_);
  auto* rGrid = new QGridLayout(receiver);
  // Receiver grid: row 0 holds the column headings A to D, and each frequency has a row below with
  // its label in column 0. Cell c has no caption, so its edit sits in column 2c+1, under its
  // heading.
  const char* columns = "ABCD";
  for (int c = 0; c < 4; ++c) {
    rxColumnLabels_[static_cast<size_t>(c)] = NamedLabel(receiver, (std::string("lblRxT") + columns[c]).c_str(), "");
    rGrid->addWidget(rxColumnLabels_[static_cast<size_t>(c)], 0, 1 + 2 * c);
  }
  for (int i = 0; i < kAlignFrequencyCount; ++i) {
    rxLabels_[static_cast<size_t>(i)] = NamedLabel(receiver, ("lblFreq" + std::to_string(i + 1)).c_str(), "");
    rGrid->addWidget(rxLabels_[static_cast<size_t>(i)], 1 + i, 0);
    for (int c = 0; c < 4; ++c) {
      const std::string cell = std::to_string(i + 1) + "T" + columns[c];
      AddCal(receiver, rGrid, 1 + i, 2 * c, RxTuneAddress[static_cast<size_t>(i)][static_cast<size_t>(c)], nullptr,
             ("txtTuneFreq" + cell).c_str(), ("udTuneFreq" + cell).c_str());
    }
  }
  return receiver;
}

QWidget* AlignWindow::BuildRssiPage() {
  auto* rssi = new QWidget(pages_);
  auto* sGrid = new QGridLayout(rssi);
  sGrid->addWidget(new QLabel(QStringLiteral("Set RF signal generator S1 level:\n(nominally -121dBm)"), rssi), 0, 0);
  // The edit and its up-down land in column 2, leaving column 3 for the Set button.
  AddCal(rssi, sGrid, 0, 1, kSMeterS1Address, nullptr, "editS1", "udS1");
  btnSetS1_ = NamedButton(rssi, "btnSetS1", "Set S1");
  sGrid->addWidget(btnSetS1_, 0, 3);
  sGrid->addWidget(new QLabel(QStringLiteral("Set RF signal generator S9+ level:\n(nominally -73dBm)"), rssi), 1, 0);
  AddCal(rssi, sGrid, 1, 1, kSMeterS9Address, nullptr, "editS10", "udS10");
  btnSetS10_ = NamedButton(rssi, "btnSetS10", "Set S9+");
  sGrid->addWidget(btnSetS10_, 1, 3);
  connect(btnSetS1_, &QPushButton::clicked, this, [this] {
    // Set S1 passes point 1 and Set S9+ passes point 2; the ranges and values are reloaded
    // afterwards.
    form_->SetSMeterPoint(1);
    LoadCalibrationControls();
    Refresh();
  });
  connect(btnSetS10_, &QPushButton::clicked, this, [this] {
    form_->SetSMeterPoint(2);
    LoadCalibrationControls();
    Refresh();
  });
  return rssi;
}

QWidget* AlignWindow::BuildSquelchPage() {
  auto* squelch = new QWidget(pages_);
  auto* qGrid = new QGridLayout(squelch);
  AddCal(squelch, qGrid, 0, 0, kNarrowNvScaleAddress, "Narrow Band NV Scale", "edtNBNVScale", "udNBNVScale");
  AddCal(squelch, qGrid, 1, 0, kWideNvScaleAddress, "Wide Band NV Scale", "edtWBNVScale", "udWBNVScale");
  auto* btnDefaults = NamedButton(squelch, "btnSqlSetDefault", "Reset to Default Scales");
  qGrid->addWidget(btnDefaults, 2, 0, 1, 2);
  connect(btnDefaults, &QPushButton::clicked, this, [this] {
    form_->ResetDefaultScales();
    LoadCalibrationControls();
    Refresh();
  });
  edtSqlValue_ = Named(new QLineEdit(squelch), "edtSqlValue");
  edtSqlValue_->setReadOnly(true);
  udSqlLevel_ = Named(new QSpinBox(squelch), "udSqlLevel");
  // Levels 0 to 10 can be stepped to. A level the form refuses is put back quietly inside 1 to 9,
  // so stepping to 10 shows 9 and stepping to 0 shows 1.
  udSqlLevel_->setRange(0, 10);
  qGrid->addWidget(new QLabel(QStringLiteral("Squelch level"), squelch), 3, 0);
  qGrid->addWidget(edtSqlValue_, 3, 1);
  qGrid->addWidget(udSqlLevel_, 3, 2);
  connect(udSqlLevel_, &QSpinBox::valueChanged, this, [this](int level) {
    if (!form_->SquelchLevelChanging(level)) {
      // Refused: the up-down goes back to the level the radio has.
      Quietly(udSqlLevel_, [&] { udSqlLevel_->setValue(std::clamp(level, 1, 9)); });
    }
    Refresh();
  });
  return squelch;
}

// The range is set before the value because QSpinBox clamps setValue to its current range. Both
// are set without signals, so UpDownClick is not called.
void AlignWindow::LoadCalibrationControls() {
  for (auto& [address, control] : cal_) {
    const auto [low, high] = form_->UpDownRange(address);
    Quietly(control.upDown, [&] { control.upDown->setRange(low, high); });
    ShowCalValue(address);
  }
}

// Sets the up-down quietly to the form's position for this address and the edit to the form's text
// for it.
void AlignWindow::ShowCalValue(int32_t address) {
  const CalControl& control = cal_[address];
  Quietly(control.upDown, [&] { control.upDown->setValue(form_->UpDownPosition(address)); });
  control.edit->setText(FromLatin1(form_->EditText(address)));
}

void AlignWindow::Refresh() {
  const AlignView& v = form_->View();
  // The tab is set quietly so that the currentChanged handler does not call PageChanged again; the
  // form can still move the window to another page this way.
  Quietly(pages_, [&] { pages_->setCurrentIndex(static_cast<int>(v.page)); });
  lblOffline_->setVisible(v.offlineLabel);
  edtChNum_->setText(FromLatin1(v.channelField));
  edtChNum_->setStyleSheet(v.channelFieldGrey ? QStringLiteral("QLineEdit { background: silver; }")
                                              : QStringLiteral("QLineEdit { background: white; }"));
  lblType_->setText(FromLatin1(v.typeCaption));
  lblZone_->setText(FromLatin1(v.zoneCaption));
  lblName_->setText(FromLatin1(v.nameCaption));
  lblRx_->setText(QStringLiteral("Rx: ") + FromLatin1(v.rxCaption));
  lblTx_->setText(QStringLiteral("Tx: ") + FromLatin1(v.txCaption));
  lblRxOnly_->setVisible(v.rxOnlyVisible);
  lblBusy_->setVisible(v.busyVisible);
  panelTxRx_->setText(FromLatin1(v.txRxPanel));
  panelTxRx_->setStyleSheet(v.txRxRed ? QStringLiteral("background: red;") : QStringLiteral("background: lime;"));
  btnUp_->setEnabled(v.arrowsEnabled);
  btnDown_->setEnabled(v.arrowsEnabled);
  btnPTT_->setEnabled(v.pttEnabled);

  grpAlignFreq_->setEnabled(v.alignFrequencyEnabled);
  // Alignment-frequency captions come from the view by index, so the buttons follow the connected
  // radio's frequencies.
  for (size_t i = 0; i < alignFreqItems_.size(); ++i) alignFreqItems_[i]->setText(FromLatin1(v.frequencyCaptions[i]));
  CheckQuietly(alignFreq_, v.alignFrequency);
  grpNarrowWide_->setEnabled(v.narrowWideEnabled);
  CheckQuietly(narrowWide_, v.narrowWide);
  grpPowerOutput_->setEnabled(v.powerOutputEnabled);
  for (size_t i = 0; i < powerItems_.size(); ++i) {
    // Only as many power buttons as the view lists are shown. With two entries, buttons 2 and 3
    // are hidden and keep their old texts.
    const bool present = i < v.powerOutputItems.size();
    powerItems_[i]->setVisible(present);
    if (present) powerItems_[i]->setText(FromLatin1(v.powerOutputItems[i]));
  }
  CheckQuietly(powerOutput_, v.powerOutput);
  CheckQuietly(testTone_, v.testTone);

  for (size_t i = 0; i < kAlignFrequencyCount; ++i) {
    // In the older layout only the first three frequencies get power-adjust controls and receiver
    // rows. In the newer layout every frequency does, and only the newer layout shows the
    // modulation controls.
    const bool column = v.newerLayoutControls || i < 3;
    modLabels_[i]->setText(FromLatin1(v.frequencyCaptions[i]));
    pwrAdjLabels_[i]->setText(FromLatin1(v.powerAdjustCaptions[i]));
    rxLabels_[i]->setText(FromLatin1(v.receiverCaptions[i]));
    rxColumnLabels_[i]->setText(FromLatin1(v.receiverColumns[i]));
    const CalControl& mod = cal_[ModulationAddress[i]];
    for (QWidget* w :
         {static_cast<QWidget*>(mod.edit), static_cast<QWidget*>(mod.upDown), static_cast<QWidget*>(mod.label)}) {
      w->setVisible(v.newerLayoutControls);
      w->setEnabled(v.modulationEnabled[i]);
    }
    const CalControl& pwr = cal_[kPowerAdjustAddress[i]];
    for (QWidget* w :
         {static_cast<QWidget*>(pwr.edit), static_cast<QWidget*>(pwr.upDown), static_cast<QWidget*>(pwr.label)}) {
      w->setVisible(column);
      w->setEnabled(v.powerAdjustEnabled[i]);
    }
    rxLabels_[i]->setVisible(column);
    for (int c = 0; c < 4; ++c) {
      const CalControl& cell = cal_[RxTuneAddress[i][static_cast<size_t>(c)]];
      cell.edit->setVisible(column);
      cell.upDown->setVisible(column);
    }
  }
  for (size_t level = 0; level < 3; ++level) {
    const CalControl& row = cal_[kPowerLevelAddress[level]];
    for (QWidget* w :
         {static_cast<QWidget*>(row.edit), static_cast<QWidget*>(row.upDown), static_cast<QWidget*>(row.label)}) {
      w->setVisible(v.powerRowVisible[level]);
      w->setEnabled(v.powerRowEnabled[level]);
    }
  }
  // Fine-tune balance, Calibrate, Test and the frequency hint show only in the older layout.
  const CalControl& fine = cal_[kFineTuneBalanceAddress];
  for (QWidget* w :
       {static_cast<QWidget*>(fine.edit), static_cast<QWidget*>(fine.upDown), static_cast<QWidget*>(fine.label)})
    w->setVisible(!v.newerLayoutControls);
  btnCalibrate_->setVisible(!v.newerLayoutControls);
  btnModTest_->setVisible(!v.newerLayoutControls);
  lblSelectAlignFreq_->setVisible(!v.newerLayoutControls);
  btnCalibrate_->setEnabled(v.calibrateEnabled);
  btnModTest_->setText(FromLatin1(v.testCaption));
  for (const int32_t address : {kNarrowNvScaleAddress, kWideNvScaleAddress}) {
    const bool on = address == kNarrowNvScaleAddress ? v.narrowScaleEnabled : v.wideScaleEnabled;
    const CalControl& scale = cal_[address];
    for (QWidget* w :
         {static_cast<QWidget*>(scale.edit), static_cast<QWidget*>(scale.upDown), static_cast<QWidget*>(scale.label)})
      w->setEnabled(on);
  }
  for (auto& [address, control] : cal_) {
    const auto colour = v.colour.find(address);
    // An edit with no colour in the view gets an empty style sheet, which clears any colour it had
    // before.
    control.edit->setStyleSheet(colour == v.colour.end() ? QString() : Colour(colour->second));
  }

  edtRssi_->setText(FromLatin1(v.rssi));
  edtNoiseVolts_->setText(FromLatin1(v.noiseVolts));
  editFreqError_->setText(FromLatin1(v.freqError));
  editFreqError_->setEnabled(v.freqErrorEnabled);
  chkRssiPolling_->setChecked(v.rssiPolling);
  chkFreqError_->setChecked(v.freqErrorPolling);
  rssiGroup_->setVisible(v.rssiGroupVisible);
  btnSetS1_->setEnabled(v.setS1Enabled);
  btnSetS10_->setEnabled(v.setS9Enabled);
  edtSqlValue_->setText(FromLatin1(v.squelchValue));
  // The slider is set quietly so that VolumeChanged is not called again from here.
  Quietly(tbVolume_, [&] { tbVolume_->setValue(v.volumePosition); });
  edtVolume_->setText(FromLatin1(v.volumeText));
  // The help is replaced only when it changes, because setPlainText moves the view back to the
  // start and would undo the reader's scrolling on every refresh.
  if (help_->toPlainText() != FromLatin1(v.help)) help_->setPlainText(FromLatin1(v.help));
  QString log;
  for (const std::string& line : v.log) log += FromLatin1(line) + QLatin1Char('\n');
  // The whole log is rebuilt from the view's lines on each refresh.
  log_->setPlainText(log);
  SyncTimers();
}

void AlignWindow::SyncTimers() {
  const AlignView& v = form_->View();
  // A zero interval stops the key timer. Otherwise it starts only when stopped or when the
  // interval changes, because start() restarts the countdown, and calling it on every Refresh
  // would keep putting off the next tick.
  if (v.keyTimerMs == 0)
    keyTimer_->stop();
  else if (!keyTimer_->isActive() || keyTimer_->interval() != v.keyTimerMs)
    keyTimer_->start(v.keyTimerMs);
  // Before ShowModal and after done, neither polling timer runs, whatever the view asks.
  if (!shown_) {
    timerRssi_->stop();
    timerFreqError_->stop();
    return;
  }
  // A polling timer already running is left alone, so its period stays the one read from Timings
  // when it started.
  if (v.rssiPolling && !timerRssi_->isActive()) timerRssi_->start(form_->Timings().rssiPollMs);
  if (!v.rssiPolling) timerRssi_->stop();
  if (v.freqErrorPolling && !timerFreqError_->isActive()) timerFreqError_->start(form_->Timings().freqErrorPollMs);
  if (!v.freqErrorPolling) timerFreqError_->stop();
}

// Handles key presses in the line edits that have this filter. In the channel field, Enter sends
// the text to the form. Keys with no text, and Backspace, pass through. Any other key is kept only
// if it is a digit, '.', '%' or '\''. A character outside Latin-1 turns into 0 and is refused.
// Returning true eats the key.
bool AlignWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (!edit) return QDialog::eventFilter(watched, event);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if (edit == edtChNum_) {
    if (enter) {
      form_->ChannelEnter(ToLatin1(edit->text()), false);
      Refresh();
      return true;
    }
    const QString text = key->text();
    if (text.isEmpty() || key->key() == Qt::Key_Backspace) return false;
    const char c = text.at(0).toLatin1();
    return !((c >= '0' && c <= '9') || c == '.' || c == '%' || c == '\'');
  }
  const QVariant tag = edit->property("calAddress");
  if (!tag.isValid()) return QDialog::eventFilter(watched, event);
  const int32_t address = tag.toInt();
  // In a calibration edit, Enter sends the text to the form and shows the text it returns. The
  // up-down is then moved to the form's position, with its signals blocked, so UpDownClick does
  // not run.
  if (enter) {
    edit->setText(FromLatin1(form_->EditEnter(address, ToLatin1(edit->text()))));
    const bool blocked = cal_[address].upDown->blockSignals(true);
    cal_[address].upDown->setValue(form_->UpDownPosition(address));
    cal_[address].upDown->blockSignals(blocked);
    Refresh();
    return true;
  }
  const QString text = key->text();
  if (text.isEmpty()) return false;  // arrows, Home, ...
  // Backspace is passed to the form as '\b'; every other key is passed as its first Latin-1
  // character, and the form decides whether it reaches the edit.
  const char c = key->key() == Qt::Key_Backspace ? '\b' : text.at(0).toLatin1();
  return !form_->EditAcceptsKey(address, c);
}

// Runs the modulation wizard in its own modal window. The answer is nullopt unless the wizard ends
// with Ok; otherwise it is whatever ApplyWritten returns.
std::optional<bool> AlignWindow::RunWizard(int band, int frequency) {
  AlignWizardWindow window(*wizard_, this);
  wizard_->PrepareRun(band, frequency);
  window.exec();
  if (wizard_->GetOutcome() != TfrmModulationAlignment::Outcome::Ok) return std::nullopt;
  return wizard_->ApplyWritten();
}

// FormShow runs before shown_ is set and before the ranges are loaded, so the first Refresh
// already shows the live form and may start the polling timers.
int AlignWindow::ShowModal() {
  form_->FormShow();
  shown_ = true;
  LoadCalibrationControls();
  Refresh();
  // Sized for what this radio shows (its captions, its layout's rows).
  platform::FitToScreen(*this);
  return exec();
}

// shown_ makes FormClose run only once, however often done is called. Clearing it first lets the
// Refresh after FormClose stop the polling timers through SyncTimers.
void AlignWindow::done(int result) {
  if (shown_) {
    shown_ = false;
    keyTimer_->stop();
    form_->FormClose();
    Refresh();
  }
  QDialog::done(result);
}

}  // namespace service
