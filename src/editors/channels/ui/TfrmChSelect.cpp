/*
 * A small dialog with a caption label, a fixed list of channel numbers and OK/Cancel buttons. The
 * caller fills the list with zero-based indexes shown one-based, may preselect an item, runs the
 * dialog, then reads GetChosenItem. That value is the list position OK saw, not a channel number.
 */
#include "editors/channels/ui/TfrmChSelect.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmChSelect::TfrmChSelect(QWidget* parent) : QDialog(parent) {
  setObjectName("frmChSelect");
  setWindowTitle("Select Channel");
  auto* layout = new QVBoxLayout(this);
  lblType = new QLabel(this);
  lblType->setObjectName("lblType");
  layout->addWidget(lblType);
  cbChannel = new QComboBox(this);
  cbChannel->setObjectName("cbChannel");
  cbChannel->setEditable(false);
  layout->addWidget(cbChannel);
  auto* buttons = new QHBoxLayout;
  btnOK = new QPushButton("OK", this);
  btnOK->setObjectName("btnOK");
  btnCancel = new QPushButton("Cancel", this);
  btnCancel->setObjectName("btnCancel");
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);
  connect(btnOK, &QPushButton::clicked, this, &TfrmChSelect::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmChSelect::btnCancelClick);
}

void TfrmChSelect::FillChannelNumbers(const std::vector<int>& channelIndexes) {
  cbChannel->clear();
  for (int index : channelIndexes) cbChannel->addItem(QString::number(index + 1));
  // An empty list leaves no current item (-1), so OK cannot close the dialog.
  cbChannel->setCurrentIndex(channelIndexes.empty() ? -1 : 0);
}

void TfrmChSelect::SelectChannelItem(int item) { cbChannel->setCurrentIndex(item); }

void TfrmChSelect::btnOKClick() {
  // An OK with nothing chosen still sets the chosen item to -1.
  chosenItem_ = cbChannel->currentIndex();
  // With nothing to choose the dialog stays open; only Cancel closes it.
  if (chosenItem_ >= 0) accept();
}

void TfrmChSelect::btnCancelClick() { reject(); }
