#include "editors/channels/ui/TfrmEditAnalogChannel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "editors/channels/SubtoneText.h"
#include "editors/channels/ui/ChannelNameEdit.h"
#include "editors/common/ui/HelpMemo.h"
#include "platform/ui/Latin1.h"
#include "platform/ui/NamedWidget.h"

using editors::AnalogChannelEdit;
using platform::FromLatin1;
using platform::Named;
using platform::ToLatin1;

namespace {

QLabel* AddLabel(QWidget* parent, QGridLayout* grid, const char* name, const char* text, int row, int column) {
  auto* label = Named(new QLabel(FromLatin1(text), parent), name);
  grid->addWidget(label, row, column);
  return label;
}

QCheckBox* AddCheck(QWidget* parent, QLayout* layout, const char* name, const char* caption) {
  auto* box = Named(new QCheckBox(FromLatin1(caption), parent), name);
  layout->addWidget(box);
  return box;
}

void FillSubtoneList(QComboBox* list) {
  list->clear();
  for (int code = 0; code < editors::SubtoneCodeCount; ++code) list->addItem(FromLatin1(SubtoneText(code)));
}

void SetItems(QComboBox* list, const std::vector<std::string>& items, int current) {
  list->clear();
  for (const std::string& item : items) list->addItem(FromLatin1(item));
  list->setCurrentIndex(current);
}

}  // namespace

