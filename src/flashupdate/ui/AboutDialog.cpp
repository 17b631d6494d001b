#include "flashupdate/ui/AboutDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/NamedWidget.h"

namespace flashupdate {

TfrmAboutKT7719FU::TfrmAboutKT7719FU(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAboutKT7719FU"));
  setWindowTitle(QStringLiteral("About KT7719 Flash Update"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* caption = platform::Named(new QLabel(QStringLiteral("ZYL KT70 Flash Updater"), this), "lblCaption");
  QFont big = caption->font();
  big.setBold(true);
  big.setPixelSize(18);
  caption->setFont(big);
  caption->setAlignment(Qt::AlignCenter);
  lblAppType_ = platform::Named(new QLabel(this), "lblAppType");
  lblAppType_->setAlignment(Qt::AlignCenter);
  lblVersion_ = platform::Named(new QLabel(this), "lblVersion");
  lblVersion_->setAlignment(Qt::AlignCenter);
  QPushButton* ok = platform::NamedButton(this, "btnOK", "OK");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(caption);
  layout->addWidget(lblAppType_);
  layout->addWidget(lblVersion_);
  layout->addWidget(ok, 0, Qt::AlignCenter);
}

void TfrmAboutKT7719FU::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  lblAppType_->setText(QString::fromLatin1(kAboutAppType));
  lblVersion_->setText(QString::fromLatin1(kAboutVersion));
  if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
}

}  // namespace flashupdate
