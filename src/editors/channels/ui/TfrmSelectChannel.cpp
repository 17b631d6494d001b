#include "editors/channels/ui/TfrmSelectChannel.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "image/ChData.h"

TfrmSelectChannel::TfrmSelectChannel(QWidget* parent) : QDialog(parent) {
  setObjectName("frmSelectChannel");
  setWindowTitle("Select channel type");
  auto* layout = new QVBoxLayout(this);
  rgChannelType = new QGroupBox("Channel Type", this);
  rgChannelType->setObjectName("rgChannelType");
  layout->addWidget(rgChannelType);
  auto* itemsLayout = new QVBoxLayout(rgChannelType);
  items_ = new QButtonGroup(this);
  analog_ = new QRadioButton(rgChannelType);
  group_ = new QRadioButton(rgChannelType);
  itemsLayout->addWidget(analog_);
  itemsLayout->addWidget(group_);
  items_->addButton(analog_, image::ChTypeAnalog);
  items_->addButton(group_, image::ChTypeGroup);
  auto* buttons = new QHBoxLayout;
  btnOk = new QPushButton("Ok", this);
  btnOk->setObjectName("btnOk");
  btnCancel = new QPushButton("Cancel", this);
  btnCancel->setObjectName("btnCancel");
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSelectChannel::FormShow() {
  // P25 channels cannot be added here, so only these two are offered.
  analog_->setText("Analog");
  group_->setText("Group");
  // The group shrinks to the two items left, as its layout sizes it (a
  // fixed height cuts them on fonts larger than the design's).
  analog_->setChecked(true);
}

void TfrmSelectChannel::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

int TfrmSelectChannel::ShowModal() { return exec(); }

int TfrmSelectChannel::GetChosenChannelType() const {
  const int id = items_->checkedId();
  return id == image::ChTypeAnalog || id == image::ChTypeGroup ? id : image::ChTypeEmpty;
}