TfrmEditAnalogChannel::TfrmEditAnalogChannel(QWidget* parent) : QDialog(parent) {
  setObjectName("frmEditAnalogChannel");
  setWindowTitle("Edit analog channel");
  auto* layout = new QVBoxLayout(this);

  auto* top = new QGridLayout;
  layout->addLayout(top);
  AddLabel(this, top, "lblChannelName", "Name", 0, 0);
  edtChannelName = Named(new QLineEdit(this), "edtChannelName");
  top->addWidget(edtChannelName, 0, 1);
  AddLabel(this, top, "lblZone", "Zone", 0, 2);
  cbZoneSelect = Named(new QComboBox(this), "cbZoneSelect");
  top->addWidget(cbZoneSelect, 0, 3);
  AddLabel(this, top, "lblChGrpId", "Channel Group Id", 1, 0)->hide();
  edtChGrpId = Named(new QLineEdit(this), "edtChGrpId");
  edtChGrpId->setMaxLength(5);
  edtChGrpId->hide();
  top->addWidget(edtChGrpId, 1, 1);
  AddLabel(this, top, "lblChannelID", "ID", 1, 2)->hide();
  cbChannelID = Named(new QComboBox(this), "cbChannelID");
  cbChannelID->hide();
  top->addWidget(cbChannelID, 1, 3);

  auto frequencyRow = [this](QGroupBox* box, QGridLayout* grid, const char* prefix, QLineEdit*& edit,
                             QWidget*& arrows, QComboBox*& subtone) {
    const std::string p = prefix;
    AddLabel(box, grid, ("lbl" + p + "Freq").c_str(), "Frequency", 0, 0);
    edit = Named(new QLineEdit(box), ("edit" + p + "Freq").c_str());
    edit->setMaxLength(10);
    edit->installEventFilter(this);
    grid->addWidget(edit, 0, 1);
    arrows = Named(new QWidget(box), ("ud" + p + "Freq").c_str());
    auto* arrowLayout = new QVBoxLayout(arrows);
    arrowLayout->setContentsMargins(0, 0, 0, 0);
    arrowLayout->setSpacing(0);
    arrowLayout->addWidget(AddArrow(arrows, ("ud" + p + "FreqUp").c_str(), "+"));
    arrowLayout->addWidget(AddArrow(arrows, ("ud" + p + "FreqDown").c_str(), "-"));
    grid->addWidget(arrows, 0, 2);
    AddLabel(box, grid, ("lbl" + p + "MHz").c_str(), "MHz", 0, 3);
    AddLabel(box, grid, ("lbl" + p + "Subtone").c_str(), "Subtone", 1, 0);
    subtone = Named(new QComboBox(box), ("cmb" + p + "Subtone").c_str());
    FillSubtoneList(subtone);
    grid->addWidget(subtone, 1, 1, 1, 3);
  };
  // Transmit and receive side by side: stacked they make the window taller
  // than a laptop screen.
  auto* sides = new QHBoxLayout;
  layout->addLayout(sides);
  auto* transmit = new QGroupBox("Transmit Options", this);
  auto* txGrid = new QGridLayout(transmit);
  frequencyRow(transmit, txGrid, "Tx", editTxFreq, udTxFreq, cmbTxSubtone);
  AddLabel(transmit, txGrid, "lblTxPower", "Tx Power", 2, 0);
  cbTxPower = Named(new QComboBox(transmit), "cbTxPower");
  txGrid->addWidget(cbTxPower, 2, 1, 1, 3);
  AddLabel(transmit, txGrid, "lblLoPower", "Low Power", 3, 0)->hide();
  cbLoPower = Named(new QComboBox(transmit), "cbLoPower");
  cbLoPower->hide();
  txGrid->addWidget(cbLoPower, 3, 1, 1, 3);
  auto* txChecks = new QVBoxLayout;
  txGrid->addLayout(txChecks, 4, 0, 1, 4);
  chkBlEnabled = AddCheck(transmit, txChecks, "chkBlEnabled", "Enable busy lockout");
  chkTaEnabled = AddCheck(transmit, txChecks, "chkTaEnabled", "Enable talkaround switch");
  chkTaState = AddCheck(transmit, txChecks, "chkTaState", "Talkaround on");
  sides->addWidget(transmit, 1, Qt::AlignTop);

  auto* receive = new QGroupBox("Receive Options", this);
  auto* rxGrid = new QGridLayout(receive);
  frequencyRow(receive, rxGrid, "Rx", editRxFreq, udRxFreq, cmbRxSubtone);
  auto* rxChecks = new QVBoxLayout;
  rxGrid->addLayout(rxChecks, 2, 0, 1, 4);
  chkQuietMem = AddCheck(receive, rxChecks, "chkQuietMem", "Quiet enabled");
  chkSqlSwEn = AddCheck(receive, rxChecks, "chkSqlSwEn", "Enable squelch switch");
  chkRxOnly = AddCheck(receive, rxChecks, "chkRxOnly", "Receive only");
  sides->addWidget(receive, 1, Qt::AlignTop);

  auto* general = new QGroupBox("General Options", this);
  auto* generalLayout = new QGridLayout(general);
  auto* generalChecks = new QVBoxLayout;
  generalLayout->addLayout(generalChecks, 0, 0, 1, 2);
  chkNarrowBand = AddCheck(general, generalChecks, "chkNarrowBand", "Narrow band");
  chkAddToZoneScan = AddCheck(general, generalChecks, "chkAddToZoneScan", "Add to zone scan");
  chkChannelHidden = AddCheck(general, generalChecks, "chkChannelHidden", "Hidden channel");
  AddLabel(general, generalLayout, "lblSelcall", "Enable selcall", 1, 0);
  cbSelcall = Named(new QComboBox(general), "cbSelcall");
  for (const char* text : editors::SelcallModeTexts) cbSelcall->addItem(FromLatin1(text));
  generalLayout->addWidget(cbSelcall, 1, 1);
  layout->addWidget(general);

  HelpText = Named(new QPlainTextEdit(this), "HelpText");
  HelpText->setReadOnly(true);
  HelpText->setMaximumHeight(80);
  HelpText->setPlainText("Help Messages...");
  layout->addWidget(HelpText);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OKBtn = platform::NamedButton(this, "OKBtn", "OK");
  CancelBtn = platform::NamedButton(this, "CancelBtn", "Cancel");
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  layout->addLayout(buttons);

  nameEdit_ = new editors::ChannelNameEdit(edtChannelName);
  help_ = new editors::HelpMemo(HelpText, {}, this);
  help_->WatchAll(this);
  // The arrows explain themselves as their up-down control.
  for (const char* arrows : {"udTxFreq", "udRxFreq"})
    for (QToolButton* arrow : findChild<QWidget*>(arrows)->findChildren<QToolButton*>()) help_->Watch(arrow, arrows);

  connect(OKBtn, &QPushButton::clicked, this, &TfrmEditAnalogChannel::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // Each rule: the controls go to the model, the rule runs, the controls
  // show what the model made of it.
  auto rule = [this](auto apply) {
    return [this, apply](auto... args) {
      if (loading_) return;
      ToModel();
      apply(args...);
      FromModel();
    };
  };
  connect(cmbTxSubtone, &QComboBox::activated, this, rule([this](int code) { model_.TxSubtoneChosen(code); }));
  connect(cmbRxSubtone, &QComboBox::activated, this, rule([this](int code) { model_.RxSubtoneChosen(code); }));
  connect(chkChannelHidden, &QCheckBox::clicked, this, rule([this](bool on) { model_.HiddenClicked(on); }));
  connect(chkAddToZoneScan, &QCheckBox::clicked, this, rule([this](bool on) { model_.ZoneScanClicked(on); }));
  connect(cbSelcall, &QComboBox::activated, this, rule([this](int item) { model_.SelcallChosen(item); }));
  connect(findChild<QToolButton*>("udTxFreqUp"), &QToolButton::clicked, this,
          rule([this](bool) { model_.TxFrequencyStep(true); }));
  connect(findChild<QToolButton*>("udTxFreqDown"), &QToolButton::clicked, this,
          rule([this](bool) { model_.TxFrequencyStep(false); }));
  connect(findChild<QToolButton*>("udRxFreqUp"), &QToolButton::clicked, this,
          rule([this](bool) { model_.RxFrequencyStep(true); }));
  connect(findChild<QToolButton*>("udRxFreqDown"), &QToolButton::clicked, this,
          rule([this](bool) { model_.RxFrequencyStep(false); }));
  connect(edtChGrpId, &QLineEdit::textEdited, this, [this](const QString& text) {
    QString digits;
    for (QChar c : text)
      if (AnalogChannelEdit::GroupIdKey(static_cast<char>(c.toLatin1()))) digits += c;
    if (digits != text) edtChGrpId->setText(digits);
  });
}

QToolButton* TfrmEditAnalogChannel::AddArrow(QWidget* parent, const char* name, const char* text) {
  auto* arrow = Named(new QToolButton(parent), name);
  arrow->setText(FromLatin1(text));
  arrow->setAutoRaise(true);
  return arrow;
}

int TfrmEditAnalogChannel::ShowModal(const editors::AnalogRadio& radio) {
  radio_ = radio;
  FormShow();
  return exec();
}

void TfrmEditAnalogChannel::FormShow() {
  setWindowTitle(FromLatin1(model_.Caption()));
  model_.Show(radio_);
  help_->SetTable(editors::AnalogChannelHelp(model_.LongNames(), model_.LowLimit(), model_.HighLimit()));
  nameEdit_->SetMaximumLength(model_.NameLength());
  loading_ = true;
  SetItems(cbChannelID, model_.ChannelIds(), model_.ChannelIdItem());
  SetItems(cbZoneSelect, model_.ZoneItems(), -1);
  SetItems(cbTxPower, model_.PowerItems(), -1);
  SetItems(cbLoPower, model_.LoPowerItems(), -1);
  loading_ = false;
  FromModel();
  chkAddToZoneScan->setFocus();
}

void TfrmEditAnalogChannel::ToModel() {
  editors::AnalogChannelControls& c = model_.Controls();
  c.name = ToLatin1(edtChannelName->text());
  c.zoneItem = cbZoneSelect->currentIndex();
  c.groupIdText = ToLatin1(edtChGrpId->text());
  c.txFreqText = ToLatin1(editTxFreq->text());
  c.rxFreqText = ToLatin1(editRxFreq->text());
  c.txSubtone = cmbTxSubtone->currentIndex();
  c.rxSubtone = cmbRxSubtone->currentIndex();
  c.txPowerItem = cbTxPower->currentIndex();
  c.loPowerItem = cbLoPower->currentIndex();
  c.busyLockout = chkBlEnabled->isChecked();
  c.talkaroundSwitch = chkTaEnabled->isChecked();
  c.talkaroundOn = chkTaState->isChecked();
  c.quiet = chkQuietMem->isChecked();
  c.squelchSwitch = chkSqlSwEn->isChecked();
  c.narrowBand = chkNarrowBand->isChecked();
  c.zoneScan = chkAddToZoneScan->isChecked();
  c.rxOnly = chkRxOnly->isChecked();
  c.hidden = chkChannelHidden->isChecked();
  c.selcall = cbSelcall->currentIndex();
}

void TfrmEditAnalogChannel::FromModel() {
  loading_ = true;
  const editors::AnalogChannelControls& c = model_.Controls();
  // The name is set with its signals on: a stored name longer than the
  // limit is warned about as it appears.
  if (edtChannelName->text() != FromLatin1(c.name)) edtChannelName->setText(FromLatin1(c.name));
  cbZoneSelect->setCurrentIndex(c.zoneItem);
  edtChGrpId->setText(FromLatin1(c.groupIdText));
  editTxFreq->setText(FromLatin1(c.txFreqText));
  editRxFreq->setText(FromLatin1(c.rxFreqText));
  cmbTxSubtone->setCurrentIndex(c.txSubtone);
  cmbRxSubtone->setCurrentIndex(c.rxSubtone);
  cbTxPower->setCurrentIndex(c.txPowerItem);
  cbLoPower->setCurrentIndex(c.loPowerItem);
  chkBlEnabled->setChecked(c.busyLockout);
  chkTaEnabled->setChecked(c.talkaroundSwitch);
  chkTaState->setChecked(c.talkaroundOn);
  chkQuietMem->setChecked(c.quiet);
  chkSqlSwEn->setChecked(c.squelchSwitch);
  chkNarrowBand->setChecked(c.narrowBand);
  chkAddToZoneScan->setChecked(c.zoneScan);
  chkRxOnly->setChecked(c.rxOnly);
  chkChannelHidden->setChecked(c.hidden);
  cbSelcall->setCurrentIndex(c.selcall);
  chkAddToZoneScan->setEnabled(model_.ZoneScanEnabled());
  chkChannelHidden->setEnabled(model_.HiddenEnabled());
  chkQuietMem->setEnabled(model_.QuietEnabled());
  loading_ = false;
}

bool TfrmEditAnalogChannel::eventFilter(QObject* watched, QEvent* event) {
  const bool tx = watched == editTxFreq;
  if ((tx || watched == editRxFreq) && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (!tx && !key->text().isEmpty()) model_.RxFrequencyTyped();
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      ToModel();
      if (tx)
        model_.TxFrequencyEnter();
      else
        model_.RxFrequencyEnter();
      FromModel();
      return true;  // Enter applies the frequency; it does not press OK
    }
    const QString text = key->text();
    if (!text.isEmpty() && text.at(0).isPrint() &&
        !AnalogChannelEdit::FrequencyKey(static_cast<char>(text.at(0).toLatin1())))
      return true;
  }
  if (tx && event->type() == QEvent::FocusOut && !loading_) {
    ToModel();
    model_.TxFrequencyLeft();
    FromModel();
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmEditAnalogChannel::OKBtnClick() {
  ToModel();
  if (model_.Ok()) {
    accept();
    return;
  }
  FromModel();  // the limits written into frequencies out of range
}
