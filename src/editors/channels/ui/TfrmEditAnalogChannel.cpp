/*
 * Builds the analog channel dialog in code and ties its controls to an AnalogChannelEdit model
 * through a ControlBinder. Every control gets an object name, because the binder, the help memo
 * and findChild all look controls up by name. ShowModal stores the radio, FormShow prepares the
 * model and fills the lists before the binder loads the values, and exec then runs the dialog.
 * Rules that change model values (frequency arrows, Enter in a frequency field, leaving the
 * transmit frequency) run through Apply, which refreshes the controls afterwards. OK closes the
 * dialog only when the model's Ok accepts.
 */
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

#include "editors/channels/ui/ChannelDialogParts.h"
#include "editors/channels/ui/ChannelNameEdit.h"
#include "editors/common/ui/ControlBinder.h"
#include "editors/common/ui/HelpMemo.h"
#include "platform/ui/Latin1.h"
#include "platform/ui/NamedWidget.h"

using editors::AddNamedCheck;
using editors::AnalogChannelEdit;
using editors::FillList;
using platform::FromLatin1;
using platform::Named;

namespace {

// Returns the label so a caller can hide it, as the channel ID label is.
QLabel* AddLabel(QWidget* parent, QGridLayout* grid, const char* name, const char* text, int row, int column) {
  auto* label = Named(new QLabel(FromLatin1(text), parent), name);
  grid->addWidget(label, row, column);
  return label;
}

}  // namespace

// The order matters: all named controls must exist before the binder binds them and the help memo
// watches them, and the arrow buttons must exist before ConnectRules looks them up.
TfrmEditAnalogChannel::TfrmEditAnalogChannel(QWidget* parent) : QDialog(parent) {
  setObjectName("frmEditAnalogChannel");
  setWindowTitle("Edit analog channel");
  auto* layout = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  layout->addLayout(top);
  BuildNameRows(top);
  // Transmit and receive side by side: stacked they make the window taller
  // than a laptop screen.
  auto* sides = new QHBoxLayout;
  layout->addLayout(sides);
  BuildTransmitOptions(sides);
  BuildReceiveOptions(sides);
  BuildGeneralOptions(layout);
  BuildHelpAndButtons(layout);

  binder_ = new editors::ControlBinder(fields_, this);
  binder_->Bind(this, editors::AnalogChannelControlRows());
  binder_->Load();  // hides the controls this dialog never shows
  nameEdit_ = new editors::ChannelNameEdit(edtChannelName);
  help_ = new editors::HelpMemo(HelpText, {}, this);
  help_->WatchAll(this);
  // The arrows explain themselves as their up-down control.
  for (const char* arrows : {"udTxFreq", "udRxFreq"})
    for (QToolButton* arrow : findChild<QWidget*>(arrows)->findChildren<QToolButton*>()) help_->Watch(arrow, arrows);
  ConnectRules();
}

// The ID label and list are built but hidden; cbChannelID still exists, so FormShow fills it and
// sets its item.
void TfrmEditAnalogChannel::BuildNameRows(QGridLayout* top) {
  AddLabel(this, top, "lblChannelName", "Name", 0, 0);
  edtChannelName = Named(new QLineEdit(this), "edtChannelName");
  top->addWidget(edtChannelName, 0, 1);
  AddLabel(this, top, "lblZone", "Zone", 0, 2);
  cbZoneSelect = Named(new QComboBox(this), "cbZoneSelect");
  top->addWidget(cbZoneSelect, 0, 3);
  AddLabel(this, top, "lblChGrpId", "Channel Group Id", 1, 0);
  edtChGrpId = Named(new QLineEdit(this), "edtChGrpId");
  top->addWidget(edtChGrpId, 1, 1);
  AddLabel(this, top, "lblChannelID", "ID", 1, 2)->hide();
  cbChannelID = Named(new QComboBox(this), "cbChannelID");
  cbChannelID->hide();
  top->addWidget(cbChannelID, 1, 3);
}

