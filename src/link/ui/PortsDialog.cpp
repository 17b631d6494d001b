#include "link/ui/PortsDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>
#include <string>

#include "platform/ComPorts.h"
#include "platform/Dialogs.h"
#include "platform/SerialLatency.h"
#include "platform/ui/DialogMapping.h"

namespace {
constexpr int kLatencyNoteRole = Qt::UserRole + 1;
}  // namespace

TfrmPorts::TfrmPorts(QWidget* parent, const radiolink::PortsDialogProfile& profile)
    : QDialog(parent), profile_(profile) {
  setObjectName("frmPorts");
  setWindowTitle("Configure serial port");
  if (profile_.stayOnTop) setWindowFlag(Qt::WindowStaysOnTopHint);

  auto* label2 = new QLabel("Serial Port:", this);
  label2->setObjectName("Label2");
  cbPort_ = new QComboBox(this);
  cbPort_->setObjectName("cbPort");
  lblPortDevice_ = new QLabel(this);
  lblPortDevice_->setObjectName("lblPortDevice");
  lblPortDevice_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lblPortDevice_->setWordWrap(true);
  // A device path fits on one line; a latency note below it wraps.
  lblPortDevice_->setMinimumWidth(lblPortDevice_->fontMetrics().averageCharWidth() * 48);
  connect(cbPort_, &QComboBox::currentIndexChanged, this, &TfrmPorts::ShowSelectedDevice);
  auto* label1 = new QLabel("Max Baud Rate:", this);
  label1->setObjectName("Label1");
  cbBaud_ = new QComboBox(this);
  cbBaud_->setObjectName("cbBaud");
  // Kept for the VOK cable's rate limit; this program never shows it.
  lblVOKMaxWarning_ =
      new QLabel("NOTE: If programming with the VOK connected, please use a maximum baud-rate of 57600.", this);
  lblVOKMaxWarning_->setObjectName("lblVOKMaxWarning");
  lblVOKMaxWarning_->setWordWrap(true);
  lblVOKMaxWarning_->hide();

  btnOK_ = new QPushButton("OK", this);
  btnOK_->setObjectName("btnOK");
  btnOK_->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("BitBtn2");
  connect(btnOK_, &QPushButton::clicked, this, &TfrmPorts::btnOKClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* grid = new QGridLayout;
  grid->addWidget(label2, 0, 0);
  grid->addWidget(cbPort_, 0, 1);
  grid->addWidget(lblPortDevice_, 1, 1);
  grid->addWidget(label1, 2, 0);
  grid->addWidget(cbBaud_, 2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(lblVOKMaxWarning_);
  if (!profile_.noteLines.empty()) {
    auto* note = new QPlainTextEdit(this);
    note->setObjectName("Memo1");
    note->setReadOnly(true);
    QStringList lines;
    for (const std::string& line : profile_.noteLines) lines << QString::fromStdString(line);
    note->setPlainText(lines.join('\n'));
    note->setMaximumHeight(note->fontMetrics().height() * (static_cast<int>(lines.size()) + 1) + 8);
    layout->addWidget(note);
  }
  layout->addLayout(buttons);
}

int TfrmPorts::ListPorts() {
  ports_ = platform::ListComPorts();
  return static_cast<int>(ports_.size());
}

void TfrmPorts::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TfrmPorts::FormShow() {
  cbPort_->clear();
  // Without ports nothing is offered, so OK keeps the caller's values.
  cbBaud_->clear();
  if (ListPorts() == 0) {
    platform::ShowMessage(radiolink::kNoPortsText, radiolink::kNoPortsCaption, platform::DialogIcon::Warning);
    return;
  }
  for (unsigned port : ports_) {
    cbPort_->addItem(QString::fromStdString(radiolink::ComPortName(port)), port);
    const std::optional<std::string> device = platform::ComPortDevice(port);
    cbPort_->setItemData(cbPort_->count() - 1, platform::PathFromBytes(device.value_or("")), Qt::ToolTipRole);
    // An adapter whose latency timer this user may not lower holds every
    // reply back; the device line says so and points at the remedy.
    const std::string note = device ? platform::SerialLatencyNote(*device) : std::string();
    cbPort_->setItemData(cbPort_->count() - 1, QString::fromStdString(note), kLatencyNoteRole);
  }
  const radiolink::PortSelection selection = radiolink::SelectConfiguredPort(ports_, ComPort);
  cbPort_->setCurrentIndex(selection.index);
  // The first entry became current as it was added, before its device was
  // attached: selecting it again changes nothing, so the line is shown here.
  ShowSelectedDevice();
  if (selection.configuredMissing) {
    platform::ShowMessage(radiolink::kPortMissingText, radiolink::kPortMissingCaption, platform::DialogIcon::Warning);
  }

  for (int rate : profile_.rates) cbBaud_->addItem(QString::number(rate), rate);
  cbBaud_->setCurrentIndex(radiolink::RateIndex(profile_.rates, MaxBdRate));
}

void TfrmPorts::ShowSelectedDevice() {
  const QString device = cbPort_->currentData(Qt::ToolTipRole).toString();
  const QString note = cbPort_->currentData(kLatencyNoteRole).toString();
  QString line = device.isEmpty() ? QString() : QStringLiteral("Device: ") + device;
  if (!line.isEmpty() && !note.isEmpty()) line += QStringLiteral(" (") + note + QStringLiteral(")");
  lblPortDevice_->setText(line);
  cbPort_->setToolTip(device);
}

void TfrmPorts::btnOKClick() {
  // With no port listed there is nothing to take; the settings stay.
  if (cbPort_->currentIndex() >= 0) ComPort = cbPort_->currentData().toInt();
  if (cbBaud_->currentIndex() >= 0) MaxBdRate = cbBaud_->currentData().toInt();
  accept();
}
