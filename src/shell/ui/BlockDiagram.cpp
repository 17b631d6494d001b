/*
 * Draws each auxiliary audio chain into an image and shows the two images as pages of a fixed-size
 * tabbed dialog. Paint walks the chain's parts left to right, giving each stage or tap its own
 * column. Arrowed wire joins the stages, each tap's arrows run to its label box, and one connector
 * bar spans all taps. The drawing's tapsOut flag picks the arrow direction and the texts.
 * SelectDiagram hides the tabs, so one diagram shows at a time, titled by its tab.
 */
#include "shell/ui/BlockDiagram.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editors/settings/AuxTapDrawings.h"
#include "platform/ui/Latin1.h"
#include "platform/ui/NamedWidget.h"

namespace shell {
namespace {

using editors::TapChainDrawing;
using editors::TapChainPart;

// Pixels of the drawing: a column per stage or tap point along the chain,
// the chain's wire through the stage boxes, and under each tap its label
// and the connector it leads to or comes from.
constexpr int kMargin = 16;
constexpr int kStageColumn = 100;
constexpr int kTapColumn = 108;
constexpr int kChainTop = 36;
constexpr int kStageHeight = 56;
// The wire runs through the middle of the stage boxes: 36 + 56 / 2 = 64.
constexpr int kWireY = kChainTop + kStageHeight / 2;
constexpr int kLabelTop = 128;
constexpr int kLabelHeight = 40;
// Labels span 128 to 168, and the connector starts 24 below at 192. The image is 192 + 28 + 16 =
// 236 pixels high.
constexpr int kConnectorTop = kLabelTop + kLabelHeight + 24;
constexpr int kConnectorHeight = 28;
constexpr int kHeight = kConnectorTop + kConnectorHeight + kMargin;

int ColumnWidth(const TapChainPart& part) { return part.kind == TapChainPart::Stage ? kStageColumn : kTapColumn; }

// Two 8-pixel sides, turned 25 degrees either way from the line back toward from, are closed into
// a triangle at tip. It is filled in the pen's colour, so it matches the line.
void Arrowhead(QPainter& painter, QPointF tip, QPointF from) {
  const QLineF back(tip, from);
  QPainterPath head(tip);
  for (const double turn : {25.0, -25.0}) {
    QLineF side = back;
    side.setLength(8);
    side.setAngle(back.angle() + turn);
    head.lineTo(side.p2());
  }
  head.closeSubpath();
  painter.fillPath(head, painter.pen().color());
}

void Arrow(QPainter& painter, QPointF from, QPointF to) {
  painter.drawLine(from, to);
  Arrowhead(painter, to, from);
}

QImage Paint(const TapChainDrawing& drawing) {
  // Width is both margins plus each part's column; two stages around one tap give 32 + 100 + 108 +
  // 100 = 340.
  int width = 2 * kMargin;
  for (const TapChainPart& part : drawing.parts) width += ColumnWidth(part);
  QImage image(width, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font("Sans");
  font.setPixelSize(12);
  painter.setFont(font);
  const QPen line(QColor(30, 30, 30), 1.5);
  const QColor stageFill(225, 232, 244);
  const QColor tapFill(255, 243, 214);

  QFont bold = font;
  bold.setBold(true);
  painter.setFont(bold);
  painter.setPen(line);
  painter.drawText(QRectF(kMargin, 8, width - 2 * kMargin, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   drawing.tapsOut ? QStringLiteral("Receive audio path: tap-out points")
                                   : QStringLiteral("Transmit audio path: tap-in points"));
  painter.setFont(font);

  // The wire from the first stage's right edge to the last stage's left
  // edge; each stage after the first takes it with an arrow.
  double x = kMargin;
  // -1 means none yet: with no stage drawn there is no incoming arrow, and with no tap seen there
  // is no connector bar.
  double wireFrom = -1;
  double firstTap = -1;
  double lastTap = -1;
  for (const TapChainPart& part : drawing.parts) {
    const double column = ColumnWidth(part);
    const QString label = platform::FromLatin1(part.label);
    if (part.kind == TapChainPart::Stage) {
      const QRectF box(x + 6, kChainTop, column - 12, kStageHeight);
      painter.setPen(line);
      // The first stage gets no arrow. Each later one gets an arrow from the previous stage's
      // right edge, drawn across any taps between them.
      if (wireFrom >= 0) Arrow(painter, QPointF(wireFrom, kWireY), QPointF(box.left(), kWireY));
      painter.setBrush(stageFill);
      painter.drawRoundedRect(box, 6, 6);
      painter.drawText(box.adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap, label);
      wireFrom = box.right();
    } else {
      const double tapX = x + column / 2;
      if (firstTap < 0) firstTap = tapX;
      lastTap = tapX;
      painter.setPen(line);
      painter.setBrush(QColor(30, 30, 30));
      painter.drawEllipse(QPointF(tapX, kWireY), 4, 4);
      // Receive taps point down from the 4-pixel tap dot to the label and on to the connector;
      // transmit taps point the other way, ending under the dot.
      if (drawing.tapsOut) {
        Arrow(painter, QPointF(tapX, kWireY + 4), QPointF(tapX, kLabelTop));
        Arrow(painter, QPointF(tapX, kLabelTop + kLabelHeight), QPointF(tapX, kConnectorTop));
      } else {
        Arrow(painter, QPointF(tapX, kConnectorTop), QPointF(tapX, kLabelTop + kLabelHeight));
        Arrow(painter, QPointF(tapX, kLabelTop), QPointF(tapX, kWireY + 4));
      }
      const QRectF box(x + 4, kLabelTop, column - 8, kLabelHeight);
      painter.setBrush(tapFill);
      painter.drawRoundedRect(box, 4, 4);
      painter.drawText(box.adjusted(3, 1, -3, -1), Qt::AlignCenter | Qt::TextWordWrap, label);
    }
    x += column;
  }

  if (firstTap >= 0) {
    // The bar reaches half a tap column beyond the first and last taps, inset 4 pixels each side;
    // with a single tap it is 108 - 8 = 100 wide.
    const QRectF connector(firstTap - kTapColumn / 2 + 4, kConnectorTop, lastTap - firstTap + kTapColumn - 8,
                           kConnectorHeight);
    painter.setPen(line);
    painter.setBrush(QColor(210, 210, 210));
    painter.drawRect(connector);
    painter.drawText(connector, Qt::AlignCenter,
                     drawing.tapsOut ? QStringLiteral("Auxiliary connector: audio out")
                                     : QStringLiteral("Auxiliary connector: audio in"));
  }
  return image;
}

QWidget* MakeSheet(QWidget* parent, const char* sheetName, const char* pictureName, const TapChainDrawing& drawing) {
  auto* sheet = platform::Named(new QWidget(parent), sheetName);
  auto* layout = new QVBoxLayout(sheet);
  auto* picture = platform::Named(new QLabel(sheet), pictureName);
  picture->setPixmap(QPixmap::fromImage(Paint(drawing)));
  layout->addWidget(picture);
  return sheet;
}

}  // namespace

TfrmBlockDiagram::TfrmBlockDiagram(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmBlockDiagram"));
  setWindowTitle(QStringLiteral("Block Diagram"));
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("pcDiagrams"));
  pages_->addTab(MakeSheet(pages_, "tsRxTapOut", "imgRxTapOut", editors::RxTapOutDrawing()),
                 QStringLiteral("Rx Tap-out block diagram"));
  pages_->addTab(MakeSheet(pages_, "tsTxTapIn", "imgTxTapIn", editors::TxTapInDrawing()),
                 QStringLiteral("Tx Tap-in block diagram"));
  layout->addWidget(pages_);
  // The fixed-size constraint makes the dialog take exactly the size of the unscaled pictures.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmBlockDiagram::SelectDiagram(int kind) {
  // The tab bar is hidden even for an unknown kind, which then keeps the page and title it had.
  // Kinds 1 and 2 map to tabs 0 and 1, in the order they were added.
  pages_->tabBar()->hide();
  if (kind != kRxTapOut && kind != kTxTapIn) return;
  const int index = kind - 1;
  pages_->setCurrentIndex(index);
  setWindowTitle(pages_->tabText(index));
}

int TfrmBlockDiagram::ShowDiagram(int kind) {
  SelectDiagram(kind);
  return exec();
}

}  // namespace shell