// The side prefix builds every name. Example: "Tx" gives editTxFreq, udTxFreq with udTxFreqUp and
// udTxFreqDown, and cmbTxSubtone. The constructor, ConnectRules and the binder find the controls
// by these names. Installing the event filter sends the edit's keys and focus changes to
// eventFilter.
void TfrmEditAnalogChannel::BuildFrequencyRows(QGroupBox* box, QGridLayout* grid, const char* side) {
  const std::string p = side;
  AddLabel(box, grid, ("lbl" + p + "Freq").c_str(), "Frequency", 0, 0);
  auto* edit = Named(new QLineEdit(box), ("edit" + p + "Freq").c_str());
  edit->installEventFilter(this);
  grid->addWidget(edit, 0, 1);
  auto* arrows = Named(new QWidget(box), ("ud" + p + "Freq").c_str());
  auto* arrowLayout = new QVBoxLayout(arrows);
  arrowLayout->setContentsMargins(0, 0, 0, 0);
  arrowLayout->setSpacing(0);
  arrowLayout->addWidget(AddArrow(arrows, ("ud" + p + "FreqUp").c_str(), "+"));
  arrowLayout->addWidget(AddArrow(arrows, ("ud" + p + "FreqDown").c_str(), "-"));
  grid->addWidget(arrows, 0, 2);
  AddLabel(box, grid, ("lbl" + p + "MHz").c_str(), "MHz", 0, 3);
  AddLabel(box, grid, ("lbl" + p + "Subtone").c_str(), "Subtone", 1, 0);
  grid->addWidget(Named(new QComboBox(box), ("cmb" + p + "Subtone").c_str()), 1, 1, 1, 3);
}

void TfrmEditAnalogChannel::BuildTransmitOptions(QBoxLayout* sides) {
  auto* transmit = new QGroupBox("Transmit Options", this);
  auto* grid = new QGridLayout(transmit);
  BuildFrequencyRows(transmit, grid, "Tx");
  // The edit is made inside BuildFrequencyRows, so it is found afterwards by name; findChild
  // searches the whole child tree.
  editTxFreq = findChild<QLineEdit*>("editTxFreq");
  AddLabel(transmit, grid, "lblTxPower", "Tx Power", 2, 0);
  cbTxPower = Named(new QComboBox(transmit), "cbTxPower");
  grid->addWidget(cbTxPower, 2, 1, 1, 3);
  AddLabel(transmit, grid, "lblLoPower", "Low Power", 3, 0);
  cbLoPower = Named(new QComboBox(transmit), "cbLoPower");
  grid->addWidget(cbLoPower, 3, 1, 1, 3);
  auto* checks = new QVBoxLayout;
  grid->addLayout(checks, 4, 0, 1, 4);
  AddNamedCheck(transmit, checks, "chkBlEnabled", "Enable busy lockout");
  AddNamedCheck(transmit, checks, "chkTaEnabled", "Enable talkaround switch");
  AddNamedCheck(transmit, checks, "chkTaState", "Talkaround on");
  // Equal stretch gives both option boxes the same share of the width, and top alignment keeps the
  // shorter box from stretching down.
  sides->addWidget(transmit, 1, Qt::AlignTop);
}

void TfrmEditAnalogChannel::BuildReceiveOptions(QBoxLayout* sides) {
  auto* receive = new QGroupBox("Receive Options", this);
  auto* grid = new QGridLayout(receive);
  BuildFrequencyRows(receive, grid, "Rx");
  editRxFreq = findChild<QLineEdit*>("editRxFreq");
  cmbRxSubtone = findChild<QComboBox*>("cmbRxSubtone");
  auto* checks = new QVBoxLayout;
  grid->addLayout(checks, 2, 0, 1, 4);
  AddNamedCheck(receive, checks, "chkQuietMem", "Quiet enabled");
  AddNamedCheck(receive, checks, "chkSqlSwEn", "Enable squelch switch");
  AddNamedCheck(receive, checks, "chkRxOnly", "Receive only");
  sides->addWidget(receive, 1, Qt::AlignTop);
}

void TfrmEditAnalogChannel::BuildGeneralOptions(QBoxLayout* layout) {
  auto* general = new QGroupBox("General Options", this);
  auto* grid = new QGridLayout(general);
  auto* checks = new QVBoxLayout;
  grid->addLayout(checks, 0, 0, 1, 2);
  AddNamedCheck(general, checks, "chkNarrowBand", "Narrow band");
  AddNamedCheck(general, checks, "chkAddToZoneScan", "Add to zone scan");
  AddNamedCheck(general, checks, "chkChannelHidden", "Hidden channel");
  AddLabel(general, grid, "lblSelcall", "Enable selcall", 1, 0);
  grid->addWidget(Named(new QComboBox(general), "cbSelcall"), 1, 1);
  layout->addWidget(general);
}

void TfrmEditAnalogChannel::BuildHelpAndButtons(QBoxLayout* layout) {
  // HelpText is the memo that help_ writes its messages into.
  HelpText = Named(new QPlainTextEdit(this), "HelpText");
  HelpText->setReadOnly(true);
  HelpText->setMaximumHeight(80);
  HelpText->setPlainText("Help Messages...");
  layout->addWidget(HelpText);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OKBtn = platform::NamedButton(this, "OKBtn", "OK");
  CancelBtn = platform::NamedButton(this, "CancelBtn", "Cancel");
  // Enter in the name and the other fields stores the channel; the
  // frequency fields keep Enter for themselves (eventFilter).
  OKBtn->setDefault(true);
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  layout->addLayout(buttons);
}

