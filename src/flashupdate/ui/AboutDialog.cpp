/*
 * Builds the modal About box: a logo drawn in code, a caption, labels for the application type and
 * the version, and an OK button that accepts. The two labels are filled from the header's
 * constants each time the box is shown. After the base show handling, the box centres itself on
 * its parent.
 */
#include "flashupdate/ui/AboutDialog.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/NamedWidget.h"

namespace flashupdate {

namespace {

// The maker's mark, drawn rather than shipped as a picture file.
QPixmap LogoPicture() {
  // The transparent 160×64 pixmap gets a 156×60 rounded rectangle at (2,2), which leaves a 2-pixel
  // clear margin on every side.
  QPixmap picture(160, 64);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 51, 153));
  painter.drawRoundedRect(QRectF(2, 2, 156, 60), 10, 10);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(36);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("ZYL"));
  return picture;
}

}  // namespace

TfrmAboutKT7719FU::TfrmAboutKT7719FU(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAboutKT7719FU"));
  setWindowTitle(QStringLiteral("About KT7719 Flash Update"));
  // With CustomizeWindowHint and only WindowTitleHint, the title bar carries no close or minimise
  // buttons, so OK is the only button that leaves the box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* logo = platform::Named(new QLabel(this), "imgLogo");
  logo->setPixmap(LogoPicture());
  logo->setAlignment(Qt::AlignCenter);
  layout->addWidget(logo);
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
  // Runs after QDialog::showEvent, so rect() already has the shown size. The difference of the two
  // centres places the box's middle on the parent's middle.
  if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
}

}  // namespace flashupdate
