#include "shell/ui/HeadDiagram.h"

#include <QLabel>
#include <QVBoxLayout>

namespace shell {

TfrmHeadDiagram::TfrmHeadDiagram(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmHeadDiagram"));
  setWindowTitle(QStringLiteral("KT70 head"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("imgHead"));
  picture->setScaledContents(true);
  picture->setMinimumSize(320, 240);
  layout->addWidget(picture);
}

}  // namespace shell