// The rule changes the model first, then Refresh makes the controls show what it wrote.
template <typename Rule>
void TfrmEditAnalogChannel::Apply(Rule rule) {
  rule();
  binder_->Refresh();
}

// Cancel only rejects; OK goes through OKBtnClick so the model can refuse.
void TfrmEditAnalogChannel::ConnectRules() {
  connect(OKBtn, &QPushButton::clicked, this, &TfrmEditAnalogChannel::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // Choosing the receive subtone again, even the one shown, stops it
  // following the transmit subtone.
  connect(cmbRxSubtone, &QComboBox::activated, this, [this](int code) { model_.RxSubtoneChosen(code); });
  struct Arrow {
    const char* name;
    void (AnalogChannelEdit::*step)(bool up);
    bool up;
  };
  // Each entry pairs an arrow button with a model step method and its direction. The lambda
  // captures the entry by value because the list it comes from is temporary.
  for (const Arrow& arrow : {Arrow{"udTxFreqUp", &AnalogChannelEdit::TxFrequencyStep, true},
                             Arrow{"udTxFreqDown", &AnalogChannelEdit::TxFrequencyStep, false},
                             Arrow{"udRxFreqUp", &AnalogChannelEdit::RxFrequencyStep, true},
                             Arrow{"udRxFreqDown", &AnalogChannelEdit::RxFrequencyStep, false}})
    connect(findChild<QToolButton*>(arrow.name), &QToolButton::clicked, this,
            [this, arrow] { Apply([this, arrow] { (model_.*arrow.step)(arrow.up); }); });
  // Only characters GroupIdKey accepts are kept. The text is set only when something was dropped,
  // since setText would otherwise move the cursor needlessly.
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

// The radio is stored before FormShow, which hands it to the model; the result is exec's Accepted
// or Rejected.
int TfrmEditAnalogChannel::ShowModal(const editors::AnalogRadio& radio) {
  radio_ = radio;
  FormShow();
  return exec();
}

// model_.Show runs first because the caption aside, the help table, name limit and item lists are
// read from the model. The lists are filled before binder_->Load so the binder can select their
// items.
void TfrmEditAnalogChannel::FormShow() {
  setWindowTitle(FromLatin1(model_.Caption()));
  model_.Show(radio_);
  help_->SetTable(editors::AnalogChannelHelp(model_.LongNames(), model_.LowLimit(), model_.HighLimit()));
  nameEdit_->SetMaximumLength(model_.NameLength());
  FillList(cbChannelID, model_.ChannelIds());
  cbChannelID->setCurrentIndex(model_.ChannelIdItem());
  FillList(cbZoneSelect, model_.ZoneItems());
  FillList(cbTxPower, model_.PowerItems());
  FillList(cbLoPower, model_.LoPowerItems());
  binder_->Load();
  // A stored name longer than the limit is warned about as it appears.
  nameEdit_->Shown();
  findChild<QCheckBox*>("chkAddToZoneScan")->setFocus();
}

// Handles keys and focus for the two frequency edits only. Any key with text typed in the receive
// field is reported to the model first. Printable characters that FrequencyKey rejects are
// swallowed, while keys without printable text, such as Backspace or the arrow keys, pass through.
bool TfrmEditAnalogChannel::eventFilter(QObject* watched, QEvent* event) {
  const bool tx = watched == editTxFreq;
  if ((tx || watched == editRxFreq) && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (!tx && !key->text().isEmpty()) model_.RxFrequencyTyped();
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      Apply([this, tx] { tx ? model_.TxFrequencyEnter() : model_.RxFrequencyEnter(); });
      return true;  // Enter applies the frequency; it does not press OK
    }
    const QString text = key->text();
    if (!text.isEmpty() && text.at(0).isPrint() &&
        !AnalogChannelEdit::FrequencyKey(static_cast<char>(text.at(0).toLatin1())))
      return true;
  }
  // Only leaving the transmit frequency applies a rule; the event still goes on to the base class.
  if (tx && event->type() == QEvent::FocusOut) Apply([this] { model_.TxFrequencyLeft(); });
  return QDialog::eventFilter(watched, event);
}

// When the model refuses, the dialog stays open.
void TfrmEditAnalogChannel::OKBtnClick() {
  if (model_.Ok()) {
    accept();
    return;
  }
  binder_->Refresh();  // the limits written into frequencies out of range
}
