/*
 * Paints a control head's drawing into an image and shows it in a zoomable, non-modal window.
 * PaintHeadDrawing draws a rounded housing and a title, then each part, placed by fractions of the
 * image size and styled by its kind. ControlHeadPicture paints the image once and keeps it as
 * picture_. The slider's valueChanged drives ShowZoomed, which shows a scaled copy in a label
 * inside a scroll area. The two subclasses only choose the drawing, the label's object name and
 * the window title.
 */
#include "editors/settings/ui/ControlHeadDiagrams.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/ui/Latin1.h"
#include "platform/ui/NamedWidget.h"

namespace editors {

namespace {

// Part coordinates are multiplied by the image size, so they are fractions of it: x = 0.25 on a
// 400-pixel-wide drawing starts at pixel 100.
QRectF PartRect(const HeadPart& part, const QSize& size) {
  return QRectF(part.x * size.width(), part.y * size.height(), part.width * size.width(), part.height * size.height());
}

}  // namespace

QImage PaintHeadDrawing(const HeadDrawing& drawing) {
  const QSize size(drawing.width, drawing.height);
  QImage image(size, QImage::Format_RGB32);
  image.fill(QColor(235, 235, 235));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Pens, corners, margins and the font are measured in hundredths of the drawing width, so they
  // scale with it; a 300-pixel-wide drawing gives unit 3.
  const double unit = drawing.width / 100.0;

  // The housing.
  const QRectF body(2 * unit, 2 * unit, size.width() - 4 * unit, size.height() - 4 * unit);
  painter.setPen(QPen(QColor(20, 20, 20), unit));
  painter.setBrush(QColor(55, 58, 62));
  painter.drawRoundedRect(body, 8 * unit, 8 * unit);

  QFont font("Sans");
  font.setPixelSize(static_cast<int>(std::lround(4 * unit)));
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(QColor(220, 220, 220));
  painter.drawText(QRectF(body.left(), body.top() + unit, body.width(), 6 * unit), Qt::AlignCenter,
                   platform::FromLatin1(drawing.title));

  for (const HeadPart& part : drawing.parts) {
    const QRectF rect = PartRect(part, size);
    switch (part.kind) {
      case HeadPart::Display:
        painter.setPen(QPen(QColor(10, 10, 10), unit / 2));
        painter.setBrush(QColor(120, 160, 120));
        painter.drawRoundedRect(rect, unit, unit);
        break;
      case HeadPart::Key:
        painter.setPen(QPen(QColor(15, 15, 15), unit / 2));
        // Only a key labelled exactly "Emergency" is filled red; every other key is grey.
        painter.setBrush(std::string(part.label) == "Emergency" ? QColor(200, 40, 30) : QColor(170, 172, 176));
        painter.drawRoundedRect(rect, 2 * unit, 2 * unit);
        painter.setPen(QColor(10, 10, 10));
        painter.drawText(rect, Qt::AlignCenter, platform::FromLatin1(part.label));
        break;
      case HeadPart::Speaker: {
        painter.setPen(QPen(QColor(25, 25, 25), unit / 2));
        painter.setBrush(QColor(40, 42, 45));
        painter.drawRoundedRect(rect, 2 * unit, 2 * unit);
        // Grille lines run every 3 units, starting 2 units in from the left and stopping before
        // the last unit on the right.
        for (double x = rect.left() + 2 * unit; x < rect.right() - unit; x += 3 * unit) {
          painter.drawLine(QPointF(x, rect.top() + unit), QPointF(x, rect.bottom() - unit));
        }
        break;
      }
      case HeadPart::Hook:
        painter.setPen(QPen(QColor(15, 15, 15), unit / 2));
        painter.setBrush(QColor(90, 92, 96));
        // A corner radius of half the height rounds both ends fully.
        painter.drawRoundedRect(rect, rect.height() / 2, rect.height() / 2);
        painter.setPen(QColor(230, 230, 230));
        painter.drawText(rect, Qt::AlignCenter, platform::FromLatin1(part.label));
        break;
    }
  }
  return image;
}

ControlHeadPicture::ControlHeadPicture(const HeadDrawing& drawing, const char* imageName, QWidget* parent)
    : QDialog(parent), picture_(PaintHeadDrawing(drawing)) {
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The view takes the whole client area above the zoom bar, so a picture
  // zoomed to fit it shows whole, without scroll bars.
  layout->setSpacing(0);
  view_ = new QScrollArea(this);
  view_->setFrameShape(QFrame::NoFrame);
  view_->setAlignment(Qt::AlignCenter);
  image_ = platform::Named(new QLabel, imageName);
  image_->setScaledContents(true);
  view_->setWidget(image_);
  layout->addWidget(view_, 1);
  zoom_ = platform::Named(new QSlider(Qt::Horizontal, this), "tbZoom");
  zoom_->setRange(kMinZoom, kMaxZoom);
  layout->addWidget(zoom_);
  // The slider is connected before SetZoom, so a change of value repaints at once.
  connect(zoom_, &QSlider::valueChanged, this, &ControlHeadPicture::ShowZoomed);
  // The picture fits the client area at first: the larger head is shown smaller.
  const int fit =
      static_cast<int>(std::min(100.0 * kClientWidth / drawing.width, 100.0 * kClientHeight / drawing.height));
  // The smaller width and height ratio keeps the whole picture inside the client area, capped at
  // 100 so a small drawing is never enlarged; a 968 by 1338 drawing gives 50.
  SetZoom(std::clamp(fit, kMinZoom, 100));
  // setValue emits nothing when the value does not change (for instance a fit clamped to 25, the
  // slider's starting value), so the first picture is shown explicitly.
  ShowZoomed(zoom_->value());
  // The slider's own height is added, so the view gets the full client area.
  resize(kClientWidth, kClientHeight + zoom_->sizeHint().height());
}

void ControlHeadPicture::SetZoom(int percent) { zoom_->setValue(percent); }

int ControlHeadPicture::Zoom() const { return zoom_->value(); }

QSize ControlHeadPicture::ShownSize() const { return image_->size(); }

void ControlHeadPicture::ShowZoomed(int percent) {
  // Each zoom scales from the original image, not from the last shown one, so repeated zooming
  // loses no detail; 50 percent of 800 by 600 gives 400 by 300.
  const QSize size = picture_.size() * (percent / 100.0);
  image_->setPixmap(QPixmap::fromImage(picture_.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  // Resizing the label makes ShownSize report the zoomed size and gives the scroll area that size
  // to scroll over.
  image_->resize(size);
}

}  // namespace editors

TfrmVOK300Diagram::TfrmVOK300Diagram(QWidget* parent)
    : ControlHeadPicture(editors::Vok300Drawing(), "cxImage_VOK300Buttons", parent) {
  setObjectName("frmVOK300Diagram");
  setWindowTitle("VOK300 Diagram");
}

TfrmVOKDiagram::TfrmVOKDiagram(QWidget* parent)
    : ControlHeadPicture(editors::Vok800Drawing(), "cxImage_VOKButtons", parent) {
  setObjectName("frmVOKDiagram");
  setWindowTitle("VOK800 Diagram");
}
