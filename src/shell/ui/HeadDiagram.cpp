#include "shell/ui/HeadDiagram.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "editors/settings/ControlHeadDrawings.h"
#include "editors/settings/ui/ControlHeadDiagrams.h"

namespace shell {

TfrmHeadDiagram::TfrmHeadDiagram(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmHeadDiagram"));
  setWindowTitle(QStringLiteral("KT70 head"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("imgHead"));
  // The picture fills the window at whatever size the user gives it; it
  // opens at its own size, which fits a 1366x768 screen.
  const QImage drawing = editors::PaintHeadDrawing(editors::RemoteHeadDrawing());
  picture->setPixmap(QPixmap::fromImage(drawing));
  picture->setScaledContents(true);
  picture->setMinimumSize(drawing.size() / 2);
  layout->addWidget(picture);
  resize(drawing.size());
}

}  // namespace shell
